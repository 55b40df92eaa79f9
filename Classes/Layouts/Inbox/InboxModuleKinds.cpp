// The inbox messages that do more than open a text: the ticket allowance, events and tiers, borrowing, the clan's
// match-me and leadership questions, and the runway rally.

#include "Controllers/Inbox/InboxController.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/Inbox/UserMessageDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Base/Clock.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/NotificationLayout.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/Hud/TicketCapBanner.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Inbox/InboxModuleLayout.h"
#include "Layouts/PopupScenes/Events/CampaignUnlockSceneData.h"
#include "Layouts/PopupScenes/Events/Results/EventResultsData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Framework/GenericSimpleTextPopupSceneData.h"
#include "Layouts/PopupScenes/Inbox/BorrowActivityMailPopupPopupData.h"
#include "Layouts/PopupScenes/Inbox/BorrowMessagePopupSceneData.h"
#include "Layouts/PopupScenes/Inbox/GenericSendMembersPopupSceneData.h"
#include "Layouts/PopupScenes/Store/FreeDiamondOfferPopupSceneData.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/Advertising.h"
#include "Platform/Services/Notifications.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <ctime>

namespace velloquin {

namespace {

// Shared by the allowance and the clan answers, which both queue the removal of their row.
constexpr const char* kRemoveRowWork = "remove_allowance_module";
/// After the building of rows and the popup that the handling opens.
constexpr int kRemoveRowPriority = 10;
/// The most tickets with which an allowance is claimed without a warning that some would go to waste.
constexpr unsigned kTicketsWithoutWarning = 54;
// The doubled backslash makes this six plain characters, a backslash followed by uE022, and not
// the single glyph. The text is searched for that spelled-out form.
constexpr const char* kTicketMarker = "\\uE022";
constexpr const char* kDiamondMarker = "\\uE024";
constexpr const char* kUpsellSource = "upsellB";

// The values are the tab numbers that `goToClanPopup()` receives, so they must not be renumbered
// on their own.
enum ClanTab : int { kClanMembersTab = 1, kClanRallyStartTab = 2 };

/// The first occurrence only: the server writes a marker once for each glyph.
void replaceFirst(std::string& text, const std::string& marker, const std::string& replacement)
{
    // A text without the marker stays as it is.
    if (const std::size_t at = text.find(marker); at != std::string::npos)
        text.replace(at, marker.size(), replacement);
}

// 0 stands for no user model.
std::int32_t playersClanId()
{
    const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID());
    return user ? static_cast<std::int32_t>(user->clanId) : 0;
}

std::string dateOf(std::int32_t sentTs)
{
    const std::time_t time = sentTs;
    std::tm local{};
    // Uses the device's time zone, so the same message can show different dates in different
    // places. In UTC, 0 gives "01/01/70": eight characters and the terminator, which fit the
    // buffer of 16.
    localtime_r(&time, &local);
    char text[16] = {};
    std::strftime(text, sizeof text, "%m/%d/%y", &local);
    return text;
}

} // namespace

// The allowance

void InboxModuleLayout::processAllowanceMessage(const ActionParams& params)
{
    // A read allowance has nothing left to claim: its text opens again and the row is queued for
    // removal, with no call to the server.
    if (message.isRead) {
        pushMessagePopup();
        postWork(this, kRemoveRowWork, &InboxModuleLayout::removeModuleFromParentScrollview, kRemoveRowPriority);
        return;
    }
    const auto user = copyModel<UserDataObject>(HudTopLayout::getCachedUserID());
    const int playerTickets = user ? user->tickets : 0;
    // 54 tickets claim at once, 55 ask first. A missing user model counts as 0 tickets and claims
    // at once, while a negative count becomes a huge unsigned number and leads to the warning.
    if (static_cast<unsigned>(playerTickets) <= kTicketsWithoutWarning) {
        // Stops a second tap from sending another claim while the first is under way; a refusal
        // enables the button again in `claimAllowanceCB()`.
        if (pressedButton)
            pressedButton->setEnabled(false, false, true);
        claimAllowance(params);
        return;
    }
    // The dialog may outlive this row, which a return to the foreground rebuilds: its answers hold the row.
    const engine::Ref<InboxModuleLayout> row(this);
    showConfirmation({.title = localized("ticket_warning_confirmation_title"),
                      .body = localized("ticket_warning_confirmation_message"),
                      .yesLabel = localized("localization_ok"),
                      .noLabel = localized("cancel"),
                      .yesHandler = [row](engine::Node* sender) { row->ticketWarningPopupOk(sender); },
                      .noHandler = [row](engine::Node* sender) { row->ticketWarningPopupNo(sender); }});
}

