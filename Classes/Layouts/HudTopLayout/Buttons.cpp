// The bar's buttons and the device's back key.
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Input/EventListener.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Clans/ClanFrenzyUpsellPopupData.h"
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Layouts/PushedScenes/Events/EventsScene.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/Actions/BuyGarment.h"
#include "Platform/Jni/Activity.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/BackKey.h"
#include "Platform/Services/Support.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {
namespace {

// Passed each time showBackBtn runs. setEnableBackButton passes the larger figure below whenever
// it enables the button, so the reach asked for last is that of whichever method ran last.
constexpr float kBackTouchExtent = 0.1f;
constexpr float kEnabledBackTouchExtent = 0.15f;
constexpr float kHelpPauseSeconds = 0.5f;
constexpr const char* kClanSearchScene = "AdvancedHouseSearchScene";
/// The offer to sign in, which a guest's bar shows during the welcome and until an account is linked.
constexpr const char* kSignInHeaderPath = "btn_container.base_header_signin";

// Two signs count: the flag on BuyGarment, and a dressing room that is waiting for a confirmation.
// On a scene of another type the cast gives null, and the flag alone decides.
bool isPurchaseUnderWay()
{
    const auto* room = sceneStack().currentSceneAs<BaseDressScene>();
    return BuyGarment::bBuying || (room && room->isPurchaseBeingConfirmed());
}

// The answer is false when there is no scene, or when its data is not of the event styling type.
// Otherwise the queue name of the styled event decides.
bool isStylingForTheTour()
{
    const PushedSceneBase* scene = sceneStack().currentScene;
    const auto* data = scene ? scene->sceneDataAs<EventStyleSceneData>() : nullptr;
    return data && readField(data->eventId, &EventDataObject::eventQue) == "tour";
}

void inviteToJoinAClan()
{
    if (!isFeatureOn(Feature::FrenzyGame)) {
        goToClanSearch(engine::make<ClanSearchSceneData>());
        return;
    }
    auto data = engine::make<ClanFrenzyUpsellPopupData>();
    data->setPopupState(ClanFrenzyUpsellPopupData::kFourth);
    sceneStack().pushPopup("ClanFrenzyUpsellPopup", "generic", data, kReplacePrevious);
}

} // namespace

// Unlike showChatBtn, this keeps no record of the request: a call made before the layout has its
// placer changes nothing later.
void HudTopLayout::setEnableButtons(bool enabled)
{
    if (!IsHudButtonsEnabled || !getPlacer())
        return;
    if (hasPlacedElement("chat"))
        setChildEnabled("chat.btn", enabled);
    setChildEnabled("btn", enabled);
}

// Going back

void HudTopLayout::showBackBtn(bool show)
{
    if (!IsHudButtonsEnabled)
        return;
    // Recorded before the button is looked up, so the state is kept even when the layout has no
    // back button.
    backButtonShown_ = show;
    if (auto* back = findOptional<PlacableButton>("btn_back")) {
        back->setLabel(getFontSymbol("arrow_left"));
        back->setVisibleAndEnabled(show);
        back->isExtraTouchBoundsEnabled(true, kBackTouchExtent);
        back->setDoesSwallowTouch(true);
    }
    // The menu and the back button take turns: showing one hides the other, and the menu's divider
    // goes with it. The badge is brought up to date after the menu's visibility has changed.
    if (hasPlacedElement("menu")) {
        setVisibleAndEnabled("menu.btn", !show);
        setChildVisible("menu.div", !show);
        updateMenuBadge();
    }
    // The offer to sign in stands in the back button's corner, above it, and took its taps: while a scene shows the
    // back button, the offer steps aside for it, as the menu button does.
    if (auto* signIn = findOptional<PlacableLayout>(kSignInHeaderPath)) {
        signIn->setVisible(!show);
        signIn->setVisibleAndEnabled("btn_signin", !show);
    }
}

// Changes whether the button reacts, not whether it is seen. The touch settings are renewed on
// enabling and left as they are on disabling.
void HudTopLayout::setEnableBackButton(bool enabled)
{
    auto* back = findOptional<PlacableButton>("btn_back");
    if (!back)
        return;
    back->setEnabled(enabled);
    if (enabled) {
        back->isExtraTouchBoundsEnabled(true, kEnabledBackTouchExtent);
        back->setDoesSwallowTouch(true);
    }
}

