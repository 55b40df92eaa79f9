#include "Chat/ChatClient.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Store/ConversionOutOfDiamondsPopup.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/ActionDataManager.h"
#include "Network/WorkQueue.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Platform/Services/Advertising.h"
#include "Platform/Services/NativeAlerts.h"
#include "Store/StoreCheckout.h"
#include "UI/MainScene.h"
#include "Utilities/StringUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <mutex>
#include <set>

namespace velloquin {
namespace {

constexpr const char* kMessageSeparator = "#";
constexpr float kPicMeterDelay = 1;

/// What other threads leave for the main one. The entries wait until the flag is raised.
template <class Entry>
class HandOffQueue {
public:
    void add(Entry entry)
    {
        const std::scoped_lock lock(mutex_);
        entries_.push_back(std::move(entry));
    }

    /// Oldest first; nothing unless the flag is up, which this lowers.
    std::vector<Entry> takeIfDue()
    {
        if (!due.exchange(false))
            return {};
        const std::scoped_lock lock(mutex_);
        return std::exchange(entries_, {});
    }

    std::atomic<bool> due = false;

private:
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

/// It lies outside the hub, which a reload destroys while the platform's threads go on.
struct HandOff {
    HandOffQueue<std::string> premiumModules;
    HandOffQueue<PixelPairs> nativePixels;
    std::atomic<bool> updateDiamondAlert = false;
    std::atomic<bool> showDiamondAlert = false;
    std::atomic<bool> openEmailPermissionPopup = false;
};

HandOff& handOff()
{
    static auto* const state = new HandOff;
    return *state;
}

/// The queued chat texts that this run queued, and those that it has sent. A text in the queue that is in neither
/// was left by an earlier run, which may have sent it and ended before it could empty the queue. Kept for the whole
/// run, as the queue on disk is, whatever reloads come between.
struct ChatQueueRecord {
    std::set<std::string> queued;
    std::set<std::string> sent;
};

ChatQueueRecord& chatQueueRecord()
{
    static auto* const record = new ChatQueueRecord;
    return *record;
}

std::string messagesWaitingKey()
{
    return "should_send_chat_message_" + HudTopLayout::getCachedUserIDAsString();
}

std::string messagesKey()
{
    return "chat_messages_" + HudTopLayout::getCachedUserIDAsString();
}

/// One text of the queue, with the clan whose room it was queued for: 0 when that is not known.
struct QueuedChatText {
    std::int64_t clanId = 0;
    std::string body;
};

// Departure: each text of the queue is stored after the id of the player's clan of the moment and a colon ("17:{...}").
// Queued as they stood, the texts went to whichever room the chat was in when it came back, and a clan that the player
// had joined meanwhile read the notices meant for the one left. A text starts with the brace of its JSON, never with
// a digit, so one stored bare, by the game before it wrote the clan down or while the player's clan was not known,
// reads as one of unknown clan.
std::string storedForm(std::int64_t clanId, const std::string& body)
{
    return clanId > 0 ? fmt::format("{}:{}", clanId, body) : body;
}

QueuedChatText readStored(const std::string& entry)
{
    const std::size_t colon = entry.find(':');
    std::int64_t clanId = 0;
    if (colon == std::string::npos || colon == 0)
        return {.clanId = 0, .body = entry};
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + colon, clanId);
    if (error != std::errc() || end != entry.data() + colon || clanId < 1)
        return {.clanId = 0, .body = entry};
    return {.clanId = clanId, .body = entry.substr(colon + 1)};
}

/// Whether the text may go to the room that the chat is in. One of a known clan goes to that clan's room alone. One of
/// unknown clan was written in the room's clan only when the player is in that clan now and joined it no later than
/// the text's own time: then it cannot be meant for a clan left since. Any other one is dropped unsent, since the
/// player is no longer in the clan it was meant for, or it cannot be told whose it is.
bool writtenForTheRoom(const QueuedChatText& text, std::int64_t roomClanId)
{
    if (text.clanId > 0)
        return text.clanId == roomClanId;
    const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID());
    if (!user || user->clanId != roomClanId || user->clanJoinedTs <= 0)
        return false;
    ChatMessage message;
    message.init(text.body.c_str());
    return message.ts >= user->clanJoinedTs;
}

} // namespace

void HudTopLayout::keepUpdating()
{
    scheduleUpdate();
    engine::scheduler().resumeTarget(this);
}

void HudTopLayout::update(float dt)
{
    if (GameApplication* application = GameApplication::getInstance(); application->isUserDataLoaded)
        application->update(dt);
    StoreCheckout::getInstance()->replayPendingTransactions();
    chatTimer_.update(dt);
    repeatDeferredBarCalls();
    if (getShouldTryForFyber())
        prepareFyberAd();
    drainHandOff();
    if (!toolbox_.shown && toolbox_.pending != ToolboxAlert::kNone)
        showToolboxAlert();
}

void HudTopLayout::repeatDeferredBarCalls()
{
    if (deferred_.enableChatPending)
        enableChatBtn(deferred_.enableChat);
    if (deferred_.showChatPending)
        showChatBtn(deferred_.showChat);
    if (std::exchange(deferred_.chatAlertPending, false))
        showChatAlert(deferred_.chatAlertShown, deferred_.chatAlertCount, false);
    if (deferred_.rebuildSettings)
        rebuildSettingsMenu();
}

