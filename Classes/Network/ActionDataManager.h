#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Network/Actions/Action.h"
#include "Network/Channel/ReplyCache.h"
#include "Network/ServerCall.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {
struct HttpResponse;
}

namespace velloquin {

struct DecodedReply;

/// The request manager: every call to the game server goes through here. It answers from the reply cache, holds
/// calls while the channel is paused or in trouble, retries, polls, and delivers replies through the work queue.
///
/// Screens need only Network/ServerCall.h. Call on the main thread unless told otherwise; the outcomes of actions
/// arrive on worker threads, and hand everything visible to the main thread. No callback runs under the lock.
class ActionDataManager {
public:
    /// The reply format asked for.
    enum class DataType { None = 0, Json = 1, MsgPack = 2 };

    enum class ErrorCode {
        InvalidJson = 0,
        GarmentNotFound = 1,
        RequestFailed = 2,
        RestartGame = 3,
        GameCrashedLastSession = 4,
    };

    using RestartDelegate = std::function<void(const std::string& title, const std::string& message)>;

    static constexpr int kDefaultPollSeconds = 300;

    static ActionDataManager* singleton();

    // Calls

    void loadAction(Owner owner, const std::string& name, const ActionParams& params = {}, ServerCallback callback = {},
                    CacheUse cacheUse = CacheUse::Normal);
    /// Forgets the owner's calls, except a purchase of diamonds and the first poll.
    void removeAllCallbacksForObject(Owner owner);
    bool isActionRunning(const std::string& name) const;
    /// Whether a call of the owner to the action has gone out or is held, and has been neither answered nor dropped.
    bool awaitsReply(Owner owner, const std::string& name) const;
    /// Whether the owner's first held call is this one.
    bool hasPausedCallback(Owner owner, const std::string& name, const ServerCallback& callback) const;
    void debugDumpCallbacks() const;

    /// Drops the cached replies of an action, after changing what it would answer.
    void removeCachedAction(const std::string& name) { replyCache_.removeCachedAction(name); }
    ReplyCache& replyCache() { return replyCache_; }

    /// Counts a click; the counts ride along on the next request.
    void saveClickTrackingData(const std::string& name, std::int64_t id);
    std::string getClickTrackingPostString() const;
    void resetClickTrackingString();

    /// Sends an error report to the server. Callable from any thread.
    void logError(ActionParams fields, ErrorCode code);

    // Holding and polling

    /// Holds new calls while the first poll is pending or the user data is reloaded; otherwise resumes.
    void pause();
    void resume();
    bool isPaused() const;

    /// Starts over with a first poll, and holds every other call until it is answered.
    void retryFirstPoll(bool reloadUserData);
    bool isFirstPollPending() const { return firstPollPending_; }
    /// A poll is signed and carries "sid" once the first one has been answered and somebody has logged in.
    bool pollHasSession() const;

    /// Polls at once and then at the interval; with `restart`, only changes the interval.
    void startPolling(float intervalSeconds, bool restart);
    void stopPolling();
    void addPollingActionData(Owner owner, const std::string& name, const ActionParams& params,
                              ServerCallback callback);
    void removePollingActionData(const std::string& name);
    void didDisMissPollError() { pollErrorDismissed_ = true; }
    bool wasPollErrorDismissed() const { return pollErrorDismissed_; }

    // Restarts

    /// Shows the alert that offers a restart.
    void setRestartDelegate(RestartDelegate delegate) { restartDelegate_ = std::move(delegate); }

    /// Once a restart is ordered, calls are ignored until the reload clears this.
    bool isDisabled() const { return disabled_; }
    void setDisabled(bool disabled) { disabled_ = disabled; }

    /// Work orders from before the start time (milliseconds since the epoch) are left over from an earlier game.
    /// It is 0 until the first restart, as this manager may be created after the first order.
    void setStartTime();
    std::int64_t getStartTime() const { return startTime_; }

    /// Forgets the pending calls, except a purchase of diamonds and the first poll, and empties the reply cache.
    void teardown();
    /// Forgets every pending call and all retry bookkeeping, and takes down the retry dialog that stood for them.
    void resetConnectionError();

    /// Failed calls are retried behind the connection-error popup. Follows the feature toggle once that is known.
    bool usesNewRetryOption() const { return useNewRetryOption_; }

    // Transport

    DataType getDataType() const { return dataType_; }
    void setDataType(DataType type) { dataType_ = type; }

    /// The server may ask for the socket transport, but every action goes over HTTP.
    void enableCURLRequests() {}
    void disableCURLRequests() {}

    /// Signs and posts one attempt of an action; the reply goes to its receiveResponseData.
    void makeCURLRequest(const std::string& baseUrl, const std::string& requestText, const ActionPtr& action);

    /// Lets go of the actions that are done. Called once a frame.
    void update(float dt);

private:
    /// A call that has not been started yet.
    struct ActionData {
        Owner owner;
        std::string name;
        ActionParams params;
        ServerCallback callback;
        CacheUse cacheUse = CacheUse::Normal;
    };

    /// A started call whose owner still listens.
    struct PendingCall {
        ActionPtr action;
        Owner owner;
        ServerCallback callback;
    };

