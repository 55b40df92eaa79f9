#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Inbox/UserMessageDataObject.h"
#include "Network/DroppedCalls.h"
#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <map>
#include <string>

namespace velloquin {

class ActionParams;
class InboxController;
class LevelOne;

/// One row of the inbox or of the friend activity: who sent the message, its subject, a mark for new and updated
/// mail, and the button that opens or claims it. What a tap does depends on the kind of message; a read row can be
/// swiped into a delete mode whose trash button removes it.
class InboxModuleLayout : public PlacableLayout {
public:
    static constexpr const char* kUnreadLayout = "inbox_item";
    static constexpr const char* kReadLayout = "inbox_item_read";

    InboxModuleLayout(UserMessageDataObject message, std::string senderName);
    ~InboxModuleLayout() override;

    void onEnter() override;
    void onExit() override;
    std::string getObjectType() const override { return "InboxModuleLayout"; }
    std::int64_t getObjectDataId() const override { return static_cast<std::int32_t>(message.id); }
    std::string getObjectDataType() const override { return message.subject; }

    bool getIsDeleteModeActive() const { return isDeleteModeActive; }
    void setIsDeleteModeActive(bool active) { isDeleteModeActive = active; }
    int getScrollViewRow() const { return scrollViewRow; }
    void setScrollViewRow(int row) { scrollViewRow = row; }
    LevelOne* getProfileScene() const { return profileScene; }
    void setProfileScene(LevelOne* scene) { profileScene = scene; }
    void setMessageDeletedDelegate(FastDelegate1<std::int64_t> delegate) { messageDeletedDelegate = delegate; }
    void setUserMessageResponse(const GameJSONValue& response) { userMessageResponse = response; }
    const UserMessageDataObject& getMessage() const { return message; }

    /// Builds the widgets for that layout and mode. The caller empties the row first.
    void loadLayout(const std::string& name, bool deleteMode);

    std::int64_t getMessageId() const { return message.id; }
    /// Null when the host shows no inbox.
    InboxController* getInboxController() const;
    /// One of the lender's daily mails.
    bool getIsBorrowSummaryMessage() const;

    /// Friend activity: the look ids of the message's content, with the player's garment borrowed for each.
    std::map<std::int64_t, int> outfitGarmentIds;
    /// Friend activity: the borrower's look, and the player's garment in it.
    /// Departure: the look id is kept whole. Look ids are 64-bit, and an int cut an id past 2^31 to another number,
    /// so that the borrow message's page opened no look, or another player's.
    std::int64_t borrowOutfitId = -1;
    int borrowGarmentId = -1;

private:
    void btnAction(engine::Node* sender);
    void delteBtnAction(engine::Node* sender);
    void btnActionWorkOrder();
    void dispatch(const ActionParams& params);
    void swipeCallbk(float, SwipeDirection) {}

    void showSender();
    void reloadAsRead();
    void claim(const ActionParams& params, void (InboxModuleLayout::*reply)(const GameJSONValue&, bool, bool),
               bool readOnly = false);
    void claimBookkeeping(const GameJSONValue& data);
    void lowerUnreadCount();
    void actionFinished();
    void listenForDroppedCalls();
    void callDropped();
    void releaseHeldBanners();

    void processMessage(const ActionParams& params);
    void processGenericLayoutMessage(const ActionParams& params);
    void claimMessageCB(const GameJSONValue& data, bool success, bool handled);
    void pushMessagePopup();

    void pushAccoutInfoPopup();
    void pushSocialLinkPopup();
    void pushLevelUpPopup();
    void pushLevelProgressionPopup();
    void claimAccountReminderCB(const GameJSONValue& data, bool success, bool handled);
    void claimSocialLinkCB(const GameJSONValue& data, bool success, bool handled);
    void claimClosetCB(const GameJSONValue& data, bool success, bool handled);

    void deleteUserMessageAndRemove();
    void deleteUserMessageCB(const GameJSONValue&, bool, bool) {}
    void removeModuleFromParentScrollview();

    // The ticket allowance.
    void processAllowanceMessage(const ActionParams& params);
    void claimAllowance(const ActionParams& params);
    void claimAllowanceCB(const GameJSONValue& data, bool success, bool handled);
    void ticketWarningPopupOk(engine::Node* sender);
    void ticketWarningPopupNo(engine::Node* sender);
    void setTicketsMaxedInfo();
    void showZeroTicketAnimation();
    /// Needs nothing of the row, which has left the list by the time the popup closes.
    static void callFreeDiamondOnClose(engine::Node* sender);

    // Events and tiers.
    void processEventMessage(const ActionParams& params);
    void pushEventPopup(int eventId, bool flag, int popupIndex);
    void claimEventMessageCB(const GameJSONValue& data, bool success, bool handled);
    void processUnlockTierMessage(const ActionParams& params);
    void unlockTierCB(const GameJSONValue& data, bool success, bool handled);
    void receivedTierDataCB(const GameJSONValue& data, bool success, bool handled);

    // Borrowing.
    void processBorrowMessage(const ActionParams& params);
    void pushBorrowPopup(int eventId, bool afterClaim);
    void claimBorrowMessageCB(const GameJSONValue& data, bool success, bool handled);
    void processBorrowActivityMessage(const ActionParams& params);
    void pushBorrowActivityMail(bool lookUpTickets);
    void claimBorrowActivityMessageCB(const GameJSONValue& data, bool success, bool handled);

    // Clans and the runway rally.
    void processSendMembersMessage(const ActionParams& params);
    void pushSendMembersPopup();
    void claimSendMembersCB(const GameJSONValue& data, bool success, bool handled);
    void askAboutClanLeadership();
    void acceptBeingClanLeader(engine::Node* sender);
    void rejectBeingClanLeader(engine::Node* sender);
    void answerClanLeadership(const std::string& operation);
    void clanAction(const ActionParams& params);
    void clanActionCB(const GameJSONValue& data, bool success, bool handled);
    void processRallyMessage(const ActionParams& params);
    void pushRallyPopup(const std::string& messageType);
    void claimRallyMessageCB(const GameJSONValue& data, bool success, bool handled);

    bool isDeleteModeActive = false;
    int scrollViewRow = -1;
    LevelOne* profileScene = nullptr;
    PlacableButton* pressedButton = nullptr;
    std::string senderName;
    UserMessageDataObject message;
    GameJSONValue userMessageResponse;
    FastDelegate1<std::int64_t> messageDeletedDelegate;
    /// A server call of this row is outstanding; its buttons do nothing meanwhile.
    bool isBusy = false;
    bool showResultsAfterTierData = false;
    bool ticketsMaxed = false;
    int tickets = 0;
    int ticketCap = 75;
    bool videoUpsell = false;
    /// An event's message paused the in-game banners for its results screen, which has not opened yet: the screen
    /// lets them go when it closes, and the row must when it does not come.
    bool holdsBanners = false;
    /// The calls of this row that the request layer gives up on without an answer.
    DroppedCalls droppedCalls_;
};

} // namespace velloquin