void HudTopLayout::drainHandOff()
{
    for (const std::string& productId : handOff().premiumModules.takeIfDue()) {
        if (auto* popup = sceneStack().currentPopupAs<ConversionOutOfDiamondsPopup>())
            popup->updatePremiumModule(productId);
    }
    if (handOff().updateDiamondAlert.exchange(false))
        showDiamondAlert(handOff().showDiamondAlert);
    if (handOff().openEmailPermissionPopup.exchange(false))
        sceneStack().pushPopup("EmailPermissionPopup", "promotion", {}, {.hidePrevious = true});
    for (const PixelPairs& pairs : handOff().nativePixels.takeIfDue())
        Pixlog::logAction("Event", pairs);
}

void HudTopLayout::showToolboxAlert()
{
    toolbox_.shown = true;
    showConfirmAlert(
        localizedBuiltin("toolbox_message_title"), toolbox_.message, localizedBuiltin("toolbox_message_execute"),
        localizedBuiltin("toolbox_message_ignore"), [] { hud().closeToolboxAlertPopup(); },
        [] { hud().toolBoxYesHandler(); }, "close_toolbox_alert_popup", "toolbox_yes_handler");
}

void HudTopLayout::runOnMainThread(FastDelegate0 work, const char* name)
{
    postWork(this, name ? name : "run_on_main_thread", std::move(work));
}

void HudTopLayout::addToUpdatePremiumModuleQueue(const std::string& productId)
{
    handOff().premiumModules.add(productId);
}

void HudTopLayout::addToNativePixlogQueue(std::vector<std::pair<std::string, std::string>> pairs)
{
    handOff().nativePixels.add(std::move(pairs));
}

void HudTopLayout::setShouldUpdatePremiumModule(bool should)
{
    handOff().premiumModules.due = should;
}

void HudTopLayout::setShouldUpdateDiamondAlert(bool should)
{
    handOff().updateDiamondAlert = should;
}

void HudTopLayout::setShouldShowDiamondAlert(bool should)
{
    handOff().showDiamondAlert = should;
}

void HudTopLayout::setShouldOpenEmailPermissionPopup(bool should)
{
    handOff().openEmailPermissionPopup = should;
}

void HudTopLayout::setShouldProcessNativePixlogQueue(bool should)
{
    handOff().nativePixels.due = should;
}

void HudTopLayout::setShouldSendChatMessageWhenConnected(bool send, const std::string& message)
{
    const std::string stored =
        message.empty() ? message : storedForm(readField(getCachedUserID(), &UserDataObject::clanId), message);
    if (send && !stored.empty())
        chatQueueRecord().queued.insert(stored);
    setPrefsBool(messagesWaitingKey(), send);
    const std::string earlier = getPrefsString(messagesKey());
    setPrefsString(messagesKey(), send && !earlier.empty() ? earlier + kMessageSeparator + stored : stored);
    chatMessagesWaiting_ = send;
}

bool HudTopLayout::getShouldSendChatMessageWhenConnected()
{
    chatMessagesWaiting_ = getPrefsBool(messagesWaitingKey());
    return *chatMessagesWaiting_;
}

void HudTopLayout::chatClientUpdate(float)
{
    ChatClient* chat = ChatClient::getInstance();
    chat->pollReceive();
    const bool waiting = chatMessagesWaiting_ ? *chatMessagesWaiting_ : getShouldSendChatMessageWhenConnected();
    if (!waiting || !chat->getIfConnectedAndInRoom())
        return;

    std::vector<std::string> messages = StringUtil::split(getPrefsString(messagesKey()), kMessageSeparator);
    std::erase(messages, std::string());
    // A text that an earlier run left may have gone out already: that run sends, then empties the queue, and a kill
    // or a full disk between the two leaves it on disk. Such texts wait for the room's history, which holds the very
    // body that was sent, and the queue keeps its order, so the rest waits with them.
    ChatQueueRecord& record = chatQueueRecord();
    const bool leftByAnEarlierRun = std::ranges::any_of(messages, [&](const std::string& message) {
        return !record.queued.contains(message) && !record.sent.contains(message);
    });
    if (leftByAnEarlierRun && !chat->hasRoomHistory())
        return;
    for (const std::string& message : messages) {
        // This run's own texts go out once too, should emptying the queue have failed.
        if (record.sent.contains(message))
            continue;
        const QueuedChatText text = readStored(message);
        const bool sentAlready = !record.queued.contains(message) &&
                                 std::ranges::any_of(chat->getMessageBuffer(), [&](const MessageData& inRoom) {
                                     return inRoom.json == text.body;
                                 });
        if (!sentAlready && writtenForTheRoom(text, chat->getRoomClanId()))
            chat->sendMessage(text.body);
        record.sent.insert(message);
    }
    setShouldSendChatMessageWhenConnected(false, "");
}

void HudTopLayout::onApplicationWillEnterForeground()
{
    if (RunningInstallGame)
        sendInstallAction();
    else if (RunningGetUserData)
        GameApplication::getInstance()->loadGame();
    clearClosetLookups();
    scheduleOnce(&HudTopLayout::recreatePicMeterOnAndroid, kPicMeterDelay);
    updateAlertTxt();
}

void HudTopLayout::resendCutInstallAction()
{
    // Should the reply have come before the queues were emptied, the callback takes the first of the two.
    if (RunningInstallGame)
        sendInstallAction();
}

} // namespace velloquin
