// From the footer's button to an entered fix or a saved look: the story page as the last step, the two entry actions,
// the outfit of a player who may no longer enter, and what follows each answer.
#include "Avatar/Avatar.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Base/Clock.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/EventRatingSceneData.h"
#include "Layouts/PopupScenes/Events/FashionFixPromoPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PushedScenes/Events/FashionFixStyleScene/FashionFixStyleScene.h"
#include "Network/ActionManager.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/Notifications.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <cstdlib>
#include <limits>

namespace velloquin {

namespace {

/// The entry's "show_popup_index" that asks for the rating survey.
constexpr int kFollowUpRating = 1;

std::string failureMessage(const GameJSONValue& data, const char* fallbackKey)
{
    const GameJSONValue metadata = data["ResponseMetadata"];
    return metadata.HasMember("message") ? metadata["message"].GetString() : localized(fallbackKey);
}

} // namespace

// The story page

void FashionFixStyleScene::callRestrictionPopup(Node*)
{
    if (!readModel<GameDataObject>())
        return;
    auto card = engine::make<EventDetailsPopupData>();
    card->eventId = getSceneEventID();
    card->primaryButtonLabel = localized("enter");
    submitHandler = std::make_shared<EventDetailsPopupData::ConfirmHandler>(
        [this](Node* sender, EventDetailsPopupData*) { activateBtnSubmit(sender, nullptr); });
    card->confirmHandler = submitHandler;
    card->isSubmission = true;
    card->requireAllRequirements = true;
    card->lookGarmentIds = getGarmentList();
    card->secondaryHandler = createSharedPtr({this, &FashionFixStyleScene::readStory});
    card->secondaryButtonLabel = localized("about_voting");
    card->seasonName = sceneEvent.data.collection;
    card->skinName = getAvatar() ? getAvatar()->getSkin() : std::string();
    card->borrowedItemText = localized("localization_none");
    // The look is sent only from the story page.
    sceneStack().pushPopup("FashionFixStoryPopup", "event_details", card);
}

void FashionFixStyleScene::activateBtnSubmit(Node*, void*)
{
    if (!checkInternetConnection())
        return;
    enableSubmitButton(false);

    const Avatar* avatar = getAvatar();
    submitParams.clear();
    submitParams["is_tucked"] = avatar && avatar->isTucked() ? "true" : "false";
    submitParams["garments"] = getGarmentList();
    submitParams["skin_tone"] = avatar ? avatar->getSkin() : std::string();
    submitParams["is_fashion_fix"] = "true";
    if (!eventOptions())
        return;

    setEnableButtons(false);
    const EventDataObject& event = sceneEvent.data;
    if (event.isEntered == 0 && event.status == "available") {
        submitParams["event_id"] = std::to_string(getSceneEventID());
        listenForDroppedSubmission("CanEnterFashionFixEvent");
        callServer(this, "CanEnterFashionFixEvent", ActionParams(submitParams),
                   &FashionFixStyleScene::getCreateOutfitData);
        return;
    }
    // Entered already, or no longer open: the look is kept as an outfit of the player's own.
    submitParams["event_id"] = "0";
    submitParams["skin_version"] = std::to_string(readField(&GameDataObject::skinVersion));
    listenForDroppedSubmission("CreateOutfit");
    callServer(this, "CreateOutfit", ActionParams(submitParams), &FashionFixStyleScene::getCreateLookNonEventData);
}

void FashionFixStyleScene::listenForDroppedSubmission(const std::string& action)
{
    // The room's list, top bar and buttons are off until the reply; a return from the background that drops the
    // request would leave them so for good. They come back, as after a refusal, and the player may send the look again.
    droppedSubmission_.stop();
    droppedSubmission_.listen(this, [this, action](const std::string& dropped) {
        if (dropped != action)
            return;
        droppedSubmission_.stop();
        submission.submitAllowed = true;
        setEnableButtons(true);
        enableSubmitButton(true);
    });
}

// Entering

void FashionFixStyleScene::getCreateOutfitData(const GameJSONValue& data, bool success, bool handled)
{
    droppedSubmission_.stop();
    if (!success)
        setEnableButtons(true);
    if (success && data["can_enter"].GetBool()) {
        const std::int32_t eventId = getSceneEventID();
        const std::int64_t now = engine::Clock::wallSeconds();
        const std::int64_t timeDressing =
            std::atoll(loadLocalEventData(eventId, "event_time_dressing").c_str()) + now - outfit.timeEntered;
        outfit.timeEntered = now;
        Pixlog::logAction("Event", {{"action_item", "submit_fashion_fix_event"},
                                    {"event_id", std::to_string(eventId)},
                                    {"time_dressing", std::to_string(timeDressing)}});
    } else {
        setEnableButtons(true);
    }
    // The event scene's own handling: it goes on to `loadEventResult`, or reports the refusal.
    EventStyle::getCreateOutfitData(data, success, handled);
}

void FashionFixStyleScene::loadEventResult()
{
    submitPending = true;
    submitParams["skin_version"] = std::to_string(sceneEvent.data.skinVersion);
    callServer(this, "SubmitFashionFixEvent", ActionParams(submitParams), &FashionFixStyleScene::enterEventData);
}

void FashionFixStyleScene::enterEventData(const GameJSONValue& data, bool success, bool handled)
{
    // An entry sent again after the background may be answered twice; the first answer is the one that counts.
    if (!std::exchange(submitPending, false))
        return;
    enableSubmitButton(true);

    if (success && data.HasMember("event_successful")) {
        hud().updateHUDItems();
        submission.createdOutfitId = data["UserOutfitId"].GetInt64();
        ratingEligible = data["rating_eligible"].GetBool();
        followUpPopup = data["show_popup_index"].GetInt();
        // The confirmation and the promotion show the server's words about the entry.
        submission.callbackMessage = data["callback_message"].GetString();
        if (data["event_successful"].GetBool()) {
            const EventDataObject& event = sceneEvent.data;
            addNotification(
                "EventEndingNotification" + std::to_string(getSceneEventID()) + ".plist",
                StringUtil::format(localized("event_fashion_fix_results_notification"), event.moduleHeaderTitle),
                static_cast<std::int32_t>(event.votingEndDate));
            postWork(this, "FashionFixStyleScene::pushEventPopup", &FashionFixStyleScene::pushEventPopup);
        } else {
            submission.callbackMessage = localized("localization_failed_to_enter_event");
            postWork(this, "FashionFixStyleScene::pushFailEventPopup", &FashionFixStyleScene::pushFailEventPopup);
        }
    } else if (success) {
        setEnableButtons(true);
        postWork(this, "FashionFixStyleScene::eventFailPopup", &EventStyle::eventFailPopup);
    } else if (handled) {
        // A server notice has said why already: the room comes back as the failure dialog's Continue leaves it.
        postWork(this, "FashionFixStyleScene::giveEntryBack", &FashionFixStyleScene::giveEntryBack);
    } else {
        submission.callbackMessage = failureMessage(data, "localization_failed_to_enter_event");
        postWork(this, "FashionFixStyleScene::pushFailEventPopup", &FashionFixStyleScene::pushFailEventPopup);
    }
}

void FashionFixStyleScene::pushEventPopup()
{
    setEnableButtons(true);
    hud().updateHUDItems();
    joinCheckStopped = true;
    if (PlacableScrollView* view = getScrollView())
        view->setDoesSwallowTouch(false);
    submission.popupPushed = true;

    if (readField(getSceneEventID(), &EventDataObject::hasPromo)) {
        setChildEnabled("footer.btn_right", false);
        deleteGarmentsInFile();
        auto promotion = engine::make<FashionFixPromoPopupSceneData>();
        promotion->eventId = getSceneEventID();
        promotion->openedAfterEntry = true;
        promotion->fromStory = false;
        promotion->message = submission.callbackMessage;
        promotion->useEventScene = false;
        sceneStack().pushPopup("FashionFixPromoPopup", "modal_fix", promotion);
        return;
    }
    // The confirmation has no share button: nothing would answer it.
    showConfirmation({.title = localized("localization_look_entered"),
                      .body = submission.callbackMessage,
                      .yesLabel = localized("continue"),
                      .yesHandler = {this, &FashionFixStyleScene::eventConfirmed}});
}

void FashionFixStyleScene::eventConfirmed(Node* sender)
{
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    if (followUpPopup == kFollowUpRating) {
        auto rating = engine::make<EventRatingSceneData>();
        rating->setEventId(getSceneEventID());
        rating->onDone = {this, &EventStyle::gotoLevelone};
        sceneStack().pushPopup("EventRatingPopup", "event_rating", rating);
        return;
    }
    // Every other choice returns to the events: the dialog has no other way out.
    gotoLevelone();
}

void FashionFixStyleScene::allowEnteringAgain()
{
    submission.submitAllowed = true;
    // The buttons first, as they leave the submit button off, which the player needs to try again.
    setEnableButtons(true);
    enableSubmitButton(true);
}

bool FashionFixStyleScene::entriesClosed() const
{
    // An event that is not in the cache reads as still open: the player then stays in the room.
    const std::int64_t entryEnd =
        readField(getSceneEventID(), &EventDataObject::entryEndDate, std::numeric_limits<std::int32_t>::max());
    return entryEnd < ActionManager::singleton()->getServerTime();
}

void FashionFixStyleScene::giveEntryBack()
{
    allowEnteringAgain();
    if (entriesClosed())
        challengeTimerExpired(nullptr);
    else
        okConfirmed(nullptr);
}

void FashionFixStyleScene::pushFailEventPopup()
{
    allowEnteringAgain();
    showConfirmation({.title = localized("localization_required_not_met"),
                      .body = submission.callbackMessage,
                      .yesLabel = localized("Continue"),
                      .yesHandler = entriesClosed() ? TapHandler(this, &EventStyle::challengeTimerExpired)
                                                    : TapHandler(this, &EventStyle::okConfirmed)});
}

// Saving the look instead

void FashionFixStyleScene::getCreateLookNonEventData(const GameJSONValue& data, bool success, bool handled)
{
    droppedSubmission_.stop();
    setEnableButtons(true);
    enableSubmitButton(true);
    if (data.HasMember("UserOutfitData")) {
        if (data["UserOutfitData"].Size() > 0)
            activateBackBtn();
        else
            showErrorAlert();
    }
    if (success) {
        const std::string eventId = std::to_string(getSceneEventID());
        if (isFeatureOn(Feature::NotificationReminder) &&
            !loadLocalData("sentNotificationReminder", eventId, false).empty())
            clearNotification("EventReminderNotification" + eventId + ".plist");
        return;
    }
    if (handled) {
        // A server notice has said why already, and the buttons are on again: only the dialog's Continue is left.
        submission.submitAllowed = true;
        return postWork(this, "FashionFixStyleScene::okConfirmed", [this] { okConfirmed(nullptr); });
    }
    submission.callbackMessage = failureMessage(data, "localization_failed_to_create_outfit");
    postWork(this, "FashionFixStyleScene::pushFailPopup", &FashionFixStyleScene::pushFailPopup);
}

void FashionFixStyleScene::pushFailPopup()
{
    submission.submitAllowed = true;
    enableSubmitButton(true);
    showConfirmation({.body = submission.callbackMessage,
                      .yesLabel = localized("continue"),
                      .yesHandler = {this, &EventStyle::okConfirmed}},
                     kReplacePrevious);
}

} // namespace velloquin
