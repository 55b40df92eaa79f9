/*
 * Fills one list with the content of the chosen tab, through the controller in controller_ or, for
 * chat, through a chat view with its own list. currentTab_ names the wanted tab even before it is
 * built: a load sends "getinfo", and the reply clears currentTab_ and calls that tab's handler,
 * which would otherwise return early. Chat skips that request and is built after the base class's
 * own requests. The tab bar is built anew when chat opens and when another tab replaces it,
 * because it sits in whichever list is in use.
 */
#include "Layouts/PushedScenes/Clans/ClanScene.h"

#include "Chat/ChatClient.h"
#include "Controllers/Clans/ClanAboutController.h"
#include "Controllers/Clans/RunwayRallyController.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Chat/ClanChatLayout.h"
#include "Layouts/Clans/ClanAboutLayout.h"
#include "Layouts/Framework/PopupScene.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/Hud/HudBottomLayout.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/UpdateHelper.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/TipMini.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/TabbedLayout.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(ClanScene);

namespace {

/// The guided tour's screen number of the clan.
constexpr int kTourScreen = 1024;
// The bottom bar's alerts that mark the tabs: clan news or a rally waiting, and unread chat.
constexpr int kClanNewsAlert = 14;
constexpr int kChatAlert = 13;
constexpr int kMaxFailureCountForRetry = 3;
// Registering the deferred removal and cancelling it must use this same name, or the cancel misses
// it.
constexpr const char* kDeleteChatFunction = "ClanScene::deleteChatLayout";

std::string upper(const std::string& key)
{
    return StringUtil::getUpperString(localized(key), StringUtil::getLocale());
}

// Both conditions must hold. runClanAction picks the destination of a player without a clan by it,
// and the return to the foreground leaves popups open by it.
bool sendsClanlessToStartScene()
{
    return isFeatureOn(Feature::EnableMatchMeUser) && HudTopLayout::getUserUIVersion() == HudTopLayout::kModernVersion;
}

std::int32_t ownClanId()
{
    return readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId);
}

} // namespace

ClanScene::ClanScene()
{
    // The field takes the text already translated, not the key.
    titleKey = localized("localization_clan_tab_about");
}

ClanScene::~ClanScene()
{
    // onExit cancels nothing when chatView_ is already null, so a deferred removal that still
    // waits is cancelled here.
    UpdateHelper::removeUpdateFuncByName(kDeleteChatFunction);
}

void ClanScene::onEnter()
{
    // ClanStartScene reads the same tag to tell a first visit from a later one, so a player who
    // has been here counts there as returning.
    TipMini::setHasSeenTipMini("clan_new_tag", true);
    TipMini::clearTipByTag("clan_new_tag");
    parseIfEmpty();
    LevelOne::onEnter();

    if (auto* data = sceneDataAs<LevelOneData>())
        currentTab_ = data->filterMode;
    // A waiting rally wins over the tab that the scene's data asked for.
    if (hud().getRallyPendingAlert())
        currentTab_ = kRallyTab;

    // The bar has to exist before it can go into the list and before showAlerts can mark its
    // buttons.
    setupTabBar();
    addTabBarToList(getScrollView());
    if (tabBar)
        tabBar->setButtonToggled(kAboutTab, true);
    showAlerts();

    checkForTourPopup(kTourScreen);
    updateTabText();
    GuidedFlowManager::fireEvent("SCENE_LOADED", "ClanScene");
}

void ClanScene::onExit()
{
    deleteChatLayout(false);
    destroyController();
    isAlive = false;
    LevelOne::onExit();
}

void ClanScene::addTabBarToList(PlacableScrollView* list)
{
    if (!list || !tabBar)
        return;
    if (ScrollCell* cell = list->addSectionHeader(tabBar))
        cell->setSectionHeader(true);
    createHomePageModules(); // pins the bar's cell above the rows
}