    /// A reply on its way to the main thread.
    struct ActionResponse {
        ActionPtr action;
        GameJSONValue data;
        bool success;
        bool handled;
        bool fromCache = false;
    };

    /// What the connection-error pixels say about a failed action.
    struct FailureTrace {
        std::string name;
        int attemptCount;
        float backOffSeconds;
    };

    struct RetryState {
        /// Oldest first. Only the head is retried; the others wait their turn.
        std::deque<ActionPtr> failedActions;
        bool holdNewCalls = false;
        int headFailures = 0;
        bool retryScheduled = false;
        /// The countdown for the popup that is about to be shown; 0 when none is.
        int tryInSeconds = 0;
        bool firstPollFailed = false;
        std::optional<FailureTrace> lastRecovered;
    };

    using Lock = std::scoped_lock<std::mutex>;

    static constexpr int kSilentRetries = 3;
    static constexpr float kSilentRetrySeconds = 0.25F;

    ActionDataManager();

    // These expect the lock to be held.
    PendingCall* findCall(const ActionPtr& action);
    void queueResponse(ActionResponse response);
    void queueForRetry(const ActionPtr& action);
    void retryAtOnce(const ActionPtr& action);
    bool isHead(const ActionPtr& action) const;
    bool wasTheAwaitedPoll(const std::vector<PendingCall>& dropped) const;
    std::optional<FailureTrace> headTrace() const;
    void leaveFailedActions(const ActionPtr& action);
    void delayedRetryFailedAction(float delaySeconds);
    void showConnectionErrorWorkOrder(int seconds);

    // Calls
    void start(const ActionData& call);
    bool hold(const ActionData& call);
    bool answerFromCache(const ActionData& call);
    void run(const ActionPtr& action);
    void replayHeldCalls();
    bool outlivesItsOwner(const std::string& name) const;
    void removeAllCallbacks();
    /// Tells that a call was given up on. Main thread, without the lock. `action` is the request, when it had gone
    /// out and may still be answered.
    static void announceDrop(Owner owner, const std::string& action, DropCause cause, const ActionPtr& request = {});

    // Delivery
    void postOrder(const char* name, void (ActionDataManager::*work)());
    void processCallBackResponse();

    // Polling
    void setHeld(bool held);
    void loadPollActions();
    void pollCallback(const GameJSONValue& data, bool success, bool handled);
    void firstPollAnswered();
    void firstPollFailed();

    // Transport
    static DataType preferredDataType();
    static void rememberPreferredDataType();
    void curlRequestCompleted(const ActionPtr& action, const engine::HttpResponse& response);
    void curlRequestDropped(const ActionPtr& action);
    void sendFirstPollAgain();
    DecodedReply decode(const Action& action, const engine::HttpResponse& response) const;
    static void logLatency(const char* actionItem, const std::string& actionName, const std::string& seconds);
    void reportFailedRequest(const engine::HttpResponse& response);
    void logErrorWorker();

    // Server notices
    bool showServerNotice(const GameJSONValue& metadata, const std::string& actionName);
    static bool isAlertOnly(const GameJSONValue& metadata);
    void orderRestart(const std::string& title, const std::string& message, const std::string& actionName);

    // Outcomes
    void actionSuccess(const GameJSONValue& data, const ActionPtr& action, bool handled);
    void actionFailure(const GameJSONValue& data, const ActionPtr& action, bool handled);
    void failFinally(const GameJSONValue& data, const ActionPtr& action, bool handled);
    void restartGame();

    // Retries
    void reopenChannel();
    void delayedRetryFailedActionHandler();
    void retryFailedAction();
    void runAgain(const ActionPtr& action);
    static void logConnectionError(const char* type, const std::optional<FailureTrace>& trace);
    void logForHead(const char* type);
    void showConnectionError();
    void hideConnectionError();
    void retryHandler(bool pressed);
    void restartHandler();

    const ActionListener listener_;
    ReplyCache replyCache_;

    std::atomic<bool> disabled_ = false;
    std::atomic<bool> firstPollPending_ = true;
    std::atomic<bool> useNewRetryOption_ = true;
    std::atomic<std::int64_t> startTime_ = 0;

    /// Guards the members from here to the next gap, and the retry state of every action.
    mutable std::mutex mutex_;
    std::vector<PendingCall> calls_;
    std::vector<std::weak_ptr<Action>> runningActions_;
    std::deque<ActionResponse> replyQueue_;
    bool held_ = false;
    std::deque<ActionData> heldCalls_;
    RetryState retry_;
    /// Empty for the standard texts.
    std::string restartTitle_;
    std::string restartMessage_;
    std::deque<ActionParams> errorReports_;
    std::map<std::string, int> clickCounters_;

    // Main thread only.
    RestartDelegate restartDelegate_;
    std::map<std::string, ActionData> pollingActions_;
    int pollIntervalSeconds_ = kDefaultPollSeconds;
    bool polling_ = false;
    bool reloadUserData_ = false;
    bool pollErrorDismissed_ = false;
    DataType dataType_ = DataType::None;
};

} // namespace velloquin