void InboxModuleLayout::ticketWarningPopupOk(engine::Node*)
{
    // Builds the parameters anew from the message id, because the dialog's handler does not carry
    // those of the tap.
    claimAllowance({{"user_message_id", message.id}});
    sceneStack().popPopup(false);
}

void InboxModuleLayout::ticketWarningPopupNo(engine::Node*)
{
    // No claim follows, so no reply will end the action; it has to end here. The message stays
    // unread and can be claimed later.
    actionFinished();
    sceneStack().popPopup(false);
}

void InboxModuleLayout::claimAllowance(const ActionParams& params)
{
    // Stays set until `claimAllowanceCB()` clears it, whether the claim succeeds or is refused.
    isBusy = true;
    listenForDroppedCalls();
    callServer(this, "ClaimAllowance", params, &InboxModuleLayout::claimAllowanceCB);
}

void InboxModuleLayout::claimAllowanceCB(const GameJSONValue& data, bool success, bool)
{
    isBusy = false;
    const auto game = copyModel<GameDataObject>();
    const int interval = game ? game->allowanceInterval : 0;
    if (!success) {
        // Departure: a refusal gives the button and the other rows back, which it otherwise left dead and locked.
        if (auto* button = findOptional<PlacableButton>("btn_action"))
            button->setEnabled(true, false, true);
        actionFinished();
        return;
    }
    videoUpsell = data["video_upsell"].GetInt() != 0;
    // The markers are replaced in the row's own message before the popup is pushed, so that the
    // text is ready by then.
    replaceFirst(message.content, kTicketMarker, HudTopLayout::getFontSymbol("ticket"));
    replaceFirst(message.content, kDiamondMarker, HudTopLayout::getFontSymbol("diamond"));
    pushMessagePopup();
    lowerUnreadCount();

    hud().setCanClaimAllowance(false);
    postWork(this, kRemoveRowWork, &InboxModuleLayout::removeModuleFromParentScrollview, kRemoveRowPriority);
    message.isRead = true;
    // Tests what was recorded before this reply. `setTicketsMaxedInfo()` runs only at the end, so
    // the effect of this claim does not decide the banner here.
    if (ticketsMaxed)
        showZeroTicketAnimation();
    const auto now = static_cast<std::int32_t>(engine::Clock::wallSeconds());
    // Schedules the reminder by the device's clock, in seconds: with now at 1,000,000 and an
    // interval of 14,400 it is due at 1,014,400.
    addNotification("allowanceNotification.plist", localized("your_allowance_is_ready"), now + interval);
    actionFinished();
    setTicketsMaxedInfo();
}

void InboxModuleLayout::setTicketsMaxedInfo()
{
    // Once the cap has been seen, later calls change nothing, so `tickets` and `ticketCap` keep
    // the numbers of that moment for the banners.
    if (ticketsMaxed)
        return;
    ticketsMaxed = hud().ticketsMaxed();
    if (!ticketsMaxed)
        return;
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID())) {
        tickets = user->tickets;
        ticketCap = user->ticketCap;
    }
}

void InboxModuleLayout::showZeroTicketAnimation()
{
    showTicketCapBanner(tickets, ticketCap);
}