void HudTopLayout::enableVisibleBackBtn()
{
    if (auto* back = findOptional<PlacableButton>("btn_back"); back && back->isVisible())
        back->setEnabled(true);
}

void HudTopLayout::backBtnActivated(engine::Node* sender)
{
    // The clan search may be left even during the first steps of the game or a purchase.
    // Everywhere else those two states make the press do nothing.
    const bool fromClanSearch = sceneStack().currentSceneName == kClanSearchScene;
    if (!fromClanSearch && (!GameApplication::getInstance()->isFirstNufCompleted() || isPurchaseUnderWay()))
        return;

    // The button is disabled before the scene changes, so that a second tap during the change
    // cannot go back twice. A sender that is null or of another type gives null here, and going
    // back still works.
    auto* pressed = dynamic_cast<PlacableButton*>(sender);
    if (pressed && pressed->isVisible())
        pressed->setEnabled(false);
    goBack();

    // With nowhere to go, no scene will come to give the button back.
    if (pressed && !sceneStack().nextScene)
        enableVisibleBackBtn();
}

void HudTopLayout::goBack()
{
    const std::string scene = sceneStack().currentSceneName;
    if (scene == kClanSearchScene) {
        SwitchSceneManager::switchScene(SceneType::Clan);
    } else if (scene != "EventStyleUltra") {
        // Scenes other than the clan search and the event styling scene return to whatever came
        // before them. Those two have fixed destinations instead.
        sceneStack().restorePreviousScene();
    } else if (isStylingForTheTour()) {
        // Reset before the switch is requested, so whatever reads the id during the switch already
        // finds -1.
        EventsScene::returnToEventId = -1;
        SwitchSceneManager::switchScene(SceneType::Tour);
    } else {
        SwitchSceneManager::switchScene(SceneType::Events);
    }
}

void HudTopLayout::listenForBackKey()
{
    auto listener = engine::make<engine::KeyListener>();
    listener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        // The order of the two tests matters. For another key the first test ends the check and
        // the flag stays untouched; were the exchange first, such a key would set the flag and
        // return without clearing it, and the back key would be dead from then on. A back key
        // released while one is being handled finds the flag set and is dropped.
        if (key != engine::KeyCode::Back || std::exchange(handlingBackKey_, true))
            return;
        onBackKey(event);
        handlingBackKey_ = false;
    };
    engine::eventDispatcher().addListener(listener, this);
}

void HudTopLayout::onBackKey(engine::Event* event)
{
    // The bar lies over the dressing room's flyouts and so hears the key first, but it is theirs.
    if (const auto& scene = sceneStack().currentScene;
        scene && scene->isDressingScene() && sceneStack().getOverlayCount() > 0)
        return;
    // In the tutorial and under a tip popup the key does nothing here. Otherwise the first handler
    // must return true before the bar acts on the key at all.
    if (GameApplication::isUserInTutorial() || sceneStack().isCurrentPopup("GenericTipPopup") ||
        !handleBackKey(BackKeyKind::Uncovered, event, this))
        return;

    auto* back = findOptional<PlacableButton>("btn_back");
    // A usable back button wins, and the key then acts like a tap on it, with the same purchase
    // and tutorial checks. Failing that, the previous scene returns if the dressing handler
    // answers true or the scene's handler answers false; the second is not asked when the first
    // says true. Then comes an open menu outside the modern interface, and leaving the game is the
    // last resort.
    if (back && back->isEnabled() && back->isVisible())
        backBtnActivated(back);
    else if (handleBackKey(BackKeyKind::DressingScene, event, this) ||
             !handleBackKey(BackKeyKind::Scene, event, sceneStack().currentScene))
        sceneStack().restorePreviousScene();
    else if (menu_.open && getUserUIVersion() != kModernVersion)
        settingsBtnPressed();
    else
        android_exitGame(false);
}

// The chat

