#include "Layouts/PopupScenes/Clans/ClanCreateEditPopup.h"

#include "Chat/ChatClient.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Clans/ClanEditFormLayout.h"
#include "Layouts/Clans/ClanLeaving.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Clans/ClanCreateEditSceneData.h"
#include "Layouts/PopupScenes/Clans/GenericQuizPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PushedScenes/Clans/ClanScene.h"
#include "Network/ActionDataManager.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Preferences.h"
#include "Platform/Services/BackKey.h"
#include "Platform/Services/NativeAlerts.h"
#include "Platform/UpdateHelper.h"
#include "UI/Widgets/PlacableContainer.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

REGISTER_SCENE(ClanCreateEditPopup);

namespace {

std::string upper(const std::string& key)
{
    return StringUtil::getUpperString(localized(key), StringUtil::getLocale());
}

bool isModern()
{
    return HudTopLayout::getUserUIVersion() == HudTopLayout::kModernVersion;
}

/// The quiz answers stored for the player, or "".
std::string storedQuizAnswers()
{
    return getPrefsString(
        StringUtil::format("user_fh_quiz_answers_%lu", static_cast<unsigned long>(HudTopLayout::getCachedUserID())));
}

} // namespace

ClanCreateEditPopup::ClanCreateEditPopup()
{
    setKeypadEnabled(true);
    setModalWithFooter(true);
}

void ClanCreateEditPopup::onEnter()
{
    parseIfEmpty();
    const auto* data = sceneDataAs<ClanCreateEditSceneData>();
    if (!data) {
        ModalPopupScene::onEnter();
        return;
    }
    clanId_ = data->clanId;
    const bool editing = clanId_ != 0;
    title = localized(editing ? "edit_clan" : "create_clan");
    const std::string confirmKey = editing ? "localize_edit" : "create";

    setGlyph("btn_back", "arrow_left");
    setGlyph("btn_close", "cross");

    bool officer = false;
    if (isModern()) {
        if (const auto clan = readModel<ClanDataObject>(static_cast<std::int32_t>(clanId_))) {
            const std::int32_t viewer = HudTopLayout::getCachedUserID();
            officer = clan->leaders.contains(viewer) || clan->coleaders.contains(viewer);
        }
    }
    ModalPopupScene::onEnter();
    setText("footer.txt", "");
    setChildVisible("footer.txt", false);
    setChildVisible("footer.btn_set_3", false);
    if (officer) {
        removeTapHandlers("footer.btn_set_2.btn_1");
        setText("footer.btn_set_2.btn_1", upper(confirmKey), Fit::Shrink);
        onTap("footer.btn_set_2.btn_1", &ClanCreateEditPopup::activateCreateClan);
        setText("footer.btn_set_2.btn_2", upper("leave_clan"), Fit::Shrink);
        onTap("footer.btn_set_2.btn_2", &ClanCreateEditPopup::activateLeaveClan);
        setChildVisible("footer.btn_set_2", true);
        PlacableContainer::enableTouchofChildren(findOptional("footer.btn_set_2"), false);
        setChildVisible("footer.btn_set_1", false);
    } else {
        setText("footer.btn_set_1.btn", upper(confirmKey), Fit::Shrink);
        onTap("footer.btn_set_1.btn", &ClanCreateEditPopup::activateCreateClan);
        setChildVisible("footer.btn_set_1", true);
        PlacableContainer::enableTouchofChildren(findOptional("footer.btn_set_1"), false);
        setChildVisible("footer.btn_set_2", false);
    }
    showSecondaryContainer();

    Node* container = getMainContainer();
    if (!container || form_)
        return;
    form_ = engine::create<ClanEditFormLayout>(clanId_);
    form_->parseLayout();
    form_->setAnchorPoint({0, 1});
    const float scale = container->getContentSize().width / form_->getContentSize().width;
    form_->setScale(scale);
    form_->setContentSize(form_->getContentSize() * scale);
    form_->setPosition(0, container->getContentSize().height - form_->getContentSize().height);
    container->addChild(form_);
    container->setVisible(true);
}

