/*
 * Builds one inbox row from its message and decides what a tap on it does. A tap becomes a queued
 * work order, takes the lock that the rows of one controller share, and is routed by message type.
 * In the plain flows here, a read message opens its popup at once, while an unread one is first
 * claimed on the server and its reply handler opens the popup and sets message.isRead. Two flags
 * guard this: isBusy covers a claim of this row, and the controller's isActionInProgress covers
 * the whole inbox, so a path that ends an action has to release what it took.
 */
#include "Layouts/Inbox/InboxModuleLayout.h"

#include "Controllers/Inbox/InboxController.h"
#include "Controllers/Inbox/InboxHost.h"
#include "Data/Models/Game/ClosetValueTierDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/AccountInfoPopupSceneData.h"
#include "Layouts/PopupScenes/Inbox/InboxMessagePopupSceneData.h"
#include "Layouts/PopupScenes/Inbox/LevelProgressionPopupSceneData.h"
#include "Layouts/PopupScenes/Inbox/LevelUpPopupSceneData.h"
#include "Layouts/PopupScenes/Inbox/ModularPopupData.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <array>
#include <string_view>
#include <utility>

namespace velloquin {

namespace {

// Names a mode rather than a file to parse: loadLayout replaces it with kReadLayout.
constexpr const char* kDeleteLayout = "inbox_item_delete";
// The trash button posts its work under this name for a message of any kind, not just an
// allowance.
constexpr const char* kRemoveRowWork = "remove_allowance_module";

/// The row's message is the server's own, or a player's.
bool isSystemSender(std::int64_t senderId)
{
    // Zero belongs to the server too: 0 and -1 give true, 1 gives false.
    return senderId <= 0;
}

} // namespace

// The base class is initialised first, so isRead is read from the parameter before the last
// initialiser moves its contents into the member.
InboxModuleLayout::InboxModuleLayout(UserMessageDataObject message, std::string senderName)
    : PlacableLayout(message.isRead ? kReadLayout : kUnreadLayout), senderName(std::move(senderName)),
      message(std::move(message))
{}

InboxModuleLayout::~InboxModuleLayout() = default;

void InboxModuleLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    // Runs on every entry, so texts and taps are bound again and a row left in delete mode comes
    // back in normal mode.
    loadLayout(layoutName, false);
}

void InboxModuleLayout::onExit()
{
    // Departure: a row that goes while its reply is on its way never hears it: the other rows must not stay locked,
    // nor the banners held for a results screen that will not come.
    if (isBusy) {
        // Only a row with its own call outstanding may open the shared lock. Without this test, a
        // row leaving the screen would unlock the inbox while another row still waits for its
        // reply.
        isBusy = false;
        if (InboxController* controller = getInboxController())
            controller->isActionInProgress = false;
    }
    // Stands outside the test above because the hold on the banners has its own flag; it does
    // nothing when the row holds none.
    releaseHeldBanners();
    PlacableLayout::onExit();
}

/// Departure: a call of the row that the request layer gives up on, a server notice on another call taking it with
/// it or a return from the background dropping it, ends the row's wait. Its reply handler never ran, and the row kept
/// its buttons off and every other row of the inbox locked for good (the modern profile's inbox is not rebuilt on the
/// return), and the banners held. Whether the server did the claim is not known: the row stays as it is and answers
/// the next tap, which the server answers for a message claimed already without paying it twice.
void InboxModuleLayout::listenForDroppedCalls()
{
    // The handler is not told apart by call, so callDropped relies on isBusy to know whether a
    // claim was waiting.
    droppedCalls_.listen(this, [this](const std::string&) { callDropped(); });
}

void InboxModuleLayout::callDropped()
{
    if (!isBusy)
        return; // the deletion's reply, which nothing waits for
    isBusy = false;
    showResultsAfterTierData = false;
    releaseHeldBanners();
    if (auto* button = findOptional<PlacableButton>("btn_action"))
        button->setEnabled(true, false, true);
    // isBusy frees only this row; this frees the others.
    actionFinished();
}

