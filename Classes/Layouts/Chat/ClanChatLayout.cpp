#include "Layouts/Chat/ClanChatLayout.h"

#include "Chat/ChatClient.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Director.h"
#include "Layouts/Chat/ChatAdviceShareLayout.h"
#include "Layouts/Chat/ChatBroadcastLayout.h"
#include "Layouts/Chat/ChatImgLayout.h"
#include "Layouts/Chat/ChatLookLayout.h"
#include "Layouts/Chat/ChatMessageLayout.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PushedScenes/Clans/ClanScene.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionManager.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/TextEditBox.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <set>

namespace velloquin {

namespace {

constexpr const char* kLatestTimestampKey = "Chat_LatestMessageTimestamp";
constexpr const char* kOwnSuffix = "you";
constexpr const char* kOthersSuffix = "them";
/// Two messages of one sender further apart than this start a new group.
constexpr std::int64_t kGroupGapSeconds = 299;
/// The time labels are written again at most once a minute.
constexpr std::int64_t kTimestampRefreshSeconds = 59;
/// The boost's countdown is written every so many frames.
constexpr std::int64_t kCountdownFrames = 20;
/// While the first poll is pending, the countdown holds back by as many frames.
constexpr std::int64_t kCountdownHoldFrames = 3;
/// Where a look row waits, out of sight, while the pool keeps it.
constexpr engine::Vec2 kPooledRowPosition{-500, 5000};
/// The red of the line under a purchase notice.
constexpr engine::Color4 kSaleNoticeColour{226, 55, 67, 255};
/// Text entries are sized for a stage half as wide as this one, whose body text is half as high.
constexpr float kEntryFontScale = 2;
constexpr float kEntryFontSize = 32;
constexpr int kTextBoxTag = 77120;
constexpr const char* kPixelItem = "chat_popup_events";
constexpr int kOverTheParent = 100;
/// Between the footer and the new-message button, in points.
constexpr float kNewMessageGap = 16;
/// A frame shows at most so many of the live messages that it is handed at once; the rest wait for the frames after.
constexpr std::size_t kLiveMessagesAFrame = 10;
/// The frames from one chat tick to the next (a tick every 1/15 s): what waits is shown within them.
constexpr std::size_t kFramesOfATick = 4;

std::int32_t playerId()
{
    return HudTopLayout::getCachedUserID();
}

ChatClient& chat()
{
    return *ChatClient::getInstance();
}

void sendRoomPixel(const char* eventType)
{
    Pixlog::logEvent(kPixelItem, {{"event_type", eventType},
                                  {"unread_messages_count", std::to_string(chat().getUnreadMessagesCount())}});
}

} // namespace

ClanChatLayout::ClanChatLayout(engine::Node* parent, TabbedLayout* tabs) : tabbedLayout(tabs), parentNode(parent) {}

ClanChatLayout::~ClanChatLayout()
{
    // The pixel of the room's closing is sent however the view goes.
    unloaded = false;
    unloadChat();
    removeTextBox();
    if (chatLayout)
        chatLayout->removeFromParent();
    pricingAlertRow = nullptr;
    for (auto& [own, rows] : lookRowPool) {
        for (const engine::Ref<ChatLookLayout>& row : rows)
            row->keepAliveOnExit = false;
        rows.clear();
    }
    unscheduleUpdate();
    sendRoomPixel("chat_popup_closed");
    // The badges go with the count. Messages that came while the room was open count as unread, and the badges
    // showed them; kept after the view has gone, they would go on telling of messages that the player has read
    // until the next one came.
    chat().clearUnreadMessages();
}

// Building

void ClanChatLayout::initialize()
{
    const engine::Size size = parentNode ? parentNode->getContentSize() : engine::director().getVisibleSize();
    chatLayout = engine::make<PlacableLayout>("chat");
    chatLayout->parseIfEmpty();
    // Over whatever else the parent shows, such as the rows of the clan scene's list that the chat tab replaces.
    if (parentNode)
        parentNode->addChild(chatLayout, kOverTheParent);
    // Placed widgets hang from their top left corner.
    chatLayout->setContentSize(size);
    if (engine::Node* background = chatLayout->findOptional("bg_chat")) {
        background->setContentSize(size);
        background->setPosition(0, size.height);
    }
    engine::Node* container = chatLayout->findOptional("container");
    if (container) {
        container->setContentSize(size);
        container->setPosition(0, size.height);
    }

    const float footerHeight = chatLayout->getChildSize("footer.bg").height;
    if (engine::Node* footer = chatLayout->findOptional("footer"))
        footer->setPosition(footer->getPositionX(), footerHeight);
    // The list stands on the footer and reaches to the top.
    messageList = PlacableScrollView::create("content", {size.width, size.height - footerHeight});
    messageList->setPosition(0, footerHeight);
    if (container)
        container->addChild(messageList, -1);
    else
        chatLayout->addChild(messageList);
    messageList->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    listY = messageList->getPositionY();
    messageList->loadCellDelegate = {this, &ClanChatLayout::loadCell};
    messageList->unloadCellDelegate = {this, &ClanChatLayout::unloadCell};

    if (const auto user = readModel<UserDataObject>(playerId()))
        clanId = user->clanId;
    if (const auto game = readModel<GameDataObject>())
        adviceEnabled = game->adviceEnabled;

    newMessageButton = chatLayout->findOptional<PlacableButton>("alert");
    if (newMessageButton) {
        newMessageButton->setPosition(newMessageButton->getPositionX(),
                                      footerHeight + kNewMessageGap + newMessageButton->getContentSize().height);
        chatLayout->setVisibleAndEnabled("alert", false);
        chatLayout->setChildSwallowsTouches("alert", true);
        chatLayout->onTap("alert", TapHandler(this, &ClanChatLayout::activeNewMsg));
        chatLayout->setText("alert",
                            StringUtil::format(localized("txt_chat_new_msg"), HudTopLayout::getFontSymbol("speech")));
    }
    chatLayout->setText("txt_type", "");
    chatLayout->setChildVisible("scroller", false);

    setPrefsLong(kLatestTimestampKey, static_cast<std::int32_t>(chat().getLatestMessageTimestamp()));
    youSuffix = kOwnSuffix;
    if (!textBox)
        createTextBox();
    if (parentNode)
        parentNode->addChild(this);
    scheduleUpdate();
}

// Loading the history

void ClanChatLayout::loadChat()
{
    if (!unloaded)
        return;
    unloaded = false;
    historyLoading = true;
    chat().forgetShownMessages();
    hearDroppedRequests();
    callServer(this, "GetUserInbox", {}, &ClanChatLayout::refreshUserInboxCallback);
    dropSurviveMarks();
    // What waited is in the chat client's buffer too, which the history's replay shows.
    waitingMessages.clear();
    if (messageList) {
        messageList->clearData(clearDataStartRow);
        std::erase_if(rowJson, [this](const auto& row) { return row.first >= clearDataStartRow; });
        std::erase_if(adviceCardRows, [this](const auto& card) { return card.second >= clearDataStartRow; });
    }
    shownCount = 0;
    // The rows of the last opening are gone, and with them the group they ended.
    lastSenderId = 0;
    lastSenderName.clear();
    lastMessageTime = 0;
}

/// A server notice on another call drops the loading's requests too, and no return follows: each ends there as a failed
/// one, where the view held every message back behind a history that never came, and the back step waited for good.
void ClanChatLayout::hearDroppedRequests()
{
    droppedRequests_.listen(this, [this](const DroppedCall& call) {
        if (call.cause != DropCause::Notice)
            return;
        if (call.action == "GetUserInbox" && historyLoading && !requestRunning)
            refreshUserInboxCallback(GameJSONValue(), false, false);
        else if (call.action == "Clan" && requestRunning)
            clanGetInfoCallback(GameJSONValue(), false, false);
    });
}

void ClanChatLayout::refreshUserInboxCallback(const GameJSONValue&, bool success, bool)
{
    if (!success) {
        endHistoryLoading();
        return;
    }
    if (messageList)
        messageList->setPositionY(listY);
    if (!chat().isConnected()) {
        chat().start();
        // The view's rule shows the dialog whenever the chat is not connected at this reply, whatever the start does.
        // But the start may open the chat at once, or have its connection on the way, whose login then joins the room
        // and brings its history: the player saw that the chat was resting over a chat that was back, and a view that
        // never asked for its room. The chat rests only when the start could open nothing.
        if (!chat().isConnected() && !chat().isConnecting()) {
            endHistoryLoading();
            // Departure: a chat in a popup may be closed while this check is out (by its cross or back key, or with
            // every popup for a link), and the reply may come as it slides out. It then says nothing: the dialog that
            // the chat was resting took the place of the screen that the player had gone back to.
            if (!hostClosed())
                showTryAgainLater();
            return;
        }
    }
    {
        const auto user = readModel<UserDataObject>(playerId());
        if (!user) {
            endHistoryLoading();
            return;
        }
        clanId = user->clanId;
    }
    if (clanId < 1) {
        endHistoryLoading();
        showRedirect();
        return;
    }
    requestRunning = true;
    callServer(this, "Clan", {{"operation", "getinfo"}, {"clan_id", std::to_string(clanId)}},
               &ClanChatLayout::clanGetInfoCallback);
}

bool ClanChatLayout::hostClosed()
{
    const PopupScene* host = PushedSceneManager::getParentPopup(this);
    return host && !sceneStack().isOnStack(host);
}

void ClanChatLayout::showTryAgainLater()
{
    // The dialog may outlive the view that opened it, so its button holds nothing of the view.
    showConfirmation({.title = localized("chat_room_try_again_later_title"),
                      .body = localized("chat_room_try_again_later_text"),
                      .yesLabel = localized("localization_ok"),
                      .yesHandler = TapHandler([](engine::Node*) { sceneStack().popAllPopup(); })},
                     kReplacePrevious);
}

void ClanChatLayout::showRedirect()
{
    showConfirmation({.title = localized("chat_room_redirect_title"),
                      .body = localized("chat_room_redirect_text"),
                      .yesLabel = localized("localization_ok"),
                      .yesHandler = TapHandler([](engine::Node*) {
                          sceneStack().popPopup(true);
                          sceneStack().popPopup(true);
                          goToClanPopup(-1, kClanAboutTab, false);
                      })},
                     kReplacePrevious);
}

void ClanChatLayout::clanGetInfoCallback(const GameJSONValue&, bool success, bool)
{
    droppedRequests_.stop();
    requestRunning = false;
    historyLoading = false;
    if (requestFinishedCallback) {
        requestFinishedCallback(nullptr);
        return;
    }
    if (!success) {
        endHistoryLoading();
        return;
    }

    bool member = false;
    std::string clanName;
    if (const auto clan = readModel<ClanDataObject>(clanId)) {
        member = std::ranges::find(clan->members, playerId()) != clan->members.end();
        clanName = clan->name;
    }
    if (!member) {
        endHistoryLoading();
        showRedirect();
        return;
    }
    if (chat().getRoomClanId() < 1 || chat().getRoomClanId() == clanId) {
        chat().joinRoom();
    } else {
        chatLayout->setText("txt_title", clanName, Fit::Shrink);
        chat().leaveRoom(true);
    }

    if (!chat().inClanPopupAtBackground) {
        replayBuffer();
        // Messages that came while the requests ran are in the buffer too, and the replay has just shown them.
        pendingMessages.clear();
    }
    chat().inClanPopupAtBackground = false;

    for (const MessageData& message : std::exchange(pendingMessages, {}))
        addMessage(message.senderUserId, message.senderUsername.c_str(), message.json.c_str());
    scrollToEnd();
}

void ClanChatLayout::addLiveMessage(std::int64_t senderId, const char* senderName, const char* json)
{
    // The room's rule shows each message as the tick hands it over. A tick of a busy room hands over fifty and more
    // at once, and showing them all (each measured, which is shaping its text) made that frame late where the three
    // frames until the next tick had little to do: a frame shows its share, and the rest wait for the frames after,
    // in their order, each shown once. A quiet room's messages are shown as before, in the frame of their tick.
    if (!messageList || historyLoading) {
        addMessage(senderId, senderName, json);
        return;
    }
    countThisFrame();
    if (waitingMessages.empty() && shownThisFrame < waitingShare) {
        ++shownThisFrame;
        addMessage(senderId, senderName, json);
        return;
    }
    waitingMessages.push_back({static_cast<std::int32_t>(senderId), senderName ? senderName : "", json ? json : ""});
}

void ClanChatLayout::countThisFrame()
{
    const std::uint64_t frame = engine::director().getTotalFrames();
    if (frame == countedFrame)
        return;
    countedFrame = frame;
    shownThisFrame = 0;
    // What waits is shared out over the frames until the next tick, so that it never falls behind the room.
    waitingShare = std::max(kLiveMessagesAFrame, (waitingMessages.size() + kFramesOfATick - 1) / kFramesOfATick);
}

void ClanChatLayout::showWaitingMessages()
{
    countThisFrame();
    while (!waitingMessages.empty() && shownThisFrame < waitingShare && messageList && !historyLoading) {
        const MessageData message = std::move(waitingMessages.front());
        waitingMessages.pop_front();
        ++shownThisFrame;
        addMessage(message.senderUserId, message.senderUsername.c_str(), message.json.c_str());
    }
}

void ClanChatLayout::endHistoryLoading()
{
    historyLoading = false;
    for (const MessageData& message : std::exchange(pendingMessages, {}))
        addMessage(message.senderUserId, message.senderUsername.c_str(), message.json.c_str());
}

void ClanChatLayout::replayBuffer()
{
    replaying = true;
    // A copy: showing a message may lead the client to change its buffer.
    const std::vector<MessageData> buffer = chat().getMessageBuffer();
    for (std::size_t index = static_cast<std::size_t>(shownCount); index < buffer.size(); ++index)
        addMessage(buffer[index].senderUserId, buffer[index].senderUsername.c_str(), buffer[index].json.c_str());
    replaying = false;
    if (!messageList)
        return;
    messageList->hideSpinningWheel();
    for (ScrollCell* cell : messageList->getVisibleCells())
        loadCell(cell);
}

void ClanChatLayout::scrollToEnd()
{
    if (!messageList || messageList->getCellCount() == 0)
        return;
    messageList->moveCellToVisibility(messageList->getLastCell(), true, false);
    if (messageList->contentExtent > messageList->getContentSize().height) {
        messageList->getContentLayer()->setPositionY(messageList->contentExtent);
        messageList->updateCells();
    }
}

void ClanChatLayout::unloadChat()
{
    if (unloaded)
        return;
    unloaded = true;
    dropSurviveMarks();
    shownCount = 0;
    sendRoomPixel("chat_unloaded");
    chat().setUnreadMessagesCount(0);
}

void ClanChatLayout::dropSurviveMarks()
{
    if (!messageList)
        return;
    for (ScrollCell* cell : messageList->getVisibleCells()) {
        if (auto* look = dynamic_cast<ChatLookLayout*>(cell->getCellData()))
            look->keepAliveOnExit = false;
    }
}

// Messages

ClanChatLayout::Author ClanChatLayout::authorOf(const ChatMessage& message, std::int64_t senderId,
                                                const char* senderName) const
{
    Author author{senderId, false};
    if (senderId < 1) {
        const std::string name = senderName ? senderName : "";
        author.own = readField(playerId(), &UserDataObject::userName) == name;
    } else {
        author.own = senderId == playerId();
    }
    if (!author.own)
        author.senderId = message.senderUserId;
    return author;
}

bool ClanChatLayout::startsGroup(const ChatMessage& message, std::int64_t senderId, const char* senderName) const
{
    const bool noRows = !messageList || messageList->getCellCount() <= clearDataStartRow;
    const std::string name = senderName ? senderName : "";
    return noRows || (senderId > 0 && senderId != lastSenderId) || name != lastSenderName ||
           message.msgType == ChatMessage::Type::AdviceRequest || message.msgType == ChatMessage::Type::AdviceAnswer ||
           message.ts > lastMessageTime + kGroupGapSeconds;
}

void ClanChatLayout::addMessage(std::int64_t senderId, const char* senderName, const char* json)
{
    // Before the list exists, and while the history loads (the client buffers these too), messages wait.
    if (!messageList || historyLoading) {
        pendingMessages.push_back(
            {static_cast<std::int32_t>(senderId), senderName ? senderName : "", json ? json : ""});
        return;
    }
    ChatMessage message;
    message.init(json);
    const Author author = authorOf(message, senderId, senderName);
    const bool newGroup = startsGroup(message, author.senderId, senderName);
    const int firstRow = messageList->getCellCount();
    appending = true;
    if (newGroup)
        appendSpacer();
    appendRows(message, author, newGroup, json ? json : "");

    if (author.senderId > 0)
        lastSenderId = message.senderUserId;
    lastSenderName = message.senderUsername;
    lastMessageTime = message.ts;

    const bool lastIsOthers = lastSenderId != playerId();
    const float freeHeight = engine::director().getVisibleSize().height - chatLayout->getChildSize("footer.bg").height;
    bool scrolled = false;
    if (messageList->contentExtent > freeHeight) {
        const bool reading = lastIsOthers && messageList->userScrolled;
        if (!reading && messageList->getCellCount() > 0) {
            messageList->moveCellToVisibility(messageList->getLastCell(), true, false);
            scrolled = true;
        }
    }
    const bool offerButton =
        !scrolled && messageList->userScrolled && messageList->contentExtent > freeHeight && lastIsOthers;
    chatLayout->setVisibleAndEnabled("alert", offerButton);
    if (messageList->contentExtent > messageList->getContentSize().height && !offerButton) {
        messageList->getContentLayer()->setPositionY(messageList->contentExtent);
        messageList->updateCells();
    }
    // While the player reads older messages the list stays where it is, and what arrives lands below the part in
    // view. Those rows are emptied at once, and built from their message when they come into view, as rows that were
    // scrolled away are: kept whole, they would pile up for as long as a busy room talks.
    if (offerButton)
        unloadRowsOutOfView(firstRow);
    appending = false;
    ++shownCount;
}

void ClanChatLayout::unloadRowsOutOfView(int firstRow)
{
    messageList->updateCells();
    std::set<int> inView;
    for (const ScrollCell* cell : messageList->getVisibleCells())
        inView.insert(cell->index);
    for (int row = firstRow; row < messageList->getCellCount(); ++row) {
        if (!inView.contains(row))
            unloadCell(messageList->getCellAtIndex(row));
    }
}

void ClanChatLayout::appendRows(const ChatMessage& message, const Author& author, bool newGroup,
                                const std::string& json)
{
    using Type = ChatMessage::Type;
    const Type type = message.msgType;
    const int textKind = type == Type::Broadcast                  ? kBroadcast
                         : newGroup && type == Type::AdviceAnswer ? kAdviceAnswer
                         : newGroup                               ? kGroupText
                                                                  : kShortText;
    // The room's rule builds every row as its message comes. Each row is placed by its measured size instead and
    // built when it is first drawn, which the player cannot tell apart: in a room of fifty busy mates a chat tick
    // brings thirty messages and more, and all but the last few of their rows were built, measured and emptied again
    // before any frame showed them. A burst of pictures or looks costs no frame of its own either: a row that is
    // scrolled away before it is drawn neither downloads its picture nor asks the server for its look or advice.
    const std::string suffix = author.own ? youSuffix : kOthersSuffix;
    const bool advice = newGroup && type == Type::AdviceAnswer;
    appendPlaceholder(textKind,
                      rowHeights.textRowSize(textRowLayout(message, author, newGroup), message.message,
                                             advice ? message.appendedLength : 0),
                      json);

    if (type == Type::AdviceAnswer)
        refreshAdviceCard(message.adviceID);
    if (type == Type::PurchaseNotice)
        appendPlaceholder(kSaleNotice, saleNoticeSize(author.own), json);
    if (!message.imageURL.empty())
        appendPlaceholder(kImage, rowHeights.layoutSize("chat_img_" + suffix), json);
    if (message.lookID != 0 && !message.lookShareAvatarURL.empty())
        appendPlaceholder(kLook, rowHeights.layoutSize("chat_look_" + suffix), json);
    if (type == Type::AdviceRequest && adviceEnabled) {
        appendPlaceholder(kAdviceRequest, rowHeights.layoutSize("chat_advice_" + suffix), json);
        adviceCardRows[message.adviceID] = messageList->getCellCount() - 1;
    }
}

void ClanChatLayout::appendSpacer()
{
    if (!messageList)
        return;
    // The gap holds nothing to draw, and its row keeps its content however far it scrolls away: with a sender's
    // group for nearly every message of a busy room, a layout of its own for each would stay for as long as the
    // room talks. The layout is read once, for its size, and each gap is an empty cell of that size, of no kind.
    if (!spacerSize) {
        const engine::Ref<PlacableLayout> spacer(PlacableLayout::createAndParseLayout("chat_spacer"));
        spacerSize = spacer->getContentSize();
    }
    messageList->addRowPlaceholder(*spacerSize);
}

std::string ClanChatLayout::textRowLayout(const ChatMessage& message, const Author& author, bool newGroup) const
{
    if (message.msgType == ChatMessage::Type::Broadcast)
        return "chat_msg_short_them";
    return (newGroup ? "chat_msg_" : "chat_msg_short_") + (author.own ? youSuffix : std::string(kOthersSuffix));
}

void ClanChatLayout::appendPlaceholder(int kind, engine::Size size, const std::string& json)
{
    if (!messageList)
        return;
    ScrollCell* cell = messageList->addRowPlaceholder(size);
    if (!cell)
        return;
    cell->setTag(kind);
    rowJson[cell->index] = json;
}

engine::Ref<PlacableLayout> ClanChatLayout::buildRow(int kind, const ChatMessage& message, const Author& author)
{
    const std::string suffix = author.own ? youSuffix : kOthersSuffix;
    switch (kind) {
    case kGroupText:
    case kAdviceAnswer:
    case kShortText:
    case kBroadcast:
        return buildTextRow(message, author, kind != kShortText);
    case kSaleNotice:
        return buildSaleNotice(author.own, saleNoticeText());
    case kImage: {
        auto* row = engine::create<ChatImgLayout>("chat_img_" + suffix);
        row->setsavedHistoryCount(getsavedHistoryCount());
        row->parseIfEmpty();
        row->setImage(message.imageURL);
        return row;
    }
    case kLook:
        return takeLookRow(message, author.own);
    case kAdviceRequest: {
        if (!adviceEnabled)
            return nullptr;
        std::string asker = message.senderUsername;
        auto* row = engine::create<ChatAdviceShareLayout>("chat_advice_" + suffix, message.adviceID, asker);
        row->setsavedHistoryCount(getsavedHistoryCount());
        row->parseIfEmpty();
        return row;
    }
    default:
        return nullptr;
    }
}

engine::Ref<PlacableLayout> ClanChatLayout::buildTextRow(const ChatMessage& message, const Author& author,
                                                         bool newGroup)
{
    const long sender = static_cast<long>(author.senderId);
    if (message.msgType == ChatMessage::Type::Broadcast) {
        auto* row = engine::create<ChatBroadcastLayout>(textRowLayout(message, author, newGroup), sender, -1, false);
        row->setsavedHistoryCount(getsavedHistoryCount());
        row->parseIfEmpty();
        row->setUserName("");
        row->setMessage(message.message.c_str(), message.ts, 0);
        return row;
    }
    const bool advice = newGroup && message.msgType == ChatMessage::Type::AdviceAnswer;
    auto* row = engine::create<ChatMessageLayout>(textRowLayout(message, author, newGroup), sender,
                                                  message.senderClosetLevel, advice);
    row->setsavedHistoryCount(getsavedHistoryCount());
    row->parseIfEmpty();
    row->setUserName(message.senderUsername.c_str());
    row->setMessage(message.message.c_str(), message.ts, advice ? message.appendedLength : 0);
    return row;
}

std::optional<std::string> ClanChatLayout::saleNoticeText() const
{
    const auto game = readModel<GameDataObject>();
    if (!game)
        return std::nullopt;
    const std::string duration = StringUtil::secondsToDHMFormatted(game->fhBoostDurationSeconds, false, false, true);
    return StringUtil::format(localized("chat_sale_discount_expires_in"), duration);
}

engine::Ref<PlacableLayout> ClanChatLayout::buildSaleNotice(bool own, const std::optional<std::string>& text)
{
    auto* row = engine::create<PlacableLayout>(own ? "chat_msg_short_you" : "chat_msg_short_them");
    row->setsavedHistoryCount(getsavedHistoryCount());
    row->parseIfEmpty();
    row->setTextColor("txt_msg", kSaleNoticeColour);
    if (text)
        row->setText("txt_msg", *text, Fit::GrowHeight);
    return row;
}

engine::Size ClanChatLayout::saleNoticeSize(bool own)
{
    // Every purchase's notice reads the same while the game data stays as it is, so one notice is built for each of
    // its texts, and its size kept.
    std::optional<std::string> text = saleNoticeText();
    auto key = std::make_pair(own, std::move(text));
    const auto known = saleNoticeSizes.find(key);
    if (known != saleNoticeSizes.end())
        return known->second;
    const engine::Size size = buildSaleNotice(own, key.second)->getContentSize();
    saleNoticeSizes.emplace(std::move(key), size);
    return size;
}

engine::Ref<ChatLookLayout> ClanChatLayout::takeLookRow(const ChatMessage& message, bool own)
{
    engine::Ref<ChatLookLayout> row;
    auto& pool = lookRowPool[own];
    if (!pool.empty()) {
        row = pool.front();
        pool.pop_front();
        row->setsavedHistoryCount(getsavedHistoryCount());
        row->resetData(message.lookUserID, message.lookID);
    } else {
        row = engine::make<ChatLookLayout>(std::string("chat_look_") + (own ? youSuffix : kOthersSuffix),
                                           message.lookUserID, message.lookID, own);
        row->setsavedHistoryCount(getsavedHistoryCount());
        row->parseIfEmpty();
        row->keepAliveOnExit = true;
    }
    row->setPosition(0, 0);
    row->setImage(message.lookShareAvatarURL, message.lookEventName, message.lookUsername, message.isEventResultShare);
    row->setProfilePicAndClosetLevel(message.lookUserPhoto, message.lookUserPhotoVersion, message.closetLevel);
    return row;
}

void ClanChatLayout::refreshAdviceCard(std::int32_t adviceId)
{
    const auto card = adviceCardRows.find(adviceId);
    if (card == adviceCardRows.end() || !messageList)
        return;
    ScrollCell* cell = messageList->getCellAtIndex(card->second);
    if (auto* share = cell ? dynamic_cast<ChatAdviceShareLayout*>(cell->getCellData()) : nullptr)
        share->refreshLayout();
}

// The list's cells

void ClanChatLayout::loadCell(ScrollCell* cell)
{
    if (!cell || !messageList)
        return;
    if (cell == messageList->getLastCell()) {
        chatLayout->setVisibleAndEnabled("alert", false);
        messageList->userScrolled = false;
    }
    // While a message is appended the rows that come into view wait for their drawing (`buildRowsInView`).
    if (!appending)
        buildCellRow(cell);
}

void ClanChatLayout::buildCellRow(ScrollCell* cell)
{
    const auto stored = rowJson.find(cell->index);
    if (cell->getCellData() || replaying || stored == rowJson.end())
        return;

    ChatMessage message;
    message.init(stored->second.c_str());
    Author author{message.senderUserId, false};
    if (message.senderUserId < 1)
        author.own = readField(playerId(), &UserDataObject::userName) == message.senderUsername;
    else
        author.own = message.senderUserId == playerId();
    if (const engine::Ref<PlacableLayout> row = buildRow(cell->getTag(), message, author))
        cell->loadCellData(row.get());
}

void ClanChatLayout::buildRowsInView()
{
    if (!messageList || replaying)
        return;
    for (ScrollCell* cell : messageList->getVisibleCells()) {
        if (!cell->getCellData())
            buildCellRow(cell);
    }
}

void ClanChatLayout::unloadCell(ScrollCell* cell)
{
    engine::Node* content = cell ? cell->getCellData() : nullptr;
    if (!content)
        return;
    const int kind = cell->getTag();
    if (kind == kLook) {
        if (auto* look = dynamic_cast<ChatLookLayout*>(content)) {
            engine::Ref<ChatLookLayout> kept(look);
            look->setPosition(kPooledRowPosition);
            lookRowPool[look->getSharedByMe()].push_back(kept);
            cell->removeAllChildren(false);
        }
    } else if (kind > 0) {
        cell->removeAllChildren(true);
    }
}

void ClanChatLayout::activeNewMsg(engine::Node*)
{
    if (!messageList)
        return;
    if (messageList->getCellCount() > 0)
        messageList->moveCellToVisibility(messageList->getLastCell(), true, false);
    messageList->userScrolled = false;
}

// The clan boost's notice

void ClanChatLayout::checkToAddPricingAlert()
{
    if (pricingAlertRow)
        return;
    pricingAlertEndTime = readField(playerId(), &UserDataObject::fhBoostExpires);
    if (serverNow() < pricingAlertEndTime) {
        addPricingAlert();
        return;
    }
    pricingAlertEndTime = readField(clanId, &ClanDataObject::fhBoostPurchaseEndTime);
    if (serverNow() < pricingAlertEndTime)
        addPricingAlert();
}

void ClanChatLayout::addPricingAlert()
{
    if (pricingAlertRow) {
        saleActive = true;
        checkAndUpdateOrRemovePricingAlert();
        return;
    }
    if (!messageList)
        return;
    pricingAlertRow = engine::make<PlacableLayout>("alert");
    pricingAlertRow->parseIfEmpty();
    if (ScrollCell* cell = messageList->addSectionHeader(pricingAlertRow))
        cell->setSectionHeader(true);
    clearDataStartRow = 2;
    saleActive = true;
    checkAndUpdateOrRemovePricingAlert();
    // The notice only tells; its arrow leads nowhere.
    pricingAlertRow->onTap("btn", TapHandler([](engine::Node*) {}));
}

void ClanChatLayout::checkAndUpdateOrRemovePricingAlert()
{
    if (!pricingAlertRow)
        return;
    if (ActionDataManager::singleton()->isFirstPollPending()) {
        pricingAlertCounter -= kCountdownHoldFrames;
        return;
    }
    const std::int64_t remaining = pricingAlertEndTime - serverNow();
    if (remaining < 1) {
        saleActive = false;
        pricingAlertRow->setText("txt", StringUtil::getUpperString(localized("pricing_alert_expired")), Fit::Shrink);
        return;
    }
    if (remaining == countDownTime)
        return;
    countDownTime = remaining;
    const std::string left =
        StringUtil::secondsToDHMFormatted(static_cast<std::int32_t>(remaining), false, false, true);
    pricingAlertRow->setText(
        "txt", StringUtil::getUpperString(StringUtil::format(localized("pricing_alert_chat_txt"), left)), Fit::Shrink);
}

// Typing

int ClanChatLayout::characterLimit() const
{
    const auto game = readModel<GameDataObject>();
    return game ? game->chatCharacterLimit : 0;
}

void ClanChatLayout::showCharactersLeft(int left)
{
    chatLayout->setText("txt_char_count", std::to_string(left) + " " + localized("char_remaining"), Fit::Shrink);
}

void ClanChatLayout::createTextBox()
{
    PlacableLabel* anchor = chatLayout ? chatLayout->findLabel("txt_type") : nullptr;
    if (textBox || !anchor)
        return;
    TextEditBox* box = TextEditBox::create(anchor, localized("type_a_message"), kEntryFontSize * kEntryFontScale);
    if (!box)
        return;
    box->setFontColor(engine::colors::kBlack);
    // Any text, over several lines. The phone keyboard's send key and capitals have no counterpart on this entry.
    box->setInputMode(engine::EditBox::InputMode::Any);
    box->setInputRestriction(engine::EditBox::kUnrestricted);
    box->setDismissOnEnterKey(false);
    const int limit = characterLimit();
    box->setMaxLength(limit);
    box->returnDelegate = {this, &ClanChatLayout::returnCallback};
    box->newlineDelegate = {this, &ClanChatLayout::newlineHandler};
    box->lengthChangedDelegate = {this, &ClanChatLayout::shouldTextChanged};
    box->setTag(kTextBoxTag);
    box->setLocalZOrder(anchor->getLocalZOrder() + 2);
    anchor->getParent()->addChild(box);
    textBox = box;
    showCharactersLeft(limit);
}

void ClanChatLayout::removeTextBox()
{
    if (!textBox)
        return;
    textBox->closeKeyboard();
    textBox->removeFromParent();
    textBox = nullptr;
}

void ClanChatLayout::shouldTextChanged(int length)
{
    showCharactersLeft(std::max(characterLimit() - length, 0));
}

void ClanChatLayout::onSendBtnPressed(engine::Node*)
{
    if (!textBox)
        return;
    const std::string text = textBox->getText();
    if (text.empty() || text == localized("type_a_message"))
        return;
    std::string name;
    int closetLevel = 0;
    {
        const auto user = readModel<UserDataObject>(playerId());
        if (!user)
            return;
        name = user->userName;
        closetLevel = user->closetLevel;
    }
    // Shown when the room echoes it back, as everybody else sees it. Words sent while the chat is away are kept and go
    // out when it is back, as the advice requests do: handed to the plain send, which drops what it cannot send, they
    // left the box as if sent and never reached the room.
    chat().sendMessageWithConfirmation(
        ChatMessage::createTextMsg(playerId(), name, text, ChatMessage::Type::Text, closetLevel, closetLevel));
    textBox->setText("");
    showCharactersLeft(characterLimit());
}

void ClanChatLayout::newlineHandler()
{
    if (!textBox || textBox->getText().empty())
        return;
    std::string text = textBox->getText();
    if (text.ends_with('\n'))
        text.pop_back();
    textBox->setText(text);
    textBox->closeKeyboard();
    onSendBtnPressed();
}

// Every frame

bool ClanChatLayout::isChatOnScreen() const
{
    const auto* topPopup = sceneStack().currentPopupAs<PopupScene>();
    if (sceneStack().currentSceneAs<ClanScene>() && !topPopup)
        return true;
    return sceneStack().isCurrentPopup("ClanPopup") || sceneStack().isCurrentPopup("ChatPopup");
}

void ClanChatLayout::update(float dt)
{
    PlacableLayout::update(dt);
    showWaitingMessages();
    if (saleActive && pricingAlertRow && ++pricingAlertCounter % kCountdownFrames == 0)
        checkAndUpdateOrRemovePricingAlert();

    const std::int64_t now = engine::Clock::wallSeconds();
    if (now - lastTimestampUpdate > kTimestampRefreshSeconds && messageList) {
        for (ScrollCell* cell : messageList->getVisibleCells()) {
            if (cell->getTag() != kGroupText)
                continue;
            if (auto* row = dynamic_cast<ChatMessageLayout*>(cell->getCellData()))
                row->updateTimestamp();
        }
        lastTimestampUpdate = now;
    }

    if (isChatOnScreen()) {
        if (textBoxRemoved) {
            createTextBox();
            if (textBox)
                textBox->setText(savedText);
            textBoxRemoved = false;
        }
    } else if (textBox) {
        savedText = textBox->getText();
        removeTextBox();
        textBoxRemoved = true;
    }
}

void ClanChatLayout::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld)
{
    // Before the list, which the view's layout holds, is drawn: this view is its parent's child below that layout.
    buildRowsInView();
    PlacableLayout::visit(renderer, parentToWorld);
}

void ClanChatLayout::updateTweenAction(float value, const std::string& key)
{
    if (key != "positionX") {
        PlacableLayout::updateTweenAction(value, key);
        return;
    }
    if (engine::Node* container = chatLayout ? chatLayout->findOptional("container") : nullptr)
        container->setPositionX(value);
}

} // namespace velloquin