void InboxModuleLayout::callFreeDiamondOnClose(engine::Node*)
{
    // Read once and kept, so that the logged status and the branch taken below agree even if
    // availability changes in between.
    const bool fyber = getFyberAvailable();
    const std::string status = fyber ? "1" : "0";
    Pixlog::logAction("Event", {{"action_item", "upsell_video_ad"}, {"source", kUpsellSource}});
    Pixlog::logAction("Event", {{"action_item", "VID_UPSELL_trigger_opportunity"},
                                {"source", kUpsellSource},
                                {"status", status},
                                {"video_number", std::to_string(hud().getDailyUserVideoCount())}});
    if (fyber) {
        Pixlog::logAction(
            "Event",
            {{"action_item", "VID_UPSELL_trigger_popup_shown"}, {"status", status}, {"source", kUpsellSource}});
        auto offer = engine::make<FreeDiamondOfferPopupSceneData>();
        offer->setText(localized("free_diamond_offer"));
        hud().resetPopupWatchCount();
        sceneStack().pushPopup("FreeDiamondOfferPopup", "generic", offer);
    } else {
        Pixlog::logAction(
            "Event",
            {{"action_item", "VID_UPSELL_trigger_popup_not_shown"}, {"status", status}, {"source", kUpsellSource}});
        // With no video to offer, the only thing left to do is to close the popup.
        sceneStack().popPopup(false);
    }
}

// Events and tiers

void InboxModuleLayout::processEventMessage(const ActionParams& params)
{
    NotificationManager* banners = NotificationManager::getInstance();
    // The row pauses the banners only if nobody has locked the pause, and `holdsBanners` records
    // that it did. That flag must be handed on or released on each way out, or the banners stay
    // paused.
    if (!banners->getLockPause()) {
        banners->setPaused(true); // the results screen lets them go again
        holdsBanners = true;
    }
    if (message.isRead)
        pushEventPopup(message.eventId, false, 0);
    else
        claim(params, &InboxModuleLayout::claimEventMessageCB);
    reloadAsRead();
}

void InboxModuleLayout::claimEventMessageCB(const GameJSONValue& data, bool success, bool)
{
    isBusy = false;
    if (success)
        claimBookkeeping(data);
    --hud().facts.rateMe.countdown;
    // 0 when the reply names no popup. The number travels in the results data as
    // `afterCloseAction`.
    const int popupIndex = data.HasMember("show_popup_index") ? data["show_popup_index"].GetInt() : 0;
    pushEventPopup(message.eventId, false, popupIndex);
    // Set after the push, because `pushEventPopup()` copies `isRead` into the results data and the
    // screen should learn the state from before this line.
    message.isRead = true;
    actionFinished();
}

void InboxModuleLayout::pushEventPopup(int eventId, bool flag, int popupIndex)
{
    // Empty when the event is not cached. Then no screen opens and the banners are released below.
    const std::optional<EventDataObject> event = copyModel<EventDataObject>(eventId);
    PopupScene* opened = nullptr;
    // A tour or a fix is known by the event's queue; its type says how it is judged ("timed", "instant").
    if (event && event->eventQue == "tour") {
        // The tour's results need the tier data first. The action ends here, but `isBusy` and the
        // banners stay held until `receivedTierDataCB()` has the reply, and the flag tells it to
        // open the results.
        isBusy = true;
        showResultsAfterTierData = true;
        listenForDroppedCalls();
        callServer(this, "GetUserTieredEvents", {}, &InboxModuleLayout::receivedTierDataCB);
        actionFinished();
        return;
    }
    if (event) {
        auto results = engine::make<EventResultsData>();
        results->eventId = eventId;
        results->messageData = userMessageResponse;
        results->messageRead = message.isRead;
        results->messageId = message.id;
        results->reservedFlag = flag;
        results->afterCloseAction = popupIndex;
        if (message.messageType == "borrow_top_look") {
            results->friendResult = true;
            // For this message type the content is not a text to show but the id of an outfit,
            // written as digits. It is read in 64 bits: "5000000000" would not fit in 32.
            results->friendOutfitId = StringUtil::convert<std::int64_t>(message.content);
            results->oldTopLook = true;
        }
        // Only the fix queue has a screen of its own; the other events that get this far share
        // "EventResults".
        const char* screen = event->eventQue == "fashion_fix" ? "EventResultsFashionFix" : "EventResults";
        opened = sceneStack().pushPopup(screen, "modal", results, kReplacePrevious);
    }
    // Departure: when the results screen does not open, the row lets the banners go, which would otherwise wait for
    // the rest of the session.
    if (opened)
        holdsBanners = false; // the results screen's now
    else
        releaseHeldBanners();
    actionFinished();
}