void ClanScene::showAlerts()
{
    const HudBottomLayout* bottomBar = HudBottomLayout::getInstance();
    if (!bottomBar || !tabBar)
        return;
    if (bottomBar->isAlertActive(kClanNewsAlert))
        tabBar->setAlertToggled(kAboutTab, true);
    if (bottomBar->isAlertActive(kChatAlert)) {
        tabBar->setAlertToggled(kChatTab, true);
        // The alert was set past updateTabText. If the remembered state stayed at "no alert", a
        // later wish for "no alert" would compare equal and the mark would never be taken off.
        chatTabShown_.reset();
    }
}

// The tab bar

void ClanScene::setupTabBar()
{
    // The base version is called by name, because this class's override would also clear the
    // scene's list.
    LevelOne::removeTabBar();
    tabBar = engine::make<TabbedLayout>("tabs_3", 3, "btn_", "txt_alert_", "active_");
    chatTabShown_.reset();
    tabBar->parseIfEmpty();
    // The position in this table is the tab number, so the order must match the Tab enum: about 0,
    // rally 1, chat 2.
    const std::pair<const char*, void (ClanScene::*)(Node*)> tabs[] = {
        {"localization_clan_tab_about", &ClanScene::tabActionOne},
        {"localization_clan_tab_frenzy", &ClanScene::tabActionTwo},
        {"localization_clan_tab_chat", &ClanScene::tabActionThree},
    };
    for (int tab = 0; tab < 3; ++tab) {
        tabBar->setButtonLabel(tab, upper(tabs[tab].first), Fit::Shrink);
        tabBar->setButtonCallback(tab, {this, tabs[tab].second});
        tabBar->setDoesSwallowTouchAt(tab);
    }
    tabBar->setAlertText(HudTopLayout::getFontSymbol("alert"));
    tabBar->setAlertTextPositions();
}

void ClanScene::removeTabBar()
{
    LevelOne::removeTabBar();
    if (PlacableScrollView* list = getScrollView())
        list->clearData(0);
}

void ClanScene::updateTabText()
{
    if (!tabBar)
        return;
    if (!readModel<UserDataObject>(HudTopLayout::getCachedUserID()))
        return;
    int online = 0;
    for (const auto& [userId, isOnline] : ChatClient::getInstance()->getUserStatus())
        online += isOnline ? 1 : 0;
    const std::string chat = upper("localization_clan_tab_chat");
    const bool alert = hud().getChatAlertStatus();
    // With five online and no alert the label is the chat word, " - 5 " and the word for online;
    // with an alert it is the chat word alone.
    ChatTabShown wanted{alert ? chat : StringUtil::format("%s - %d %s", chat, online, upper("online")), alert};
    if (chatTabShown_ == wanted)
        return;
    tabBar->setButtonLabel(kChatTab, wanted.label, Fit::Shrink);
    tabBar->setAlertToggled(kChatTab, wanted.alert);
    chatTabShown_ = std::move(wanted);
}

// Requests

void ClanScene::runRequests()
{
    if (getResetSceneOnForground())
        return;
    // An open chat keeps its view through a reload. On the other tabs the controller and rows go
    // now, and the reply builds them again.
    if (currentTab_ != kChatTab && !pickingImage_) {
        if (currentTab_ == kAboutTab) {
            // This must come before destroyController, after which the cast finds nothing.
            if (auto* about = dynamic_cast<ClanAboutController*>(controller_.get()))
                about->removeBoostAlert();
        }
        destroyController();
        // The argument is 1 here, not 0 as where a new bar is built: the about and rally handlers
        // put no bar back unless a chat view was open.
        if (PlacableScrollView* list = getScrollView())
            list->clearData(1);
        runClanAction();
    }
    LevelOne::runRequests();
    // tabActionThree returns at once while chat is current, so another tab is set first to get
    // past that check. A scene opened on tab 2 gets its chat view this way; one that already has
    // the view keeps it.
    if (currentTab_ == kChatTab) {
        currentTab_ = kAboutTab;
        tabActionThree();
    }
}