bool HudTopLayout::isChatEnabled()
{
    // Both switches must be on, and a game model that has not loaded counts as off.
    const auto game = readModel<GameDataObject>();
    return game && game->socialChatConnectEnabled && game->socialFeaturesEnabled;
}

void HudTopLayout::revealChatIfEnabled()
{
    // This can show the chat but not hide it. As updateHUDItems calls it outside the tutorial, a
    // chat hidden by showChatBtn comes back at the next update while the feature is on.
    if (engine::Node* chat = findOptional("chat"); chat && !chat->isVisible() && isChatEnabled())
        chat->setVisible(true);
}

void HudTopLayout::showChatBtn(bool show)
{
    if (!IsHudButtonsEnabled)
        return;
    // The wish is stored even when it can be applied at once. It is marked pending just while
    // there is no placer, so a call after loading clears the mark.
    deferred_.showChatPending = !getPlacer();
    deferred_.showChat = show;
    if (engine::Node* chat = findOptional("chat"))
        chat->setVisible(show);
}

void HudTopLayout::enableChatBtn(bool enable)
{
    if (!IsHudButtonsEnabled)
        return;
    deferred_.enableChatPending = !getPlacer();
    deferred_.enableChat = enable;
    // The wish is recorded for every interface version, but applied here just in the classic one.
    if (getPlacer() && getUserUIVersion() == kClassicVersion)
        setChildEnabled("chat.btn", enable);
}

bool HudTopLayout::isChatBtnVisible() const
{
    const engine::Node* chat = findOptional("chat");
    return chat && chat->isVisible();
}

void HudTopLayout::chatBtnPressed(engine::Node* sender)
{
    if (GameApplication::isUserInTutorial())
        return;
    if (menu_.layout && menu_.dragTouchEnabled)
        settingsBtnPressed(sender);
    const std::int32_t userId = getCachedUserID();
    if (!isChatBtnVisible() || !readModel<UserDataObject>(userId))
        return;

    if (readField(userId, &UserDataObject::clanId) > 0) {
        // Reading the rally mark also clears it: the first press after a rally opens the rally
        // tab, the next one the chat tab.
        const int tab = std::exchange(chat_.rallyPending, false) ? kClanRallyTab : kClanChatTab;
        goToClanPopup(readField(userId, &UserProfileDataObject::clanId), tab, false);
    } else {
        inviteToJoinAClan();
    }
    showChatAlert(false, 0, false);
}

void HudTopLayout::redirectToClanScene(engine::Node*)
{
    if (isFeatureOn(Feature::EnableMatchMeUser) && getUserUIVersion() == kModernVersion)
        sceneStack().pushPopup("ClanOptionPopup", "generic", {}, kReplacePrevious);
    else
        goToClanPopup(-1, kClanAboutTab, false);
}

void HudTopLayout::cancelRedirectToClanScene(engine::Node*)
{
    sceneStack().popPopup();
}

void HudTopLayout::noPopup(engine::Node*)
{
    GameApplication::getInstance()->restoreLastLoadingState();
    sceneStack().popAllPopup();
}

// The store and the help

void HudTopLayout::activateBtnDiamonds(engine::Node*)
{
    if (!IsHudButtonsEnabled)
        return;
    auto data = engine::make<GenericPopupSceneData>();
    data->setPopupSize(GenericPopupSceneData::PopupHeight::Large);
    sceneStack().pushPopup("IAPPlusEarnPopup", "generic", data, kReplacePrevious);
    // The tap is logged as a sale tap when the promotion has both a text and a type; the popup
    // opens either way.
    if (!store_.promoText.empty() && !store_.promoType.empty())
        Pixlog::logEvent("tap_hud_sale", {{"marketing_title", store_.promoType}});
}

void HudTopLayout::activateHelpBtn(engine::Node*)
{
    if (!IsHudButtonsEnabled)
        return;
    // Disabled for half a second so that quick repeated taps do not open the help several times.
    // The scheduled call gives the button back.
    setChildEnabled("btn_help", false);
    scheduleOnce(&HudTopLayout::enableHelpButton, kHelpPauseSeconds);
    showFaq();
}

void HudTopLayout::enableHelpButton(float)
{
    setChildEnabled("btn_help", true);
}

} // namespace velloquin