void InboxModuleLayout::processUnlockTierMessage(const ActionParams& params)
{
    // Covers the whole chain. For an unread message that is the claim, then the tier request, then
    // its reply.
    isBusy = true;
    if (message.isRead) {
        listenForDroppedCalls();
        callServer(this, "GetUserTieredEvents", {}, &InboxModuleLayout::receivedTierDataCB);
        return;
    }
    message.isRead = true;
    claim(params, &InboxModuleLayout::unlockTierCB);
    reloadAsRead();
}

void InboxModuleLayout::unlockTierCB(const GameJSONValue& data, bool success, bool)
{
    // `isBusy` is left set on success because a second request follows at once, and
    // `receivedTierDataCB()` clears it. Only a failed claim ends the chain here.
    if (success) {
        listenForDroppedCalls();
        callServer(this, "GetUserTieredEvents", {}, &InboxModuleLayout::receivedTierDataCB);
        // Optional in the reply. The amount is added to the value that the hub already shows, so
        // it must be applied once for each claim.
        if (data.HasMember("clan_closet_increase_amount"))
            hud().updateClanClosetValueBy(data["clan_closet_increase_amount"].GetInt());
    } else {
        isBusy = false;
    }
    actionFinished();
}

void InboxModuleLayout::receivedTierDataCB(const GameJSONValue&, bool success, bool)
{
    if (success) {
        isBusy = false;
        // Two flows share this reply. `pushEventPopup()` raises the flag for a tour, which gets
        // its results screen; without the flag the request came from an unlocked tier.
        if (showResultsAfterTierData) {
            auto results = engine::make<EventResultsData>();
            results->eventId = message.eventId;
            results->messageData = userMessageResponse;
            results->messageRead = message.isRead;
            results->messageId = message.id;
            if (sceneStack().pushPopup("EventResults", "modal", results, kReplacePrevious))
                holdsBanners = false; // the results screen's now
            // Lowered again, so that a later tier reply on this row is not taken for a tour's.
            showResultsAfterTierData = false;
        } else {
            auto unlock = engine::make<CampaignUnlockSceneData>();
            unlock->setText(localized("unlocked"), message.content);
            // In a tier message `eventId` carries the id of the tier, and the content is the text
            // shown beneath the title.
            unlock->setTierID(message.eventId);
            sceneStack().pushPopup("CampaignUnlockPopup", "campaign_unlock", unlock, kReplacePrevious);
        }
    } else {
        // Only a server notice's failure reaches the row, which the notice has explained: the row answers again.
        // Departure: a tour's results that do not come let the banners go, which the event message held for them.
        isBusy = false;
        releaseHeldBanners();
        showResultsAfterTierData = false;
    }
    actionFinished();
}

// Borrowing

void InboxModuleLayout::processBorrowMessage(const ActionParams& params)
{
    // Taken before the claim, so that the banner shows the ticket count with which the player
    // reached the cap, not the one after the reply.
    setTicketsMaxedInfo();
    if (message.isRead)
        pushBorrowPopup(message.eventId, false);
    else
        claim(params, &InboxModuleLayout::claimBorrowMessageCB);
    reloadAsRead();
}

void InboxModuleLayout::claimBorrowMessageCB(const GameJSONValue& data, bool success, bool)
{
    isBusy = false;
    if (success)
        claimBookkeeping(data);
    // Opens the message even when the claim failed; only the bookkeeping depends on success.
    // `isRead` is set afterwards because the popup's data copy it.
    pushBorrowPopup(message.eventId, true);
    message.isRead = true;
    if (InboxController* controller = getInboxController())
        controller->readFriendActivityMessage();
    actionFinished();
}

void InboxModuleLayout::pushBorrowPopup(int eventId, bool afterClaim)
{
    auto data = engine::make<BorrowMessagePopupSceneData>();
    data->eventId = eventId;
    data->outfitId = borrowOutfitId;
    data->garmentId = borrowGarmentId;
    data->userMessageId = message.id;
    data->isRead = message.isRead;
    // The banner belongs to a fresh claim only: opening a read message again adds no tickets and
    // so shows none.
    if (afterClaim && ticketsMaxed) {
        data->showTicketCapBanner = true;
        data->tickets = tickets;
        data->ticketCap = ticketCap;
    }
    sceneStack().pushPopup("BorrowMessagePopupScene", "modal_borrow", data, kReplacePrevious);
    actionFinished();
}