void ClanScene::runClanAction()
{
    const std::int32_t clanId = ownClanId();
    // Without a clan there is nothing to ask for: popups close, the scene is switched and no
    // request goes out.
    if (clanId <= 0) {
        sceneStack().popAllPopup(false, true);
        SwitchSceneManager::switchScene(sendsClanlessToStartScene() ? SceneType::Clan : SceneType::Home);
        return;
    }
    callServer(this, "Clan", {{"operation", "getinfo"}, {"clan_id", clanId}, {"pending_request", "true"}},
               &ClanScene::clanCallback);
}

void ClanScene::clanCallback(const GameJSONValue& data, bool success, bool)
{
    if (success) {
        if (data.HasMember("instruction_set_ids"))
            GuidedFlowManager::singleton()->proccessIncommingInstructionIds(data["instruction_set_ids"]);
        // Forgetting the tab first makes its handler build it again.
        const int tab = std::exchange(currentTab_, kNoTab);
        // The tab is the one current when the reply comes, not when the request left. If the
        // player opened chat meanwhile, its handler finds the view already there and just restores
        // the tab number and the lit button.
        switch (tab) {
        case kAboutTab:
            tabActionOne();
            break;
        case kRallyTab:
            tabActionTwo();
            break;
        case kChatTab:
            tabActionThree();
            break;
        default:
            break;
        }
        return;
    }
    // The counter is never set back, so the scene has one retry in its whole life: the first
    // failure takes it from 3 to 4, and later ones end here. currentTab_ is untouched, so the
    // retry's reply still knows what to build.
    if (failureCount_ <= kMaxFailureCountForRetry) {
        postWork(this, "runClanAction", &ClanScene::runClanAction);
        ++failureCount_;
    }
}

// Tabs

void ClanScene::destroyController()
{
    controller_ = nullptr;
}

void ClanScene::removeChatView()
{
    // Without a chat view this does nothing, so the handlers of the other tabs can call it every
    // time.
    if (!chatView_)
        return;
    setupTabBar();
    deleteChatLayout(true);
    addTabBarToList(getScrollView());
}

void ClanScene::tabActionOne(Node*)
{
    if (currentTab_ == kAboutTab)
        return;
    currentTab_ = kAboutTab;
    removeChatView();
    if (tabBar)
        tabBar->setButtonToggled(kAboutTab, true);
    isAlive = false;
    destroyController();
    auto about = engine::make<ClanAboutController>(this);
    // Set before initialize, so getController already returns the new controller while it runs.
    controller_ = about;
    about->initialize();
}

void ClanScene::tabActionTwo(Node*)
{
    // refreshRallyTab sets the flag to get past this check. It is cleared right after, so the next
    // tap on an open rally tab is ignored again.
    if (currentTab_ == kRallyTab && !forceRallyRefresh_)
        return;
    forceRallyRefresh_ = false;
    currentTab_ = kRallyTab;
    removeChatView();
    if (tabBar)
        tabBar->setButtonToggled(kRallyTab, true);
    isAlive = false;
    // The list outlives the controllers, so callbacks left on it by an earlier tab could still be
    // called. They are emptied before that controller is let go.
    if (PlacableScrollView* list = getScrollView()) {
        list->loadCellDelegate = {};
        list->unloadCellDelegate = {};
        list->loadMoreDelegate = {};
    }
    destroyController();
    auto rally = engine::make<RunwayRallyController>(this);
    controller_ = rally;
    rally->initialize();
}

