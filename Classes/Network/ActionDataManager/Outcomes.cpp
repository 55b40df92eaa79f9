// What becomes of an action that has succeeded or failed. This runs on the reply's worker thread.

#include "Data/Models/Game/FeatureTogglesDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Base/Scheduler.h"
#include "Engine/Http/HttpResponse.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionDataManager/ConnectionTexts.h"
#include "Network/ActionManager.h"
#include "Network/Actions/ActionCatalogue.h"
#include "Network/Channel/Credentials.h"
#include "Network/Channel/ReplyDecoding.h"
#include "Network/Extract.h"
#include "Network/WorkQueue.h"
#include "Platform/Services/CrashReports.h"
#include "Utilities/EventUtil.h"

#include <algorithm>
#include <string>
#include <vector>

namespace velloquin {
namespace {

constexpr float kLongestBackOffSeconds = 60;

} // namespace

void ActionDataManager::actionSuccess(const GameJSONValue& data, const ActionPtr& action, bool handled)
{
    leaveBreadcrumb(action->name() + " actionSuccess");
    const Lock lock(mutex_);
    action->retry.attemptRunning = false;
    action->retry.httpStatus.reset();
    if (isHead(action))
        retry_.lastRecovered = headTrace();
    leaveFailedActions(action);
    // A refusal is delivered to its caller as a failure; kept, it would answer every later call without asking.
    if (action->cacheUse() == CacheUse::Normal && !isRefusal(data))
        replyCache_.store(action->name(), action->params(), data, handled, ActionManager::singleton()->getServerTime());
    queueResponse({action, data, true, handled});
}

void ActionDataManager::actionFailure(const GameJSONValue& data, const ActionPtr& action, bool handled)
{
    leaveBreadcrumb(action->name() + " actionFailure");
    engine::scheduler().runOnMainThread([name = action->name()] { EventUtil::fireEvent(kActionFailureEvent, name); });
    if (const auto toggles = readModel<FeatureTogglesDataObject>())
        useNewRetryOption_ = toggles->isFeatureAvailable(Feature::UseNewRetryOption);

    std::unique_lock lock(mutex_);
    action->retry.attemptRunning = false;
    const std::optional<int> status = std::exchange(action->retry.httpStatus, std::nullopt);
    if (!findCall(action)) {
        leaveFailedActions(action);
        return;
    }

    const bool badStatus = status && *status != engine::HttpResponse::kStatusOk;
    if ((badStatus && action->retry.retriesLeft > 0) || data["ResponseMetadata"]["retry"].GetBool()) {
        ++action->retry.attemptCount;
        // The option may have been switched off since the action joined the failed ones.
        if (useNewRetryOption_ || isHead(action))
            queueForRetry(action);
        else
            retryAtOnce(action);
        return;
    }

    lock.unlock();
    failFinally(data, action, handled);
}

/// Retries never run out this way: the player decides when to give up.
void ActionDataManager::queueForRetry(const ActionPtr& action)
{
    if (std::ranges::find(retry_.failedActions, action) == retry_.failedActions.end())
        retry_.failedActions.push_back(action);
    retry_.holdNewCalls = true;
    if (firstPollPending_ && action->name() == actions::kPoll)
        retry_.firstPollFailed = true;
    if (!isHead(action))
        return;

    ++retry_.headFailures;
    if (action->retry.attemptCount <= kSilentRetries) {
        delayedRetryFailedAction(kSilentRetrySeconds);
        return;
    }
    float& backOff = action->retry.backOffSeconds;
    showConnectionErrorWorkOrder(static_cast<int>(backOff));
    backOff = std::min(backOff * 2, kLongestBackOffSeconds);
}

void ActionDataManager::retryAtOnce(const ActionPtr& action)
{
    --action->retry.retriesLeft;
    // The handler of its reply resumes the channel.
    if (action->name() == actions::kGetUserData)
        held_ = true;
    // A request is made of the session's fields, which belong to the main thread.
    engine::scheduler().runOnMainThread([this, action] { runAgain(action); });
}

void ActionDataManager::failFinally(const GameJSONValue& data, const ActionPtr& action, bool handled)
{
    if (action->invalidReply.exchange(false)) {
        ActionParams fields = {{"action_name", action->name()}, {"retry_count", "3"}};
        if (!data.Empty())
            fields["json_value"] = withoutCredentials(data.WriteToString());
        logError(std::move(fields), ErrorCode::InvalidJson);
    }

    // A notice that only informs orders no restart, so a caller whose callback goes would be left waiting for good.
    const bool toldByANotice = handled && asksClientToAct(data) && isAlertOnly(data["ResponseMetadata"]);
    const Lock lock(mutex_);
    if (action->has(ActionDefinition::kFailsToCaller) ||
        (toldByANotice && action->has(ActionDefinition::kNoticeToCaller))) {
        queueResponse({action, data, false, handled});
    } else {
        // A notice that only informs orders no restart, and every other screen whose call goes would wait for its
        // reply for good, its buttons off: each dropped callback is announced, as the return from the background
        // announces its own. The failed action's own is announced as answered by the notice, which only a guided
        // flow hears: to a screen its failure was announced already, and the notice told the player; heard as a
        // drop, a caller that asks again would send into the notice once more. A flow's step that waits for the
        // reply would wait for good, and the flow with it. A restart ends every screen, and is not announced. Not
        // among the request layer's own steps, which drop the callbacks without a word.
        struct Announced {
            PendingCall call;
            DropCause cause;
        };
        std::vector<Announced> announced;
        // A purchase of diamonds whose receipt is out goes again, with its callback, as after a return from the
        // background that drops it: without a reply the store never consumes the purchase nor thanks for it, and
        // keeps it as the one that runs until the next launch. The server grants a receipt once however often it
        // comes, and the reply to the first request, should it still come, finds no callback. Not among the request
        // layer's own steps, which drop it as any other.
        std::vector<PendingCall> sentAgain;
        if (toldByANotice) {
            sentAgain = extractIf(calls_, [&](const PendingCall& call) {
                return call.action != action && call.action->name() == actions::kBuyDiamonds;
            });
            for (const PendingCall& call : calls_)
                announced.push_back({{call.action, call.owner, {}},
                                     call.action == action ? DropCause::NoticeOnTheCall : DropCause::Notice});
        }
        // The callbacks may hold the last references to engine objects, which must go on the main thread, and go
        // before a screen hears of the drop and calls again.
        engine::scheduler().runOnMainThread([this, dropped = std::exchange(calls_, {}),
                                             announced = std::move(announced),
                                             sentAgain = std::move(sentAgain)]() mutable {
            dropped.clear();
            for (const auto& [call, cause] : announced)
                announceDrop(call.owner, call.action->name(), cause, call.action);
            for (const PendingCall& call : sentAgain)
                start({call.owner, call.action->name(), call.action->params(), call.callback, call.action->cacheUse()});
        });
        replyQueue_.clear();
        restartTitle_.clear();
        restartMessage_ = data["message"].GetString();
        if (!handled && !disabled_.exchange(true))
            postWork(this, WorkQueue::kRestartOrder, &ActionDataManager::restartGame);
    }
    leaveFailedActions(action);
}

void ActionDataManager::restartGame()
{
    // No other order runs any more, so the report of what led here leaves now.
    logErrorWorker();

    std::unique_lock lock(mutex_);
    const std::string title = restartTitle_;
    const std::string message = restartMessage_;
    lock.unlock();

    if (restartDelegate_)
        restartDelegate_(title.empty() ? connectionErrorTitle() : title,
                         message.empty() ? pleaseRestartMessage() : message);
}

} // namespace velloquin