void InboxModuleLayout::processBorrowActivityMessage(const ActionParams& params)
{
    bool holdsTickets = false;
    if (const auto cached = readModel<UserMessageDataObject>(message.id)) {
        // Takes the amounts from the cached message, which may be newer than the row's copy.
        message.ticketsArray = cached->ticketsArray;
        holdsTickets = std::ranges::any_of(message.ticketsArray, [](int amount) { return amount > 0; });
    }
    // A read mail can be claimed again. Amounts of 0, 0 and 5 still hold tickets and lead to a
    // claim; with 0, 0 and 0, a read mail without an update just opens.
    if (!message.isRead || message.isUpdated || holdsTickets) {
        message.isRead = true;
        claim(params, &InboxModuleLayout::claimBorrowActivityMessageCB, true);
        reloadAsRead();
    } else {
        pushBorrowActivityMail(false);
    }
}

void InboxModuleLayout::pushBorrowActivityMail(bool afterClaim)
{
    auto data = engine::make<BorrowActivityMailPopupPopupData>();
    data->outfitIds = message.contentIds;
    data->outfitGarmentIds = outfitGarmentIds;
    data->tickets.assign(message.ticketsArray.begin(), message.ticketsArray.end());
    data->grantedTickets.assign(message.originalTicketsArray.begin(), message.originalTicketsArray.end());
    data->firstOpening = !message.isRead;
    data->isUpdatedMail = message.isRead && message.isUpdated;
    data->dateText = dateOf(message.sentTs);
    data->messageId = message.id;
    data->isFacebookMail = message.messageType == "combined_facebook_borrowed_garment";
    data->isTopLooksMail = message.messageType == "combined_borrow_top_looks_message";
    sceneStack().pushPopup("BorrowActivityMailPopup", "modal", data, kReplacePrevious);
    // After a claim the callback ends the action itself, once it has updated the row, so this
    // method must not do it earlier.
    if (!afterClaim)
        actionFinished();
}

void InboxModuleLayout::claimBorrowActivityMessageCB(const GameJSONValue& data, bool success, bool)
{
    isBusy = false;
    if (success)
        claimBookkeeping(data);
    pushBorrowActivityMail(true);
    message.isRead = true;
    // Cleared only after the mail has been pushed, since `pushBorrowActivityMail()` reads it to
    // mark the mail as updated.
    message.isUpdated = false;
    setChildVisible("alert", false);
    if (InboxController* controller = getInboxController())
        controller->readFriendActivityMessage();
    actionFinished();
}

// The clan

void InboxModuleLayout::processSendMembersMessage(const ActionParams& params)
{
    if (message.isRead) {
        // This popup method does not end the action itself, unlike `pushBorrowPopup()`, so each
        // caller has to.
        pushSendMembersPopup();
        actionFinished();
        return;
    }
    message.isRead = true;
    claim(params, &InboxModuleLayout::claimSendMembersCB, true);
    reloadAsRead();
}

void InboxModuleLayout::pushSendMembersPopup()
{
    auto data = engine::make<GenericSendMembersPopupSceneData>();
    data->isRead = message.isRead;
    data->messageSubject = message.subject;
    data->messageContent = message.content;
    data->senderId = message.fromId;
    data->setupButtonByIndex(1, localized("match_me_send_more"), {},
                             {.disableAllOnTap = true, .showWithoutHandler = true});
    // The row index is known only when the row sits directly in a scroll cell. Elsewhere the cast
    // gives null and the data keep their default.
    if (const auto* cell = dynamic_cast<const ScrollCell*>(getParent()))
        data->rowIndex = cell->index;
    sceneStack().pushPopup("SendMembersInboxMessage", "generic_alt", data, kReplacePrevious);
}

void InboxModuleLayout::claimSendMembersCB(const GameJSONValue& data, bool success, bool)
{
    isBusy = false;
    if (success)
        claimBookkeeping(data);
    message.isRead = true;
    message.isUpdated = false;
    pushSendMembersPopup();
    setChildVisible("alert", false);
    actionFinished();
}