void ClanCreateEditPopup::onExit()
{
    if (form_)
        form_->destroyTextBox();
    ModalPopupScene::onExit();
}

void ClanCreateEditPopup::actionSequenceFinished(Node* node, Transition transition)
{
    if (transition == Transition::In && form_)
        form_->createTextBox("", "");
    ModalPopupScene::actionSequenceFinished(node, transition);
}

void ClanCreateEditPopup::enableButtons(bool enabled)
{
    for (const char* path : {"container", "footer.btn_set_1", "footer.btn_set_2", "footer.btn_set_3"}) {
        Node* part = findOptional(path);
        if (!part)
            continue;
        if (enabled)
            PlacableContainer::enableTouchofChildren(part, true);
        else
            PlacableContainer::disableTouchofChildren(part, true);
    }
}

void ClanCreateEditPopup::alertClosed()
{
    enableButtons(true);
}

void ClanCreateEditPopup::saveTexts()
{
    savedName_ = form_ ? form_->getClanNameText() : "";
    savedDescription_ = form_ ? form_->getClanDescText() : "";
}

void ClanCreateEditPopup::rebuildTextBoxes()
{
    if (form_)
        form_->createTextBox(savedName_, savedDescription_);
}

// Creating and saving

void ClanCreateEditPopup::activateCreateClan(Node*)
{
    saveTexts();
    const std::string inviteOnly = form_ && form_->getInviteOnlySelected() ? "true" : "false";
    if (savedName_.empty()) {
        showInfoAlert(localized("invalid_name"), localized("enter_valid_name"), localized("localization_ok"),
                      FastDelegate0([] {
                          if (auto* popup = sceneStack().currentPopupAs<ClanCreateEditPopup>())
                              popup->alertClosed();
                      }),
                      "ClanCreateEditPopup::alertClosed");
        return;
    }
    if (form_)
        form_->destroyTextBox();
    enableButtons(false);

    if (clanId_ != 0) {
        requestState_ = kUpdating;
        hearDroppedRequest();
        callServer(this, "Clan",
                   {{"operation", "update"},
                    {"name", savedName_},
                    {"desc", savedDescription_},
                    {"invite_only", inviteOnly},
                    {"clan_id", clanId_}},
                   &ClanCreateEditPopup::clanCreateCB);
        return;
    }
    ActionParams params{
        {"operation", "create"}, {"name", savedName_}, {"desc", savedDescription_}, {"invite_only", inviteOnly}};
    if (isFeatureOn(Feature::EnableMatchMeUser)) {
        const std::string answers = storedQuizAnswers();
        if (answers.empty()) {
            auto quiz = engine::make<GenericQuizPopupSceneData>();
            quiz->quizSource = GenericQuizPopupSceneData::Source::Houseless;
            quiz->createFlow = true;
            sceneStack().pushPopup("MatchMeQuizPopup", "generic", quiz, kReplacePrevious);
            return;
        }
        params["answers"] = answers;
    }
    requestState_ = kCreating;
    hearDroppedRequest();
    callServer(this, "Clan", params, &ClanCreateEditPopup::clanCreateCB);
}

void ClanCreateEditPopup::clanCreateCB(const GameJSONValue& data, bool success, bool)
{
    droppedRequest_.stop();
    requestState_ = kIdle;
    if (success) {
        ChatClient::getInstance()->joinRoom();
        std::int64_t clanId = 0;
        const GameJSONValue ids = data["clanIds"];
        if (ids.IsArray() && ids.Size() > 0)
            clanId = ids[ids.Size() - 1].GetInt64();
        goToClanPopup(static_cast<int>(clanId), kClanAboutTab, true);
        return;
    }
    enableButtons(true);
    // Departure: the cross and the back key still close the form while its request is out, and the reply may come as
    // it slides out. A refusal then builds no entries: they stand over every view, and stood unfaded over the screen
    // beneath until the form had gone.
    if (sceneStack().isOnStack(this))
        rebuildTextBoxes();
}

// Leaving

