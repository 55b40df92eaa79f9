#pragma once

#include "Network/ServerCall.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace velloquin {

class Action;
struct ActionListener;

/// An action that cannot be sent: its name is unknown or a required parameter is missing.
class ActionError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Checks and starts actions, and keeps what the whole channel shares: the server's clock and session id.
/// Callable from any thread.
class ActionManager {
public:
    static ActionManager* singleton();

    static std::shared_ptr<Action> createAction(const std::string& name, const ActionParams& params,
                                                CacheUse cacheUse = CacheUse::Normal);

    /// Sends one attempt, whose outcome goes to `listener`. Throws ActionError.
    void runAction(const std::shared_ptr<Action>& action, const ActionListener* listener);

    /// The listener of the action's attempt, given out once: a second reply to one attempt reports nothing.
    const ActionListener* takeActionCallback(const Action* action);
    void removeActionCallback(const Action* action) { takeActionCallback(action); }

    /// The "sid" of the login reply.
    std::string getSessionId() const;
    void setSessionId(std::string sessionId);

    /// The present on the server's clock, in seconds since the epoch.
    std::int64_t getServerTime() const;
    /// The largest "ts" of any reply; 0 before the first.
    std::int32_t getLastServerTime() const { return lastServerTime_; }
    /// Device clock minus server clock, in seconds.
    std::int64_t getClockOffset() const { return clockOffset_; }
    /// Sets the clock by a reply's "ts", unless a later one has been seen. Call with the reply lock held.
    void noteServerTime(std::int32_t timestamp);

    /// Replies are processed one at a time.
    std::mutex& replyLock() { return replyLock_; }

private:
    ActionManager() = default;

    std::mutex replyLock_;
    std::atomic<std::int32_t> lastServerTime_ = 0;
    std::atomic<std::int64_t> clockOffset_ = 0;

    mutable std::mutex mutex_;
    std::string sessionId_;
    std::map<const Action*, const ActionListener*> listeners_;
};

/// The present on the server's clock, in seconds since the epoch.
std::int64_t serverNow();

} // namespace velloquin
