/*
 * Starts server calls and keeps the state they share. runAction checks an action against its
 * catalogue row, files the listener under the action's address and sends the attempt; the reply's
 * worker later takes that listener out again. mutex_ guards the listener map and the session id,
 * while the clock values are atomics that getServerTime reads without it.
 */
#include "Network/ActionManager.h"

#include "Engine/Base/Clock.h"
#include "Network/Actions/Action.h"

namespace velloquin {

ActionManager* ActionManager::singleton()
{
    static auto* const instance = new ActionManager;
    return instance;
}

ActionPtr ActionManager::createAction(const std::string& name, const ActionParams& params, CacheUse cacheUse)
{
    return std::make_shared<Action>(name, params, cacheUse);
}

void ActionManager::runAction(const ActionPtr& action, const ActionListener* listener)
{
    if (!action->definition())
        throw ActionError("Unknown action " + action->name());
    for (const std::string_view required : action->definition()->required) {
        if (const std::string name(required); !action->params().contains(name))
            throw ActionError(name + " is a required argument for action " + action->name());
    }

    {
        // Filed before execute(), so even an immediate reply finds its listener; the scope
        // releases the mutex before sending.
        const std::scoped_lock lock(mutex_);
        listeners_[action.get()] = listener;
    }
    action->execute();
}

const ActionListener* ActionManager::takeActionCallback(const Action* action)
{
    const std::scoped_lock lock(mutex_);
    const auto entry = listeners_.extract(action);
    return entry ? entry.mapped() : nullptr;
}

std::string ActionManager::getSessionId() const
{
    const std::scoped_lock lock(mutex_);
    return sessionId_;
}

void ActionManager::setSessionId(std::string sessionId)
{
    const std::scoped_lock lock(mutex_);
    sessionId_ = std::move(sessionId);
}

std::int64_t ActionManager::getServerTime() const
{
    return engine::Clock::wallSeconds() - clockOffset_;
}

std::int64_t serverNow()
{
    return ActionManager::singleton()->getServerTime();
}

void ActionManager::noteServerTime(std::int32_t timestamp)
{
    // With the device at 1000, a "ts" of 940 gives offset 60, so at device time 1010 the server's
    // is 950. A late reply stamped 930 changes nothing.
    if (timestamp <= lastServerTime_)
        return;
    clockOffset_ = engine::Clock::wallSeconds() - timestamp;
    lastServerTime_ = timestamp;
}

} // namespace velloquin