/// Only the results screen lets the banners go, which an event's message held for it.
void InboxModuleLayout::releaseHeldBanners()
{
    // The flag is cleared as it is read, so a dropped call followed by onExit releases the banners
    // once.
    if (!std::exchange(holdsBanners, false))
        return;
    NotificationManager* banners = NotificationManager::getInstance();
    // A locked pause stays in force, though the row has given up its own hold by then.
    if (!banners->getLockPause())
        banners->setPaused(false);
}

InboxController* InboxModuleLayout::getInboxController() const
{
    // The cast also gives null for a null profileScene, so callers have to test the result.
    const auto* host = dynamic_cast<const InboxHost*>(profileScene);
    return host ? host->getInboxController() : nullptr;
}

bool InboxModuleLayout::getIsBorrowSummaryMessage() const
{
    // Keep the count equal to the number of names: a larger one would leave an empty entry, which
    // would match a message without a type.
    static constexpr std::array<std::string_view, 4> kSummaries{
        "combined_borrowed_garment", "combined_clan_borrowed_garment", "combined_facebook_borrowed_garment",
        "combined_borrow_top_looks_message"};
    return std::ranges::find(kSummaries, message.messageType) != kSummaries.end();
}

void InboxModuleLayout::loadLayout(const std::string& name, bool deleteMode)
{
    setIsDeleteModeActive(deleteMode);
    // The name kept here is the one onEnter passes back later. Loading "inbox_item_delete"
    // therefore stores "inbox_item_read", and only the mode flag tells the two apart.
    layoutName = name == kDeleteLayout ? kReadLayout : name;
    if (layoutName == kReadLayout)
        setSwipeCallbk({this, &InboxModuleLayout::swipeCallbk});
    // A row that still has children keeps them and only gets its contents and taps renewed.
    // Switching from the unread to the read look works only after removeAllChildren.
    if (getChildrenCount() == 0)
        parseLayout();

    showSender();
    setText("txt_body", message.subject, Fit::Shrink);
    onTap("btn_action", &InboxModuleLayout::btnAction);
    // btn_action stays bound in delete mode as well, where its tap leaves the mode instead of
    // opening the message.
    if (deleteMode) {
        setGlyph("btn_delete", "trash", Fit::Shrink);
        setChildVisible("btn_delete", true);
        onTap("btn_delete", &InboxModuleLayout::delteBtnAction);
    } else {
        setGlyph("btn_action", "arrow_right", Fit::Shrink);
        setVisibleAndEnabled("btn_delete", false);
    }
}

void InboxModuleLayout::showSender()
{
    const std::int64_t senderId = StringUtil::convert<std::int64_t>(message.fromId);
    std::optional<UserProfileDataObject> sender = copyModel<UserProfileDataObject>(senderId);

    // Only borrow summaries carry the mark. Unread wins over updated: an unread one shows txt_new
    // even if isUpdated is set, a read and updated one shows txt_update, and a read one without an
    // update shows neither.
    if (getIsBorrowSummaryMessage() && (!message.isRead || message.isUpdated)) {
        setChildVisible("alert", true);
        const bool unread = !message.isRead;
        setGlyph(unread ? "alert.txt_new" : "alert.txt_update", "new", Fit::Shrink);
        setChildVisible(unread ? "alert.txt_update" : "alert.txt_new", false);
        setChildVisible(unread ? "alert.txt_new" : "alert.txt_update", true);
    } else {
        setChildVisible("alert", false);
    }

    // Without a profile for the sender the subject serves as title, and so appears in both the
    // title and the body.
    setText("txt_title", sender ? sender->userName : message.subject, Fit::Shrink);
    // System senders use the downloaded icon and players the profile picture below, so one row
    // never fills both.
    if (sender && StringUtil::isPresent(sender->userPhoto) && isSystemSender(senderId)) {
        if (auto* icon = findOptional<DynamicButton>("icn")) {
            icon->setURLAndVersion(sender->userPhoto, sender->userPhotoVersion, false);
            icon->startDownload();
            if (layoutName == kReadLayout)
                icon->applyGreyShader();
        }
    }
    engine::Node* pictureSlot = findOptional("profile_img");
    if (sender && !isSystemSender(senderId) && pictureSlot) {
        // loadLayout can run again over the same widgets, for instance on a second onEnter;
        // without emptying the slot a second picture would be stacked on the first.
        pictureSlot->removeAllChildren();
        auto* picture = createLayout<ProfilePicLayout>(static_cast<std::int32_t>(senderId), pictureSlot,
                                                       ProfilePicLayout::LevelSize::Normal, "profile_pic", 0);
        pictureSlot->addChild(picture);
        picture->hideLevel();
    } else {
        setChildVisible("profile_img", false);
    }
}

