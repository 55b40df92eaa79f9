/*
 * Runs the dressing room for a look saved under event 0: it sets up the save and post buttons,
 * dresses the avatar and sends the look to the server. Saving goes from activateBtnSubmit through
 * getCreateOutfitData and outfitCreated to loadEventResult, while posting goes from
 * activateBtnShare through getOutfitUrlCB to shareClose. Both paths share the submission state,
 * whose submitAllowed and btnSharePressed hold back a second request and have to be given back
 * however the first one ends. No save is accepted until setUpNewAvatar has finished the avatar.
 */
#include "Layouts/PushedScenes/Dressing/CreateLook.h"

#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacable.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Chat/ChatMessageSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/Shop/Details/LookChatShare.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/Connectivity.h"
#include "Platform/Services/Facebook.h"
#include "Platform/Services/NativeAlerts.h"
#include "Platform/Services/Notifications.h"
#include "Platform/Services/Pictures.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/GuidedFlowUtil.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {
namespace {

constexpr float kPostButtonReach = 0.1f;

bool isPlayerInClan()
{
    // A clan id of 0 or below counts as having no clan.
    return readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId) > 0;
}

/// Nothing without the player's model.
std::optional<ChatMessage> pictureMessage(const std::string& url)
{
    const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID());
    if (!user)
        return std::nullopt;
    // The picture's address goes into both the text and imageURL, and the player's closet level
    // into both level fields.
    ChatMessage message;
    message.msgType = ChatMessage::Type::Image;
    message.senderUserId = HudTopLayout::getCachedUserID();
    message.senderUsername = user->userName;
    message.closetLevel = message.senderClosetLevel = user->closetLevel;
    message.message = message.imageURL = url;
    return message;
}

void announceResultsOf(std::int32_t eventId)
{
    // The event id is part of the notification's name, so event 57 gets
    // EventEndingNotification57.plist and events do not share one. Without the event's model there
    // is no end date to announce, and nothing is added.
    if (const auto event = readModel<EventDataObject>(eventId)) {
        addNotification("EventEndingNotification" + std::to_string(eventId) + ".plist", localized("event_results_in"),
                        event->votingEndDate);
    }
}

} // namespace

REGISTER_SCENE(CreateLook);

CreateLook::CreateLook()
{
    sceneKind = SceneKind::CreateLook;
    // The filter selection lives outside the scene, so it is cleared here and again in the
    // destructor: neither an earlier screen's filters nor this room's own carry over.
    filterData().clearFilterData();
    if (auto* variables = GuidedFlowManager::getUtil())
        variables->sessionData()["EVENT_HAS_RESTRICTIONS"] = "false";
}

CreateLook::~CreateLook()
{
    filterData().clearFilterData();
}

void CreateLook::onEnter()
{
    BaseDressScene::onEnter();
    // Without scene data of this type, afterSaveMode keeps its default, ShowConfirmation.
    if (const auto* data = sceneDataAs<CreateLookSceneData>())
        afterSaveMode = data->afterSaveMode;

    setUpSaveButton();
    if (presentation.useNewFilterLayout)
        setupPostBtn("avatar_header", "avatar_header.btn_advice");
    else
        // The post button's own set, not the whole footer: hidden without chat, the footer would take the save button
        // with it.
        setupPostBtn("footer.btn_set_2", "footer.btn_left");
    hideEventWidgets();
    if (hasPlacedElement("header.txt"))
        setLocalizedText("header.txt", "enter_events");
    if (afterSaveMode == AfterSaveMode::ShowConfirmation && hasPlacedElement("header.txt_title"))
        setLocalizedText("header.txt_title", "create_look");

    checkForTourPopup(UserDataObject::kVisitedFreeDressing);
    activateAllBtn();
    if (PlacableScrollView* view = getScrollView())
        view->setScrollStartPosition(0, view->getContentSize().height);
}

/// In the older layouts it shares the footer with the post button, when there is one.
void CreateLook::setUpSaveButton()
{
    // The path depends on the layout. In an older layout with chat open, btn_set_1 is hidden and
    // the save button is footer.btn_right, which leaves footer.btn_left to the post button. In the
    // newer layout, or with chat closed, btn_set_2 is hidden and the save button is the one inside
    // btn_set_1.
    const bool sharesFooter = !presentation.useNewFilterLayout && isChatOpenToPlayer();
    if (engine::Node* otherSet = findOptional(sharesFooter ? "footer.btn_set_1" : "footer.btn_set_2"))
        otherSet->setVisible(false);
    const char* path = sharesFooter ? "footer.btn_right" : "footer.btn_set_1.btn";
    submission.button = findButton(path);
    if (!submission.button)
        return;
    onSwallowedTap(path, {this, &CreateLook::activateBtnSubmit});
    setLocalizedText(path, "save_look", Fit::Shrink);
    submission.button->setDisabledSpinningWheel();
}

