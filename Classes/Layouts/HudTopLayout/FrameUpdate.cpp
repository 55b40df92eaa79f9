#include "Chat/ChatClient.h"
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

#include <algorithm>
#include <atomic>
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
    if (send && !message.empty())
        chatQueueRecord().queued.insert(message);
    setPrefsBool(messagesWaitingKey(), send);
    const std::string earlier = getPrefsString(messagesKey());
    setPrefsString(messagesKey(), send && !earlier.empty() ? earlier + kMessageSeparator + message : message);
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
        const bool sentAlready = !record.queued.contains(message) &&
                                 std::ranges::any_of(chat->getMessageBuffer(),
                                                     [&](const MessageData& inRoom) { return inRoom.json == message; });
        if (!sentAlready)
            chat->sendMessage(message);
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