// Taps

void InboxModuleLayout::btnAction(engine::Node* sender)
{
    if (isBusy)
        return;
    pressedButton = dynamic_cast<PlacableButton*>(sender);
    // The pressed button is remembered for the work order, which gets no sender of its own.
    postWork(this, "InboxModuleLayout::btnActionWorkOrder", &InboxModuleLayout::btnActionWorkOrder);
}

void InboxModuleLayout::btnActionWorkOrder()
{
    InboxController* controller = getInboxController();
    // The shared lock is tested when the work runs, not at the tap. If two rows were tapped in
    // turn, the first work order takes the lock and the second ends here.
    if (!controller || controller->isActionInProgress)
        return;
    controller->isActionInProgress = true;

    if (isDeleteModeActive) {
        // The row must be empty before loadLayout, or the delete mode's widgets would be kept.
        removeAllChildren();
        controller->isActionInProgress = false;
        loadLayout(kReadLayout, false);
        pressedButton = nullptr;
        return;
    }
    // A true result uses up the tap: the lock is given back and the message stays closed.
    if (controller->resetReadLayouts()) {
        controller->isActionInProgress = false;
        return;
    }
    const ActionParams params{{"user_message_id", message.id}};
    // A message that brings its own layout skips the routing by type; processGenericLayoutMessage
    // picks out the allowance again.
    if (!message.layout.Empty())
        processGenericLayoutMessage(params);
    else
        dispatch(params);
    // Handlers may have emptied the row through reloadAsRead, so the pointer could name a button
    // that is gone.
    pressedButton = nullptr;
}

void InboxModuleLayout::dispatch(const ActionParams& params)
{
    const std::string& type = message.messageType;
    if (type == "rally_first_10_leader" || type == "rally_first_10_member" || type == "rally_eligible_leader") {
        processRallyMessage(params);
    } else if (type == "event" || type == "borrow_top_look") {
        processEventMessage(params);
    } else if (getIsBorrowSummaryMessage()) {
        processBorrowActivityMessage(params);
    } else if (type == "match_me_quiz_clan") {
        processSendMembersMessage(params);
    } else if (type == "allowance" || (type.empty() && message.id == -1)) {
        // A message without a type counts as an allowance only with id -1; any other id falls
        // through to processMessage.
        processAllowanceMessage(params);
    } else if (type == "unlock_tier") {
        processUnlockTierMessage(params);
    } else if (type == "account_reminder") {
        if (message.isRead)
            pushAccoutInfoPopup();
        else
            claim(params, &InboxModuleLayout::claimAccountReminderCB);
        // The row takes its read look as soon as the claim is sent, but message.isRead stays false
        // until the reply handler sets it.
        reloadAsRead();
    } else if (type == "social_links_popup") {
        if (message.isRead)
            pushSocialLinkPopup();
        else
            claim(params, &InboxModuleLayout::claimSocialLinkCB);
        reloadAsRead();
    } else if (type == "borrowed_garment") {
        processBorrowMessage(params);
    } else if (type == "closet_level" || type == "closet_level_v2") {
        // The two types differ only once read: "closet_level" opens the level-up popup and
        // "closet_level_v2" the progression. For an unread one claimClosetCB chooses by the user's
        // data instead.
        if (!message.isRead)
            claim(params, &InboxModuleLayout::claimClosetCB);
        else if (type == "closet_level")
            pushLevelUpPopup();
        else
            pushLevelProgressionPopup();
        reloadAsRead();
    } else if (type == "demote_clan_leader") {
        askAboutClanLeadership();
    } else {
        // "cms_message", "best_look", "demote_clan_leader_warning" and every kind this game does not know.
        processMessage(params);
    }
}