void ClanCreateEditPopup::activateLeaveClan(Node*)
{
    enableButtons(false);
    saveTexts();
    if (form_)
        form_->destroyTextBox();
    clan_leaving::askToLeave({this, &ClanCreateEditPopup::confirmLeaveClan},
                             {this, &ClanCreateEditPopup::cancelLeaveClan});
}

void ClanCreateEditPopup::cancelLeaveClan(Node*)
{
    rebuildTextBoxes();
    savedName_.clear();
    savedDescription_.clear();
    enableButtons(true);
    sceneStack().popPopup();
}

void ClanCreateEditPopup::confirmLeaveClan(Node*)
{
    sceneStack().popPopup();
    leaving_ = true;
    hearDroppedRequest();
    callServer(this, "Clan", {{"operation", "leave"}, {"clan_id", clanId_}}, &ClanCreateEditPopup::clanLeaveCallback);
}

void ClanCreateEditPopup::clanLeaveCallback(const GameJSONValue& data, bool success, bool handled)
{
    droppedRequest_.stop();
    leaving_ = false;
    if (success) {
        // The scene is followed only while it is the one on stage: the data does not keep it alive.
        const auto* sceneData = sceneDataAs<ClanCreateEditSceneData>();
        ClanScene* scene = sceneData ? sceneData->getClanScene() : nullptr;
        if (scene && sceneStack().currentScene.get() == scene)
            scene->setShouldReloadScene(true);
        if (readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId) == 0) {
            clan_leaving::forgetClanChat();
            sceneStack().popAllPopup(false, true);
            if (isFeatureOn(Feature::EnableMatchMeUser) && isModern()) {
                UpdateHelper::addPreUpdateFunc("clanJoinCallback3::SwitchSceneManager::CLAN",
                                               [] { SwitchSceneManager::switchScene(SceneType::Clan); });
            } else {
                sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
                goToClanSearch(engine::make<ClanSearchSceneData>());
            }
        }
        ActionDataManager::singleton()->removeCachedAction("GetFrenzyBoard");
    } else if (handled || !clan_leaving::showRefusal(data)) {
        // A server notice has told the refusal already; its message again, over an OK that closed every popup, would
        // only repeat it and take the form away. Without a dialog of the form's own, the form would stay without its
        // fields, and every later save would read an empty name.
        rebuildTextBoxes();
    }
    enableButtons(true);
}

/// The return from the background drops a "create", an "update" or a "leave" on its way, and with it the only reply
/// that gives the form its buttons and its text boxes back: the popup kept only its close and back buttons. The call
/// ends as one that failed, by the steps of its own reply, which the server's answer to a second try sets right if the
/// first had reached it. Not among the popup's own steps, whose return does nothing.
void ClanCreateEditPopup::onApplicationWillEnterForeground()
{
    endDroppedRequest();
}

/// A server notice on another call drops the request too, and no return follows: it ends there as the return ends
/// it. The return's own drop is left to its hook.
void ClanCreateEditPopup::hearDroppedRequest()
{
    droppedRequest_.listenForNotice(this, "Clan", [this] { endDroppedRequest(); });
}

void ClanCreateEditPopup::endDroppedRequest()
{
    if (requestState_ != kIdle)
        clanCreateCB(GameJSONValue(), false, false);
    else if (leaving_)
        clanLeaveCallback(GameJSONValue(), false, false);
}

void ClanCreateEditPopup::activateBtnClose(Node*)
{
    sceneStack().popPopup(false);
}

// Leaving the page

void ClanCreateEditPopup::onCloseBtnPressed(Node* sender)
{
    if (form_) {
        form_->destroyTextBox();
        form_->disableButtons();
    }
    ModalPopupScene::onCloseBtnPressed(sender);
}

void ClanCreateEditPopup::onBackBtnPressed(Node* sender)
{
    if (form_)
        form_->disableButtons();
    ModalPopupScene::onBackBtnPressed(sender);
}

void ClanCreateEditPopup::onBackKey(engine::Event* event)
{
    if (backKeyHandled_ || !handleBackKey(BackKeyKind::Popup, event, this))
        return;
    backKeyHandled_ = true;
    activateBtnClose();
    backKeyHandled_ = false;
}

} // namespace velloquin