void ClanScene::tabActionThree(Node*)
{
    if (currentTab_ == kChatTab)
        return;
    currentTab_ = kChatTab;
    if (tabBar)
        tabBar->setButtonToggled(kChatTab, true);
    // isAlive needs no change here: it has been true since the view was built, and whatever sets
    // it to false takes the view away too.
    if (chatView_)
        return;

    hud().showChatAlert(false, 0, false);
    if (HudBottomLayout* bottomBar = HudBottomLayout::getInstance())
        bottomBar->setAlertByValue(kClanNewsAlert, 0);
    isAlive = true;
    destroyController();
    // The chat's own list takes the place of the scene's rows, which would show through it.
    if (PlacableScrollView* rows = getScrollView())
        rows->clearData(0);
    setupTabBar();

    chatView_ = engine::make<ClanChatLayout>(getScrollView(), tabBar.get());
    chatView_->initialize();
    // Lowered before updateTabText reads it, so the label shows the number online instead of the
    // alert.
    hud().setChatAlertStatus(false);
    updateTabText();
    if (PlacableScrollView* list = chatView_->getList()) {
        addTabBarToList(list);
        list->showSpinningWheel();
    }
    chatView_->checkToAddPricingAlert();
    chatView_->loadChat();
    // setupTabBar replaced the bar that was lit at the start, so the new one is lit as well.
    if (tabBar)
        tabBar->setButtonToggled(kChatTab, true);
}

void ClanScene::refreshRallyTab(Node*)
{
    forceRallyRefresh_ = true;
    tabActionTwo();
}

void ClanScene::setRallyParticipationOn()
{
    // Does nothing on the other tabs, where the cast gives null.
    if (auto* rally = dynamic_cast<RunwayRallyController*>(controller_.get()))
        rally->setParticationState(true);
}

void ClanScene::addMessage(std::int64_t senderId, const char* senderName, const char* messageJson)
{
    // A message that arrives on another tab is not kept here; it just marks the chat tab.
    if (currentTab_ == kChatTab && chatView_)
        chatView_->addLiveMessage(senderId, senderName, messageJson);
    else if (tabBar) {
        tabBar->setAlertToggled(kChatTab, true);
        chatTabShown_.reset();
    }
}

void ClanScene::deleteChatLayout(bool deferred)
{
    if (!chatView_)
        return;
    if (!deferred) {
        UpdateHelper::removeUpdateFuncByName(kDeleteChatFunction);
        chatView_->removeFromParent();
        chatView_ = nullptr;
        return;
    }
    // The chat view may be the one whose button led here, so it goes once the tap is over.
    engine::Ref<ClanChatLayout> going = std::exchange(chatView_, nullptr);
    // The captured reference keeps the view alive until then, while chatView_ is already null, so
    // a new chat view can be built in between.
    UpdateHelper::addPreUpdateFunc(kDeleteChatFunction, [going] { going->removeFromParent(); });
}

// Focus and the background

void ClanScene::sceneRegainedFocus()
{
    const PushedSceneBase* top = sceneStack().currentPopup
                                     ? static_cast<const PushedSceneBase*>(sceneStack().currentPopup.get())
                                     : sceneStack().currentScene.get();
    // This compares type names, not objects.
    const bool topIsThis = top && top->getObjectType() == getObjectType();
    if (!shouldReload_ || !topIsThis) {
        if (controller_)
            controller_->sceneRegainedFocus();
    } else if (!focusCheckDone_) {
        // Never set back, so the check for a lost clan runs once in the life of the scene.
        focusCheckDone_ = true;
        if (ownClanId() <= 0) {
            sceneStack().popAllPopup(false, true);
            SwitchSceneManager::switchScene(SceneType::Clan);
        }
    }
    LevelOne::sceneRegainedFocus();
}

void ClanScene::onApplicationWillEnterForeground()
{
    if (getResetSceneOnForground())
        return;
    // An open quiz hears of the return itself, on top or covered; telling it here too would send its request twice.
    if (!sceneStack().getPopupByName("MatchMeQuizPopup") && !sendsClanlessToStartScene())
        sceneStack().popAllPopup(false, true);
    // Popups are closed by now, so the controller acts on the scene without them, unless one of
    // the two exceptions above kept them.
    if (controller_)
        controller_->onApplicationWillEnterForeground();
    LevelOne::onApplicationWillEnterForeground();
}

void ClanScene::reloadScene()
{
    if (controller_)
        controller_->reloadScene();
    LevelOne::reloadScene();
}

} // namespace velloquin