void InboxModuleLayout::reloadAsRead()
{
    removeAllChildren();
    loadLayout(kReadLayout, false);
}

void InboxModuleLayout::claim(const ActionParams& params,
                              void (InboxModuleLayout::*reply)(const GameJSONValue&, bool, bool), bool readOnly)
{
    // Set before the call goes out, because callDropped ignores a drop while this is false. Each
    // reply handler passed in has to clear it.
    isBusy = true;
    ActionParams sent = params;
    if (readOnly)
        sent.set({"read_only", "true"});
    listenForDroppedCalls();
    callServer(this, "ClaimUserMessage", sent, reply);
}

void InboxModuleLayout::claimBookkeeping(const GameJSONValue& data)
{
    // Callers run this only after a successful claim, so a failed one leaves the unread count as
    // it was.
    lowerUnreadCount();
    if (data.HasMember("clan_closet_increase_amount"))
        hud().updateClanClosetValueBy(data["clan_closet_increase_amount"].GetInt());
}

void InboxModuleLayout::lowerUnreadCount()
{
    // The comparison sees the count before the decrement: going from 3 to 2 returns here, going
    // from 1 to 0 clears the menu and tab alerts. The count is shared by all rows.
    if (InboxController::unreadMsgCount-- != 1)
        return;
    hud().setAlert(kMenuInbox, false);
    if (auto* host = dynamic_cast<InboxHost*>(profileScene))
        host->clearInboxTabAlert();
}

void InboxModuleLayout::actionFinished()
{
    // Frees the shared lock only, not isBusy. Calling it twice is harmless, which happens when a
    // reply handler opens a popup that has already called it.
    if (InboxController* controller = getInboxController())
        controller->isActionInProgress = false;
}

// Plain messages

void InboxModuleLayout::processMessage(const ActionParams& params)
{
    if (message.isRead) {
        pushMessagePopup();
    } else {
        // Logged on the first opening only, since a read message takes the branch above.
        if (message.messageType == "demote_clan_leader_warning")
            Pixlog::logAction("Event", {{"status", "leadwarning_open"}});
        claim(params, &InboxModuleLayout::claimMessageCB);
    }
    reloadAsRead();
}

void InboxModuleLayout::processGenericLayoutMessage(const ActionParams& params)
{
    if (message.messageType == "allowance") {
        processAllowanceMessage(params);
        return;
    }
    if (message.isRead)
        pushMessagePopup();
    else
        claim(params, &InboxModuleLayout::claimMessageCB);
    reloadAsRead();
}

void InboxModuleLayout::claimMessageCB(const GameJSONValue& data, bool success, bool)
{
    isBusy = false;
    if (!success) {
        // The row already wears its read look, so a failure asks the controller to reload. No
        // popup opens, the unread count stays and message.isRead remains false.
        if (InboxController* controller = getInboxController())
            controller->reloadScene();
        return;
    }
    claimBookkeeping(data);
    pushMessagePopup();
    message.isRead = true;
    actionFinished();
}

void InboxModuleLayout::pushMessagePopup()
{
    // The message's own layout decides the popup: with one, only that layout is handed over, and
    // the title, link button and upsell below do not apply.
    if (!message.layout.Empty()) {
        auto data = engine::make<ModularPopupData>();
        data->layoutData = message.layout;
        sceneStack().pushPopup("ModularPopup", "generic", data, kReplacePrevious);
    } else {
        auto data = engine::make<InboxMessagePopupSceneData>();
        data->title = localized("inbox_message_popup_title");
        data->senderName = senderName;
        data->message = message;
        if (inboxMessageHasLink(message))
            data->setupButtonByIndex(1, message.linkText, {}, {.showWithoutHandler = true});
        if (videoUpsell)
            data->closeDelegate = [](engine::Node* sender) { callFreeDiamondOnClose(sender); };
        if (!DeviceInfo::isDevicePhone())
            data->setPopupSize(GenericPopupSceneData::PopupHeight::Medium);
        sceneStack().pushPopup("InboxMessagePopup", "generic", data, kReplacePrevious);
    }
    actionFinished();
}