void CreateLook::setupPostBtn(std::string_view containerName, std::string_view buttonName)
{
    engine::Node* container = find(containerName);
    PlacableButton* button = findButton(buttonName);
    if (!container || !button)
        return;
    // With chat closed the container goes as well as the button, so the caller must pass one that
    // holds nothing else the player needs.
    if (!isChatOpenToPlayer()) {
        button->setVisibleAndEnabled(false);
        container->setVisible(false);
        return;
    }

    if (presentation.useNewFilterLayout) {
        if (presentation.oneTouchFiltering)
            hud().showChatAlert(false, 0, true);
        setGlyph(buttonName, presentation.oneTouchFiltering ? "speech" : "people");
        button->isExtraTouchBoundsEnabled(true, kPostButtonReach);
        button->setDoesSwallowTouch(true);
    } else {
        setLocalizedText(buttonName, "share_chat", Fit::Shrink, TextFlags::UpperCase);
    }
    // Clan membership is looked up once, here. The tap keeps the handler chosen now until this
    // method runs again, even if the player's clan changes meanwhile.
    onTap(buttonName, {this, isPlayerInClan() ? &CreateLook::activateBtnShare : &CreateLook::activateBtnClanUpsell});
}

/// The layouts are those of styling an event, and no two of them have the same extras.
void CreateLook::hideEventWidgets()
{
    // Widgets are looked up as optional, so a path that the current layout lacks is passed over.
    const auto hide = [this](std::initializer_list<const char*> paths) {
        for (const char* path : paths) {
            if (engine::Node* widget = findOptional(path))
                widget->setVisible(false);
        }
    };
    if (presentation.oneTouchFiltering)
        hide({"avatar_header.alert_1", "avatar_header.alert_2", "avatar_header.alert_3"});
    else if (presentation.useNewFilterLayout)
        hide({"avatar_header.alert"});
    hide({"footer.btn_set_nuf", "alert_advice", "img_info", "txt_optional", "redo", "season", "unworn", "alert_timer",
          "txt_ticket_icn", "txt_ticekts_num"});
    if (hasPlacedElement("btn_info")) {
        setGlyph("btn_info", "elipse");
        setVisibleAndEnabled("btn_info", false);
    }
}

void CreateLook::initializeAvatar()
{
    createAvatarLayout()->getHolder()->createAvatarWithString("random");
    setUpNewAvatar();
    raiseAboveControls(avatarLayout->getForeground());
}

void CreateLook::setUpNewAvatar()
{
    // The event's own text, when there is one, replaces the general heading that onEnter gives
    // header.txt.
    const std::string description = readField(getSceneEventID(), &EventDataObject::moduleExpansionText);
    if (!description.empty() && hasPlacedElement("header.txt"))
        setText("header.txt", description);
    loadScenery();
    if (const auto* look = sceneDataAs<CreateLookSceneData>())
        wearStartingLook(*look);
    raiseAboveControls(getAvatar());
    // Set last, because activateBtnSubmit ignores taps until then and so cannot send a
    // half-dressed avatar.
    avatarInitialized = true;
}

void CreateLook::wearStartingLook(const CreateLookSceneData& look)
{
    // The avatar is used without a check, so it must have been created before this is called.
    Avatar& avatar = *getAvatar();
    // Garments go on only together with their versions; if either list is empty, both are ignored.
    // The ids are also queued in outfit.garmentIdsToAdd, apart from what the avatar itself wears.
    if (!look.garments.empty() && !look.versions.empty()) {
        avatar.addGarmentsToSlot(look.garments, look.versions, true, true);
        for (const auto& garment : look.garments)
            outfit.garmentIdsToAdd.push_back(garment->id);
    }
    if (!look.skin.empty() && look.skin != avatar.getSkin())
        applyTheSkin(look.skin, true);
    // Applied even when the look brings no garments or skin.
    setTuckInBtn(look.isTucked);
}

void CreateLook::onApplicationWillEnterForeground()
{
    // Remembers who is on show, so that a later choosePerson in CreateLookUltra returns the same
    // person and does not draw a new one.
    if (const Avatar* avatar = getAvatar(); avatar && usesPersons())
        personId = avatar->getCurrentPersonId();
    // Requests under way do not survive the trip to the background, so the save and post guards
    // are both released here; otherwise they would wait for answers that never come.
    allowSaving();
    submission.btnSharePressed = false;
    BaseDressScene::onApplicationWillEnterForeground();
}