void InboxModuleLayout::askAboutClanLeadership()
{
    Pixlog::logAction("Event", {{"item_type", "leadtransfer_open"}, {"winner_user_id", std::to_string(message.id)}});
    // The question may outlive this row, which a return to the foreground rebuilds: its answers hold the row.
    const engine::Ref<InboxModuleLayout> row(this);
    showConfirmation({.title = message.subject,
                      .body = message.content,
                      .yesLabel = localized("accept"),
                      .noLabel = localized("reject"),
                      .yesHandler = [row](engine::Node* sender) { row->acceptBeingClanLeader(sender); },
                      .noHandler = [row](engine::Node* sender) { row->rejectBeingClanLeader(sender); }});
}

void InboxModuleLayout::acceptBeingClanLeader(engine::Node*)
{
    answerClanLeadership("demote_leader_accept");
}

void InboxModuleLayout::rejectBeingClanLeader(engine::Node*)
{
    answerClanLeadership("demote_leader_reject");
}

void InboxModuleLayout::answerClanLeadership(const std::string& operation)
{
    // The request needs the player's clan id. Without a user model nothing is sent and the action
    // ends at once; otherwise `clanActionCB()` ends it. The question closes either way.
    if (const auto user = copyModel<UserDataObject>(HudTopLayout::getCachedUserID()))
        clanAction({{"user_message_id", message.id}, {"operation", operation}, {"clan_id", user->clanId}});
    else
        actionFinished();
    sceneStack().popPopup(false);
}

void InboxModuleLayout::clanAction(const ActionParams& params)
{
    isBusy = true;
    listenForDroppedCalls();
    callServer(this, "Clan", params, &InboxModuleLayout::clanActionCB);
}

void InboxModuleLayout::clanActionCB(const GameJSONValue& data, bool success, bool)
{
    isBusy = false;
    if (success) {
        // The server's own wording wins; the general thanks stand in when the reply has no
        // message. A failure shows no dialog here.
        showConfirmation(
            {.title = "",
             .body = data.HasMember("message") ? data["message"].GetString() : localized("thank_you_for_your_responce"),
             .yesLabel = localized("localization_ok")});
    }
    // Runs after a failed reply too: one answer uses up the row, which is marked as read and
    // queued for removal.
    postWork(this, kRemoveRowWork, &InboxModuleLayout::removeModuleFromParentScrollview, kRemoveRowPriority);
    message.isRead = true;
    actionFinished();
}

// The runway rally

void InboxModuleLayout::processRallyMessage(const ActionParams& params)
{
    if (message.isRead)
        pushRallyPopup(message.messageType);
    else
        claim(params, &InboxModuleLayout::claimRallyMessageCB);
    reloadAsRead();
}

void InboxModuleLayout::claimRallyMessageCB(const GameJSONValue&, bool success, bool)
{
    isBusy = false;
    // Unlike the event and borrowing callbacks, a failed claim opens nothing. On success
    // `pushRallyPopup()` has already ended the action, and the call below repeats that.
    if (success)
        pushRallyPopup(message.messageType);
    actionFinished();
}

void InboxModuleLayout::pushRallyPopup(const std::string& messageType)
{
    auto data = engine::make<GenericSimpleTextPopupSceneData>();
    // The message type doubles as a text key: "rally_first_10_leader" names the body, and
    // "rally_first_10_leader_btn" the button's text.
    data->setBody(localized(messageType));
    const std::int32_t clanId = playersClanId();
    // Only the leader's message leads to the tab where a rally is started; the other types open
    // the members.
    const int tab = messageType == "rally_first_10_leader" ? kClanRallyStartTab : kClanMembersTab;
    data->setBtn1Text(messageType + "_btn");
    // Captures the two numbers by value and not the row, so the button still works after the row
    // has been rebuilt or removed. The clan is the one the player had when the popup opened.
    data->setBtn1Handler([clanId, tab](engine::Node*) {
        // The text popup goes first, so that this pop cannot close the clan popup that opens next.
        sceneStack().popPopup(true);
        goToClanPopup(clanId, tab, false);
    });
    sceneStack().pushPopup("GenericSimpleTextPopup", "generic", data);
    actionFinished();
}

} // namespace velloquin