// Simple kinds

void InboxModuleLayout::pushAccoutInfoPopup()
{
    sceneStack().pushPopup("AccountInfoPopup", "generic", engine::make<AccountInfoPopupSceneData>());
    actionFinished();
}

void InboxModuleLayout::pushSocialLinkPopup()
{
    sceneStack().pushPopup("SocialLinkPopup", "social");
    actionFinished();
}

void InboxModuleLayout::pushLevelUpPopup()
{
    auto data = engine::make<LevelUpPopupSceneData>();
    data->closetLevel = message.closetValueTierId;
    sceneStack().pushPopup("LevelUpPopupScene", "level", data);
    actionFinished();
}

void InboxModuleLayout::pushLevelProgressionPopup()
{
    auto data = engine::make<LevelProgressionPopupSceneData>();
    // With a tier id of zero or less, or a tier that is not found, gotoLevel keeps its default and
    // the popup still opens.
    if (message.closetValueTierId > 0) {
        if (const auto tier = readModel<ClosetValueTierDataObject>(message.closetValueTierId))
            data->gotoLevel = tier->closetLevel;
    }
    sceneStack().pushPopup("LevelProgressionPopup", "generic", data);
    actionFinished();
}

void InboxModuleLayout::claimAccountReminderCB(const GameJSONValue& data, bool success, bool)
{
    isBusy = false;
    // Unlike claimMessageCB, a failed claim still opens the popup and marks the message read here;
    // only the unread count and the clan's closet value are left alone.
    if (success)
        claimBookkeeping(data);
    pushAccoutInfoPopup();
    message.isRead = true;
    actionFinished();
}

void InboxModuleLayout::claimSocialLinkCB(const GameJSONValue& data, bool success, bool)
{
    isBusy = false;
    // Treats failure as claimAccountReminderCB does: bookkeeping is skipped, the popup opens
    // anyway.
    if (success)
        claimBookkeeping(data);
    pushSocialLinkPopup();
    message.isRead = true;
    actionFinished();
}

void InboxModuleLayout::claimClosetCB(const GameJSONValue& data, bool success, bool)
{
    isBusy = false;
    if (success)
        claimBookkeeping(data);
    const auto user = copyModel<UserDataObject>(HudTopLayout::getCachedUserID());
    // A user missing from the cache gets the level-up popup, the same as one without
    // levelUpRewards.
    if (user && user->levelUpRewards)
        pushLevelProgressionPopup();
    else
        pushLevelUpPopup();
    message.isRead = true;
    actionFinished();
}

// Deletion

void InboxModuleLayout::delteBtnAction(engine::Node*)
{
    if (isBusy)
        return;
    postWork(this, kRemoveRowWork, &InboxModuleLayout::deleteUserMessageAndRemove);
}

void InboxModuleLayout::deleteUserMessageAndRemove()
{
    actionFinished();
    // Sent without setting isBusy, since the reply handler is empty: the row goes at once,
    // whatever the server answers. It has to precede the removal, while the row is still in place.
    callServer(this, "DeleteUserMessage", {{"user_message_id", message.id}}, &InboxModuleLayout::deleteUserMessageCB);
    removeModuleFromParentScrollview();
}

void InboxModuleLayout::removeModuleFromParentScrollview()
{
    const engine::Ref<InboxModuleLayout> keepAlive(this); // the list lets go of the row
    InboxController* controller = getInboxController();
    if (!controller)
        return;
    controller->resetMessageRowIndexes(scrollViewRow);
    // The delegate is optional; it gets the id before the cell is removed.
    if (messageDeletedDelegate)
        messageDeletedDelegate(message.id);
    controller->isActionInProgress = false;
    // Comes last because it makes the list drop the row; the lock is already free and nothing
    // after it needs the row's members.
    if (PlacableScrollView* list = controller->getScrollView())
        list->removeCell(scrollViewRow);
}

} // namespace velloquin