// Saving

void CreateLook::activateBtnSubmit(engine::Node* sender)
{
    if (!avatarInitialized)
        return;
    // The tapped button becomes the one that is disabled and later enabled again.
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        submission.button = button;
    if (!getConnectivityStatus()) {
        return showInfoAlert(localizedBuiltin("Internet connectivity error"),
                             localizedBuiltin("You must be connected to the internet in order to submit!"),
                             localizedBuiltin("OK"));
    }

    ActionParams params;
    // getOutfitURLParams both fills the parameters and says whether the look can be sent. Leaving
    // here changes no state, so the player can simply tap again.
    if (!submission.submitAllowed || !readModel<GameDataObject>() || !getOutfitURLParams(params))
        return;
    params.set({"event_id", 0});
    listenForDroppedCalls();
    callServer(this, "CreateOutfit", params, &CreateLook::getCreateOutfitData);
    // The flag stops a second save and the button shows it. setEnabled is called directly, since
    // setSubmitBtnEnabled(false) would first remove the wheel that marks a save in progress.
    submission.submitAllowed = false;
    submission.button->setEnabled(false);
}

void CreateLook::getCreateOutfitData(const GameJSONValue& data, bool success, bool handled)
{
    // Whatever the answer, the player may stay and go on dressing.
    allowSaving();
    // A server notice has said why already, in the words that the failure dialog would repeat.
    if (!success && handled)
        return;
    if (!success) {
        // The server's own message is preferred, with a localized text in its place when there is
        // none. It is kept in submission because pushFailPopup runs later from the work queue and
        // takes no arguments.
        const GameJSONValue metadata = data["ResponseMetadata"];
        submission.callbackMessage = metadata.HasMember("message") ? metadata["message"].GetString()
                                                                   : localized("localization_failed_to_create_outfit");
        return postWork(this, "CreateLook::pushFailPopup", &CreateLook::pushFailPopup);
    }
    if (!data.HasMember("UserOutfitData"))
        return;
    // The first id is the new look: [812, 813] gives 812. An empty list is answered with the
    // dialog asking for a top, bottom and shoes.
    if (const GameJSONValue outfitIds = data["UserOutfitData"]; outfitIds.Size() > 0)
        outfitCreated(outfitIds[0].GetInt64());
    else
        showErrorAlert();
}

void CreateLook::outfitCreated(std::int64_t outfitId)
{
    submission.createdOutfitId = outfitId;
    // Drops the advice picture held for this event, now that a new look has been saved.
    hud().adviceEventImgList.erase(getSceneEventID());
    announceResultsOf(getSceneEventID());
    loadEventResult();
}

void CreateLook::loadEventResult()
{
    // A mode other than these two does nothing, and the player stays in the room.
    if (afterSaveMode == AfterSaveMode::ShowProfile) {
        SwitchSceneManager::switchScene(SceneType::Profile);
    } else if (afterSaveMode == AfterSaveMode::ShowConfirmation) {
        // Sharing sits on the dialog's "no" side, so noHandler is the one that starts it;
        // "continue" leaves for the previous scene.
        showConfirmation({.title = localized("look_created"),
                          .body = localized("great_look_create_more_looks_get_cash"),
                          .yesLabel = localized("continue"),
                          .noLabel = localized("share"),
                          .yesHandler = {this, &CreateLook::lookCreatedCallback},
                          .noHandler = {this, &CreateLook::activateShare}},
                         {.hidePrevious = true});
    }
}

void CreateLook::lookCreatedCallback()
{
    sceneStack().restorePreviousScene();
}

void CreateLook::showErrorAlert()
{
    showConfirmation({.title = localized("localization_not_dressed"),
                      .body = localized("you_must_be_properly_dressed_top_bottom_shoes"),
                      .yesLabel = localized("continue")},
                     kReplacePrevious);
}

void CreateLook::pushFailPopup()
{
    showConfirmation({.body = submission.callbackMessage, .yesLabel = localized("continue")}, kReplacePrevious);
}

// While the look is being saved its save button is off, and while its picture is asked for the post button is deaf
// too. A server notice on another call drops the call as the return from the background does, and nothing else would
// give them back: the room could save and post no look for good. A save ends as one that a notice answered, a picture
// as a failed one. The return's own drops are left to the foreground step, which gives both back.
void CreateLook::listenForDroppedCalls()
{
    droppedCalls_.listen(this, [this](const DroppedCall& call) {
        if (call.cause != DropCause::Notice)
            return;
        // The flags tell whether a request of ours is still out: submitAllowed is false only
        // during a save, btnSharePressed true only during a post. A notice that finds neither
        // waiting changes nothing.
        if (call.action == "CreateOutfit" && !submission.submitAllowed)
            allowSaving();
        else if (call.action == "GetOutfitUrl" && submission.btnSharePressed)
            shareClose(nullptr);
    });
}

