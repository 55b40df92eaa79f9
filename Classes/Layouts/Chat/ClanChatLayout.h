#pragma once

#include "Chat/ChatMessage.h"
#include "Layouts/Chat/ChatRowHeights.h"
#include "Network/DroppedCalls.h"
#include "UI/Layout/PlacableLayout.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velloquin {

class ChatLookLayout;
class GameJSONValue;
class PlacableButton;
class PlacableScrollView;
class ScrollCell;
class TabbedLayout;
class TextEditBox;

/// The clan's chat room as the player sees it: the messages grouped by sender, the pinned notice of a running clan
/// boost, the text box with its counter, and the new-message button for messages that arrive while the player reads
/// older ones. The chat tabs of the clan scene and the clan popup and the chat popup embed it: they call `initialize`,
/// `checkToAddPricingAlert` and `loadChat`, and hand it the room's live messages (`addLiveMessage`, which spreads a
/// busy tick's messages over the frames until the next tick). It never talks to the chat server itself: `loadChat`
/// checks the player's clan with the game server, has the chat client join its room, and replays what the client has
/// buffered. Rows are built for the cells in view only, and built again from their message's JSON when they come back;
/// look rows, the heaviest, are kept for reuse. Every message row is placed by its measured size and built only once it
/// is to be drawn, so that the rows of a busy tick that scroll away at once are never built.
class ClanChatLayout : public PlacableLayout {
public:
    /// What a message row is, kept as its cell's tag.
    enum ChatMessageType : int {
        kGroupText = 1,     ///< a row of words that opens a sender's group
        kShortText = 2,     ///< a further row of words in the group
        kLook = 3,          ///< a shared look
        kImage = 4,         ///< a shared picture
        kAdviceRequest = 5, ///< a request for style advice
        kAdviceAnswer = 6,  ///< an answer to one, which always opens a group
        kSaleNotice = 7,    ///< the red notice under a purchase notice
        kBroadcast = 8,     ///< the game's notice to the clan
    };

    ClanChatLayout(engine::Node* parent, TabbedLayout* tabs);
    ~ClanChatLayout() override;

    std::string getObjectType() const override { return "ClanChatLayout"; }
    void update(float dt) override;
    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;
    void updateTweenAction(float value, const std::string& key) override;

    void initialize();
    /// Loads the history, once for each opening.
    void loadChat();
    /// Forgets the shown messages and reports the room closed.
    void unloadChat();
    /// One message of the room: buffered before the list exists, shown once it does.
    void addMessage(std::int64_t senderId, const char* senderName, const char* json);
    /// A message that the room has just passed on, as the chat tick hands it to the screen: shown at once while the
    /// frame has shown fewer than its share of them, and otherwise in a frame to come, in the order they came.
    void addLiveMessage(std::int64_t senderId, const char* senderName, const char* json);
    /// The live messages that wait for a frame to show them.
    std::size_t getWaitingMessageCount() const { return waitingMessages.size(); }
    /// Adds the pinned notice while a clan boost's sale runs.
    void checkToAddPricingAlert();
    void popupRegainedFocus() {}
    void onApplicationWillEnterForeground() {}

    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);

    void onSendBtnPressed(engine::Node* sender = nullptr);
    void newlineHandler();
    void shouldTextChanged(int length);
    void returnCallback() {}
    void activeNewMsg(engine::Node* sender = nullptr);

    std::int32_t getUserIDFromMessage(const ChatMessage& message) const { return message.senderUserId; }

    /// The list of messages; null before `initialize`.
    PlacableScrollView* getList() const { return messageList; }

    virtual std::string getYouSuffix() const { return youSuffix; }
    virtual void setYouSuffix(std::string suffix) { youSuffix = std::move(suffix); }
    virtual std::int64_t getPricingAlertEndTime() const { return pricingAlertEndTime; }
    virtual void setPricingAlertEndTime(std::int64_t time) { pricingAlertEndTime = time; }
    virtual std::int64_t getPricingAlertCounter() const { return pricingAlertCounter; }
    virtual void setPricingAlertCounter(std::int64_t counter) { pricingAlertCounter = counter; }
    virtual std::int64_t getCountDownTime() const { return countDownTime; }
    virtual void setCountDownTime(std::int64_t time) { countDownTime = time; }
    virtual int getClearDataStartRow() const { return clearDataStartRow; }
    virtual void setClearDataStartRow(int row) { clearDataStartRow = row; }
    virtual bool getSaleActive() const { return saleActive; }
    virtual void setSaleActive(bool active) { saleActive = active; }
    virtual bool getRequestRunning() const { return requestRunning; }
    virtual void setRequestRunning(bool running) { requestRunning = running; }
    virtual FastDelegate1<engine::Node*> getRequestFinishedCallback() const { return requestFinishedCallback; }
    virtual void setRequestFinishedCallback(FastDelegate1<engine::Node*> callback)
    {
        requestFinishedCallback = std::move(callback);
    }

