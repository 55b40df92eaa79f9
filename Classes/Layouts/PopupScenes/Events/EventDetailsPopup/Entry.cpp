// Entering the event from the card. The dressing scene opens once "InitializeEvent" has answered and, for an entry
// that asks for them, the event's garment rules ("GetRestrictedGarments") and the clan's closet ("Clan") have arrived:
// whichever of the three comes last opens it.

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopup/EventDetailsPopup.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Layouts/PushedScenes/Events/EventsScene.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionManager.h"
#include "Network/ServerCall.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <utility>

namespace velloquin {

namespace {

/// A preload that fails this often is given up, and counts as arrived, so that the room can still open.
constexpr int kPreloadTries = 3;

std::string trimTrailingCommas(std::string text)
{
    while (!text.empty() && text.back() == ',')
        text.pop_back();
    return text;
}

bool isSet(const std::string& saved)
{
    return !saved.empty() && saved != "-1";
}

} // namespace

// Preloads

void EventDetailsPopup::startPreloads()
{
    EventDetailsPopupData* card = data();
    if (!card)
        return;
    if (card->prefetchEntryData) {
        if (isFeatureOn(Feature::GarmentRestrictions))
            requestRestrictedGarments();
        else
            restrictedGarmentsLoaded = true;
        if (isFeatureOn(Feature::ClanBorrow))
            runClanAction(true);
        else
            clanInfoLoaded = true;
        return;
    }
    restrictedGarmentsLoaded = clanInfoLoaded = true;
    const BaseDressScene* scene = BaseDressScene::current();
    if (card->refreshClanCloset || (card->isViewOnly && scene && scene->isEventStyleScene()))
        runClanAction(false);
}

void EventDetailsPopup::requestRestrictedGarments()
{
    ++restrictedGarmentsTries_;
    callServer(this, "GetRestrictedGarments", {{"event_id", std::to_string(eventId_)}},
               &EventDetailsPopup::getRestrictedGarmentsCB);
}

void EventDetailsPopup::runClanAction(bool withReply)
{
    const std::int32_t clanId = readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId);
    if (clanId <= 0) {
        clanInfoLoaded = true;
        return;
    }
    const ActionParams params{{"clan_id", std::to_string(clanId)},
                              {"get_borrowable_closet", "true"},
                              {"event_id", std::to_string(eventId_)},
                              {"operation", "getinfo"}};
    if (!withReply) {
        // The reply only refreshes the cached models.
        callServer(this, "Clan", params);
        return;
    }
    ++clanTries_;
    callServer(this, "Clan", params, &EventDetailsPopup::clanCallback);
}

void EventDetailsPopup::getRestrictedGarmentsCB(const GameJSONValue&, bool success, bool)
{
    // Resending a failure for ever would never let the room open; after a few tries it opens without the rules.
    if (success || restrictedGarmentsTries_ >= kPreloadTries)
        restrictedGarmentsLoaded = true;
    else
        requestRestrictedGarments();
    launchIfPreloaded();
}

void EventDetailsPopup::clanCallback(const GameJSONValue& reply, bool success, bool)
{
    if (success) {
        reply["currentEventGarmentCount"].GetObjectValues([this](const std::string& name, const GameJSONValue& count) {
            currentEventGarmentCount[StringUtil::convert<long long>(name)] = count.GetInt();
        });
    }
    if (success || clanTries_ >= kPreloadTries)
        clanInfoLoaded = true;
    else
        runClanAction(true);
    launchIfPreloaded();
}

void EventDetailsPopup::askAgainForLostPreloads()
{
    // A server notice in any reply ends every call still waiting, without a restart: a preload that is no longer on
    // its way would otherwise keep the room shut for good, and the card's button with it. Asking again departs from
    // the card's preloads, which are sent once on opening and again only on a failure that reaches them.
    ActionDataManager& requests = *ActionDataManager::singleton();
    if (!restrictedGarmentsLoaded && !requests.isActionRunning("GetRestrictedGarments"))
        requestRestrictedGarments();
    if (!clanInfoLoaded && !requests.isActionRunning("Clan"))
        runClanAction(true);
}

void EventDetailsPopup::launchIfPreloaded()
{
    if (getLaunchEventStyleWhenActionsFinish() && restrictedGarmentsLoaded && clanInfoLoaded && !wasClosed()) {
        setLaunchEventStyleWhenActionsFinish(false);
        launchEventStyle("");
    }
}

void EventDetailsPopup::onApplicationWillEnterForeground()
{
    PopupScene::onApplicationWillEnterForeground();
    if (!restrictedGarmentsLoaded && isFeatureOn(Feature::GarmentRestrictions))
        requestRestrictedGarments();
    if (!clanInfoLoaded)
        runClanAction(true);
}

// The entry button

void EventDetailsPopup::gotoEvent(std::int64_t eventId)
{
    eventId_ = eventId;
    restrictedGarmentsLoaded = clanInfoLoaded = true;
    btnAction(nullptr);
}

