// Starting, holding and forgetting calls.

#include "Engine/Base/Clock.h"
#include "Engine/Base/Log.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionManager.h"
#include "Network/Extract.h"
#include "Network/NetworkHost.h"
#include "Network/NetworkScreenHost.h"
#include "Platform/Services/CrashReports.h"
#include "Utilities/EventUtil.h"

#include <algorithm>
#include <optional>

namespace velloquin {

ActionDataManager* ActionDataManager::singleton()
{
    static auto* const instance = new ActionDataManager;
    return instance;
}

ActionDataManager::ActionDataManager()
    : listener_{std::bind_front(&ActionDataManager::actionSuccess, this),
                std::bind_front(&ActionDataManager::actionFailure, this),
                std::bind_front(&ReplyCache::parseTimeStampMap, &replyCache_),
                std::bind_front(&ReplyCache::parseStaticActionsMap, &replyCache_)},
      dataType_(preferredDataType())
{
    addPollingActionData(this, actions::kPoll, {}, {this, &ActionDataManager::pollCallback});
}

void ActionDataManager::loadAction(Owner owner, const std::string& name, const ActionParams& params,
                                   ServerCallback callback, CacheUse cacheUse)
{
    start({owner, name, params, std::move(callback), cacheUse});
}

void ActionDataManager::start(const ActionData& call)
{
    if (disabled_ || hold(call))
        return;
    leaveBreadcrumb(call.name + " loadAction");
    if (answerFromCache(call))
        return;

    const ActionPtr action = ActionManager::createAction(call.name, call.params, call.cacheUse);
    {
        const Lock lock(mutex_);
        calls_.push_back({action, call.owner, call.callback});
        runningActions_.push_back(action);
    }
    run(action);
}

bool ActionDataManager::hold(const ActionData& call)
{
    const Lock lock(mutex_);
    // A pause that waits for the first poll must not keep that very poll waiting.
    const bool endsThePause = firstPollPending_ && call.name == actions::kPoll;
    if (!retry_.holdNewCalls && (!held_ || endsThePause))
        return false;
    heldCalls_.push_back(call);
    return true;
}

bool ActionDataManager::answerFromCache(const ActionData& call)
{
    if (call.cacheUse == CacheUse::Bypass)
        return false;
    const auto hit = replyCache_.find(call.name, call.params, ActionManager::singleton()->getServerTime());
    if (!hit)
        return false;

    logLatency("client_action", call.name, std::to_string(hit->secondsLeft));
    // An action of its own, never sent, gives each caller a delivery of its own.
    const ActionPtr action = ActionManager::createAction(call.name, call.params);
    const Lock lock(mutex_);
    calls_.push_back({action, call.owner, call.callback});
    queueResponse({action, hit->data, true, hit->handled, true});
    return true;
}

void ActionDataManager::run(const ActionPtr& action)
{
    {
        const Lock lock(mutex_);
        action->retry.attemptRunning = true;
    }
    NetworkHost::current().fireGuidedFlowEvent("WILL_RUN_ACTION", action->name());
    try {
        ActionManager::singleton()->runAction(action, &listener_);
    } catch (const ActionError& error) {
        leaveBreadcrumb(action->name() + " failed with exception " + error.what());
        actionFailure({}, action, false);
    }
}

void ActionDataManager::replayHeldCalls()
{
    // One at a time, as starting a call tells the guided flows, which may make a later call's owner go away.
    // Calls that are held again go to the back, so only those that are there now are looked at.
    std::unique_lock lock(mutex_);
    for (std::size_t left = heldCalls_.size(); left > 0 && !heldCalls_.empty(); --left) {
        {
            const ActionData call = std::move(heldCalls_.front());
            heldCalls_.pop_front();
            lock.unlock();
            if (call.owner)
                start(call);
        }
        lock.lock();
    }
}

ActionDataManager::PendingCall* ActionDataManager::findCall(const ActionPtr& action)
{
    const auto call = std::ranges::find(calls_, action, &PendingCall::action);
    return call == calls_.end() ? nullptr : &*call;
}

bool ActionDataManager::outlivesItsOwner(const std::string& name) const
{
    return name == actions::kBuyDiamonds || (firstPollPending_ && name == actions::kPoll);
}

void ActionDataManager::removeAllCallbacksForObject(Owner owner)
{
    if (!owner)
        return;
    std::vector<PendingCall> started;
    // Made only when a held call goes: every layout that goes asks, and even an empty deque takes two blocks.
    std::optional<std::deque<ActionData>> held;
    const Lock lock(mutex_);
    started = extractIf(
        calls_, [&](const PendingCall& call) { return call.owner == owner && !outlivesItsOwner(call.action->name()); });
    // Every held call of the owner goes, not only its first: a second one would be replayed once the channel
    // reopens and answer a screen that no longer exists. A purchase of diamonds stays, as it does while running.
    const auto heldForOwner = [&](const ActionData& call) {
        return call.owner == owner && call.name != actions::kBuyDiamonds;
    };
    if (std::ranges::any_of(heldCalls_, heldForOwner))
        held = extractIf(heldCalls_, heldForOwner);
}

void ActionDataManager::removeAllCallbacks()
{
    std::vector<PendingCall> started;
    std::deque<ActionData> held;
    bool pausedForUserData = false;
    {
        const Lock lock(mutex_);
        // A pause for the player's data ends when its reply is handled, and that reply has just lost its handler: kept,
        // it would hold every later call for good, the player's data of the next return too. A pause for the first
        // poll stays, as that poll outlives its owner. Not among the request layer's own steps.
        pausedForUserData = held_ && !firstPollPending_;
        started = extractIf(calls_, [&](const PendingCall& call) { return !outlivesItsOwner(call.action->name()); });
        held = extractIf(heldCalls_, [](const ActionData& call) { return call.name != actions::kBuyDiamonds; });
        std::erase_if(replyQueue_, [&](const ActionResponse& reply) { return !findCall(reply.action); });
        for (const ActionPtr& failed : std::deque(retry_.failedActions)) {
            if (!findCall(failed))
                leaveFailedActions(failed);
        }
    }
    reopenChannel();
    // The pause ends, but what it held waits on: only a purchase of diamonds is left, and it goes once the channel
    // next replays its held calls, after this return's first poll. Sent now, it would wait in the client's queue that
    // the return empties for that poll, and be lost.
    if (pausedForUserData)
        setHeld(false);

    // Every dropped callback is announced, also while the first poll is pending or a purchase of diamonds runs: a
    // screen that waits for its reply with its buttons off would otherwise wait for good. Not among the request
    // layer's own steps, which announce them only when neither is the case. The poll and the purchase that are kept
    // keep their callbacks, and are not announced.
    for (const PendingCall& call : started)
        announceDrop(call.owner, call.action->name(), DropCause::ChannelReset, call.action);
    // A call that waited for the channel loses its callback too, and its caller waits for its reply no less. Not
    // among the request layer's own steps, which announce only the callbacks of calls that had gone out.
    for (const ActionData& call : held)
        announceDrop(call.owner, call.name, DropCause::ChannelReset);
}

// The name alone, as the request layer tells it, for those that listen to the event itself; and whose call it was,
// for DroppedCalls, so that a screen hears of its own calls only and not of another's of the same name. A call that a
// guided flow heard of as a failed one has ended for the flows: the request may still be answered, and its models are
// still stored, but the reply tells the flows of no second end, or a step would run the actions of its failure and
// then of its success. Not among the request layer's own steps, which tell the flows of every reply delivered, with or
// without a callback; so does this layer for every other dropped call, whose end nothing else tells them.
void ActionDataManager::announceDrop(Owner owner, const std::string& action, DropCause cause, const ActionPtr& request)
{
    // The failure of a call that its own notice answered has been told with kActionFailureEvent already.
    if (cause != DropCause::NoticeOnTheCall)
        EventUtil::fireEvent(kActionRemovedEvent, action);
    DroppedCall call{owner, action, cause};
    EventUtil::fireEvent(kCallDroppedEvent, static_cast<void*>(&call));
    if (request && call.endedForTheFlows)
        request->endedForTheFlows = true;
}

void ActionDataManager::teardown()
{
    removeAllCallbacks();
    replyCache_.clear();
}

void ActionDataManager::resetConnectionError()
{
    std::vector<PendingCall> started;
    {
        const Lock lock(mutex_);
        started.swap(calls_);
        runningActions_.clear();
        replyQueue_.clear();
        retry_ = {};
        held_ = false;
    }
    // The retry dialog stands for the line of failed calls that has just gone: its retry would find nothing to send,
    // and with no call left to succeed or fail again, nothing would close it or give its buttons back. A reload that
    // does not come from its own restart button would leave it over the new session for good.
    NetworkScreenHost& screens = NetworkScreenHost::current();
    if (screens.shownConnectionError() == NetworkScreenHost::ConnectionErrorType::Retryable)
        screens.hideConnectionError();
}

void ActionDataManager::setStartTime()
{
    startTime_ = engine::Clock::wallMilliseconds();
}

void ActionDataManager::update(float)
{
    const Lock lock(mutex_);
    std::erase_if(runningActions_, [](const std::weak_ptr<Action>& action) { return action.expired(); });
}

bool ActionDataManager::isActionRunning(const std::string& name) const
{
    const Lock lock(mutex_);
    return std::ranges::any_of(runningActions_, [&](const std::weak_ptr<Action>& running) {
        const ActionPtr action = running.lock();
        return action && action->name() == name;
    });
}

bool ActionDataManager::awaitsReply(Owner owner, const std::string& name) const
{
    const Lock lock(mutex_);
    return std::ranges::any_of(
               calls_, [&](const PendingCall& call) { return call.owner == owner && call.action->name() == name; }) ||
           std::ranges::any_of(heldCalls_,
                               [&](const ActionData& call) { return call.owner == owner && call.name == name; });
}

bool ActionDataManager::hasPausedCallback(Owner owner, const std::string& name, const ServerCallback& callback) const
{
    const Lock lock(mutex_);
    const auto first = std::ranges::find(heldCalls_, owner, &ActionData::owner);
    return first != heldCalls_.end() && first->name == name && first->callback == callback;
}

void ActionDataManager::debugDumpCallbacks() const
{
    const Lock lock(mutex_);
    for (const PendingCall& call : calls_)
        engine::logDebug("Waiting for a reply to " + call.action->name());
}

void ActionDataManager::saveClickTrackingData(const std::string& name, std::int64_t id)
{
    const Lock lock(mutex_);
    ++clickCounters_[name + '_' + std::to_string(id)];
}

std::string ActionDataManager::getClickTrackingPostString() const
{
    const Lock lock(mutex_);
    std::string text;
    for (const auto& [key, count] : clickCounters_)
        text += ',' + key + ':' + std::to_string(count);
    return text;
}

void ActionDataManager::resetClickTrackingString()
{
    const Lock lock(mutex_);
    clickCounters_.clear();
}

} // namespace velloquin