private:
    /// Who a row is by: the player's own rows are on the right.
    struct Author {
        std::int64_t senderId = 0;
        bool own = false;
    };

    void refreshUserInboxCallback(const GameJSONValue& data, bool success, bool handled);
    void clanGetInfoCallback(const GameJSONValue& data, bool success, bool handled);
    void hearDroppedRequests();
    /// The popup that shows the view has been closed, and may still be sliding out; false in a scene.
    bool hostClosed();
    void showTryAgainLater();
    void showRedirect();
    void closeAllPopups(engine::Node* sender);
    void redirectToClan(engine::Node* sender);
    /// Shows the messages that waited for the history, which will not come.
    void endHistoryLoading();
    /// Shows the live messages that wait, as many as this frame's share allows.
    void showWaitingMessages();
    /// Starts the count of the live messages shown in this frame, once a frame.
    void countThisFrame();
    void replayBuffer();
    void scrollToEnd();

    Author authorOf(const ChatMessage& message, std::int64_t senderId, const char* senderName) const;
    bool startsGroup(const ChatMessage& message, std::int64_t senderId, const char* senderName) const;
    /// The rows of one message, in order, each with its kind; spacers and the sale notice carry none.
    void appendRows(const ChatMessage& message, const Author& author, bool newGroup, const std::string& json);
    /// The cell of a row of that kind and size, left empty until it is to be drawn.
    void appendPlaceholder(int kind, engine::Size size, const std::string& json);
    /// The layout of the row of words that shows a message.
    std::string textRowLayout(const ChatMessage& message, const Author& author, bool newGroup) const;
    /// Builds the row of a cell that has none, from its message.
    void buildCellRow(ScrollCell* cell);
    /// Builds the rows of the cells in view that are still empty.
    void buildRowsInView();
    /// The gap that opens a sender's group.
    void appendSpacer();
    /// Empties the rows from that one on that lie out of view, as if they had been scrolled away.
    void unloadRowsOutOfView(int firstRow);
    engine::Ref<PlacableLayout> buildRow(int kind, const ChatMessage& message, const Author& author);
    engine::Ref<PlacableLayout> buildTextRow(const ChatMessage& message, const Author& author, bool newGroup);
    /// The words of the notice under a purchase; none without the game data.
    std::optional<std::string> saleNoticeText() const;
    engine::Ref<PlacableLayout> buildSaleNotice(bool own, const std::optional<std::string>& text);
    /// The size of the notice under a purchase, as it is built.
    engine::Size saleNoticeSize(bool own);
    engine::Ref<ChatLookLayout> takeLookRow(const ChatMessage& message, bool own);
    void refreshAdviceCard(std::int32_t adviceId);
    void dropSurviveMarks();

    void addPricingAlert();
    void checkAndUpdateOrRemovePricingAlert();

    void createTextBox();
    void removeTextBox();
    bool isChatOnScreen() const;
    int characterLimit() const;
    void showCharactersLeft(int left);

    std::string youSuffix;
    std::int64_t pricingAlertEndTime = -1;
    std::int64_t pricingAlertCounter = 0;
    std::int64_t countDownTime = 0;
    int clearDataStartRow = 1;
    bool saleActive = false;
    TabbedLayout* tabbedLayout;
    engine::Node* parentNode;
    engine::Ref<PlacableLayout> chatLayout;
    engine::Ref<PlacableLayout> pricingAlertRow;
    bool replaying = false;
    std::int64_t clanId = 0;
    PlacableScrollView* messageList = nullptr;
    std::vector<MessageData> pendingMessages;
    engine::Ref<TextEditBox> textBox;
    std::map<int, std::string> rowJson;
    std::map<bool, std::list<engine::Ref<ChatLookLayout>>> lookRowPool;
    int shownCount = 0;
    std::int64_t lastSenderId = 0;
    std::string lastSenderName;
    std::int64_t lastMessageTime = 0;
    std::int64_t lastTimestampUpdate = 0;
    float listY = 0;
    bool textBoxRemoved = false;
    std::string savedText;
    bool unloaded = true;
    bool adviceEnabled = false;
    PlacableButton* newMessageButton = nullptr;
    bool requestRunning = false;
    FastDelegate1<engine::Node*> requestFinishedCallback;
    /// From `loadChat` until the history is replayed: live messages wait, since the client's buffer, which the replay
    /// shows, holds them too. Shown at once, they would be shown twice, and the oldest of the history never.
    bool historyLoading = false;
    /// Hears of the requests of the loading that a notice on another call drops.
    DroppedCalls droppedRequests_;
    /// The row index of each advice request card, by its advice id.
    std::map<std::int32_t, int> adviceCardRows;
    /// The size of the gap before a sender's group, once its layout has been read.
    std::optional<engine::Size> spacerSize;
    /// The rows' sizes, measured without the rows.
    ChatRowHeights rowHeights;
    /// The size of the notice under a purchase, by whether it is the player's own and by its words.
    std::map<std::pair<bool, std::optional<std::string>>, engine::Size> saleNoticeSizes;
    /// A message is being appended: the cells that come into view meanwhile are built when they are drawn, since
    /// the next message of the same tick may scroll them away again.
    bool appending = false;
    /// Live messages beyond a frame's share, oldest first, and how many of them each frame shows.
    std::deque<MessageData> waitingMessages;
    std::size_t waitingShare = 0;
    /// The frame whose live messages `shownThisFrame` counts.
    std::uint64_t countedFrame = 0;
    std::size_t shownThisFrame = 0;
};

} // namespace velloquin