void EventDetailsPopup::btnAction(Node* sender)
{
    std::string status;
    std::int64_t entryEnd = 0;
    std::string type;
    std::string queue;
    {
        const auto event = readModel<EventDataObject>(eventId_);
        if (!event)
            return;
        status = event->status;
        entryEnd = event->entryEndDate;
        type = event->eventType;
        queue = event->eventQue;
    }
    isTourEntered = queue == "tour" && status == "entered";
    const bool canEnter = status == "available" || status == "featured" || (status == "entered" && !isTourEntered);
    if (!canEnter)
        return;

    const std::int64_t secondsLeft = entryEnd - ActionManager::singleton()->getServerTime();
    const bool endsWithoutTime = type == "instant" || queue == "nuf" || queue == "tour";
    if (secondsLeft < 1 && !endsWithoutTime) {
        showConfirmation({.title = localized("challenge_timer_confirm_title"),
                          .body = localized("challenge_timer_confirm_body"),
                          .yesLabel = localized("challenge_timer_confirm_ok"),
                          .yesHandler = &EventDetailsPopup::challengeTimerExpired},
                         kReplacePrevious);
        return;
    }

    entryButton_ = dynamic_cast<PlacableButton*>(sender);
    if (entryButton_)
        entryButton_->setEnabled(false);
    const auto id = static_cast<std::int32_t>(eventId_);
    ActionParams params{{"event_id", std::to_string(eventId_)}};
    if (const std::string garments = trimTrailingCommas(loadLocalEventData(id, "event_garment_data"));
        !garments.empty())
        params.set({"garments", garments});
    const std::pair<const char*, const char*> borrowing[] = {{"borrow_garment_id", "borrowed_garment_id"},
                                                             {"borrow_user_id", "borrowed_user_id"},
                                                             {"clan_id", "borrowed_clan_id"}};
    for (const auto& [parameter, key] : borrowing) {
        if (const std::string saved = loadLocalEventData(id, key); isSet(saved))
            params.set({parameter, saved});
    }
    listenForFailedEntry(true);
    callServer(this, "InitializeEvent", params, &EventDetailsPopup::InitializeEventSuccess);
}

void EventDetailsPopup::listenForFailedEntry(bool listen)
{
    droppedEntry_.stop();
    if (!listen)
        return;
    // A request that a return from the background dropped never reaches the reply's handler, and the button that
    // waits for it would stay off for good: it comes back, as after a look of the other interface, so that the player
    // can try again.
    droppedEntry_.listen(this, [this](const std::string& action) {
        if (action == "InitializeEvent")
            giveEntryButtonBack();
    });
}

void EventDetailsPopup::giveEntryButtonBack()
{
    listenForFailedEntry(false);
    setChildEnabled("btn_action_3", true);
    if (const auto button = std::exchange(entryButton_, nullptr))
        button->setEnabled(true);
}

void EventDetailsPopup::tmpInitializeEventSuccess()
{
    InitializeEventSuccess(GameJSONValue(), true, false);
}

void EventDetailsPopup::InitializeEventSuccess(const GameJSONValue& reply, bool success, bool)
{
    listenForFailedEntry(false);
    // A refusal, or a failure that a server notice answered, leaves the card to the player, who may try again: the
    // card's rule keeps the tapped button off, which would leave the card without a way in for good.
    if (!success) {
        giveEntryButtonBack();
        return;
    }
    if (wasClosed())
        return;
    if (!restrictedGarmentsLoaded || !clanInfoLoaded) {
        // The preload that completes last opens the room, without the valid garments of this reply.
        setLaunchEventStyleWhenActionsFinish(true);
        askAgainForLostPreloads();
        return;
    }
    std::string validGarments;
    reply["valid_garments"].GetArrayValues(
        [&](const GameJSONValue& id) { validGarments += (validGarments.empty() ? "" : ",") + id.GetString(); });

    const auto event = copyModel<EventDataObject>(eventId_);
    if (event && event->status == "entered") {
        const bool lookIsClassic = readField(event->enteredOutfit, &UserOutfitDataObject::isClassicLayout, false);
        const bool playerIsClassic =
            readField(HudTopLayout::getCachedUserID(), &UserDataObject::isClassicLayout, false);
        if (lookIsClassic != playerIsClassic) {
            showConfirmation({.title = "",
                              .body = localized("edit_look_ui_switch"),
                              .yesLabel = localized("localization_ok"),
                              .yesHandler = {this, &EventDetailsPopup::enteredEventFailCallback}},
                             {.hidePrevious = true});
            return;
        }
    }
    launchEventStyle(validGarments);
}

void EventDetailsPopup::launchEventStyle(const std::string& validGarmentIds)
{
    if (auto* hub = dynamic_cast<EventsScene*>(sceneStack().currentScene.get()))
        hub->eventSelectedHandler(eventId_);
    auto sceneData = SwitchSceneManager::getEventStyleSceneData(eventId_, &currentEventGarmentCount);
    sceneData->validGarmentIds = validGarmentIds;
    SwitchSceneManager::switchScene(SceneType::EventStyle, sceneData);
    if (GameApplication::isUserInTutorial())
        Pixlog::logEvent("event_details_enter_styling",
                         {{"item_id", StringUtil::format("%d", static_cast<int>(eventId_))}});
}

// Departure: the card's close button, the back key, a swipe, a link and a server's instruction still close it while
// its entry or a preload is out, and the reply may come as the card slides out. It then opens nothing: the dialog
// about a look of the other interface came up over the game and its button called into the freed card, and the
// dressing scene took the player away from whatever the close had led to. The voting board's card is never shown,
// and enters as before.
bool EventDetailsPopup::wasClosed() const
{
    return isRunning() && !sceneStack().isOnStack(this);
}

// Small handlers

void EventDetailsPopup::challengeTimerExpired(Node*)
{
    SwitchSceneManager::switchScene(SceneType::Events);
}

void EventDetailsPopup::goShop(Node*)
{
    SwitchSceneManager::switchScene(SceneType::Shop);
}

void EventDetailsPopup::closeConfirmPopup(Node*)
{
    sceneStack().popPopup();
}

void EventDetailsPopup::enteredEventFailCallback(Node*)
{
    // The entry button beside a web link is the main one, which would otherwise stay off.
    giveEntryButtonBack();
    sceneStack().popPopup();
}

} // namespace velloquin