void CreateLook::allowSaving()
{
    // The flag and the button must change together: activateBtnSubmit checks the flag, while a
    // disabled button would keep the tap from reaching it.
    submission.submitAllowed = true;
    setSubmitBtnEnabled(true);
}

// Sharing

void CreateLook::activateShare()
{
    Avatar* avatar = getAvatar();
    if (!avatar)
        return;
    // The share sheet, and what it remembers, may outlast the scene.
    const auto facebookAction = createSharedPtr({this, &CreateLook::showFBInvite});
    // The closures hold the handler weakly and lock it when called, so a Facebook tap after the
    // handler is gone does nothing instead of reaching a destroyed scene.
    avatar->takeSnap(avatarLayout, [action = std::weak_ptr(facebookAction)](engine::Image* image) {
        setFBCustomDelegate([action] {
            if (const auto handler = action.lock())
                (*handler)(nullptr);
        });
        showShareOptions(ShareKind::Image, ShareTexts::standard(), image);
    });
}

void CreateLook::showFBInvite()
{
    // Without an avatar the picture is taken of the layout alone; without either, nothing is sent.
    if (Avatar* avatar = getAvatar())
        avatar->takeSnap(avatarLayout, sendFBSDKShareImage);
    else if (avatarLayout)
        avatarLayout->takeSnap(avatarLayout, sendFBSDKShareImage);
}

void CreateLook::activateBtnShare()
{
    ActionParams params;
    // The parameters are checked before anything is locked, so a look that cannot be sent leaves
    // both buttons as they were.
    if (submission.btnSharePressed || !getOutfitURLParams(params))
        return;
    submission.btnSharePressed = true;
    // Only the button is turned off here. submitAllowed stays as it is, which is how
    // listenForDroppedCalls can tell a post from a save.
    setSubmitBtnEnabled(false);
    listenForDroppedCalls();
    callServer(this, "GetOutfitUrl", params, &CreateLook::getOutfitUrlCB);
}

void CreateLook::getOutfitUrlCB(const GameJSONValue& data, bool success, bool)
{
    const bool hasUrl = success && data.HasMember("outfitUrl");
    const auto message = hasUrl ? pictureMessage(data["outfitUrl"].GetString()) : std::nullopt;
    // A reply without a picture, or a player whose model is missing, ends the post as a failure does: left as it was,
    // the save button would stay off and the post button deaf.
    if (!message)
        return shareClose(nullptr);

    auto composer = engine::make<ChatMessageSceneData>();
    composer->message = *message;
    // Closing the popup and sending the message both end in shareClose, so the buttons stay locked
    // for as long as the composer is open.
    composer->closeCallback = composer->sentCallback = {this, &CreateLook::shareClose};
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
    // A popup that fails to open will never call back, so the post is ended here.
    if (!sceneStack().pushPopup("ChatMessagePopup", "chat_msg_edit", composer, kReplacePrevious))
        shareClose(nullptr);
}

void CreateLook::shareClose(engine::Node*)
{
    // The common end of a post, whether sent, closed or failed. A second call only sets the same
    // values again.
    submission.btnSharePressed = false;
    setSubmitBtnEnabled(true);
}

void CreateLook::activateBtnClanUpsell()
{
    // The labels are swapped against the usual sense: "yes" cancels and "no" goes to the clan
    // scene.
    showConfirmation({.title = localized("not_part_of_clan"),
                      .body = localized("join_the_clan"),
                      .yesLabel = localized("cancel"),
                      .noLabel = localized("join"),
                      .yesHandler = [] { hud().cancelRedirectToClanScene(); },
                      .noHandler = [] { hud().redirectToClanScene(); }},
                     kReplacePrevious);
}

/// The wheel is for a look that is being saved; while one is being posted, the button only goes grey.
void CreateLook::setSubmitBtnEnabled(bool enabled)
{
    PlacableButton* button = submission.button;
    if (!button)
        return;
    // Compared before setEnabled, while the button still holds its old state, so the wheel is
    // touched only on a real change. Starting a post goes from on to off and removes the wheel;
    // ending a post or a save goes from off to on and puts it back, ready for the next save.
    if (enabled != button->isEnabled()) {
        if (enabled)
            button->setDisabledSpinningWheel();
        else
            button->removeDisabledSpinningWheel();
    }
    button->setEnabled(enabled);
}

} // namespace velloquin
