// The line of failed actions, its retry timer and the connection-error popup.

#include "Engine/Base/Scheduler.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionDataManager/ConnectionTexts.h"
#include "Network/NetworkHost.h"
#include "Network/NetworkScreenHost.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/CrashReports.h"
#include "Utilities/StringUtil.h"

namespace velloquin {
namespace {

constexpr float kNextInLineSeconds = 0.01F;
constexpr int kPopupTimeoutSeconds = 60;
constexpr const char* kRetryTimer = "retry_failed_action";

} // namespace

bool ActionDataManager::isHead(const ActionPtr& action) const
{
    return !retry_.failedActions.empty() && retry_.failedActions.front() == action;
}

std::optional<ActionDataManager::FailureTrace> ActionDataManager::headTrace() const
{
    if (retry_.failedActions.empty())
        return std::nullopt;
    const Action& head = *retry_.failedActions.front();
    return FailureTrace{head.name(), head.retry.attemptCount, head.retry.backOffSeconds};
}

/// However an action ends, the line moves on; and the channel opens again behind the last one.
void ActionDataManager::leaveFailedActions(const ActionPtr& action)
{
    const bool wasHead = isHead(action);
    std::erase(retry_.failedActions, action);
    if (!wasHead)
        return;

    retry_.headFailures = 0;
    retry_.tryInSeconds = 0;
    if (retry_.failedActions.empty()) {
        postOrder("hideConnectionErrorWorkOrder", &ActionDataManager::hideConnectionError);
        engine::scheduler().runOnMainThread([this] { reopenChannel(); });
    } else {
        delayedRetryFailedAction(kNextInLineSeconds);
    }
}

/// On the main thread, so that no new call overtakes the held ones.
void ActionDataManager::reopenChannel()
{
    {
        const Lock lock(mutex_);
        if (!retry_.failedActions.empty() || !std::exchange(retry_.holdNewCalls, false))
            return;
    }
    replayHeldCalls();
}

void ActionDataManager::delayedRetryFailedAction(float delaySeconds)
{
    if (!std::exchange(retry_.retryScheduled, true))
        engine::scheduler().scheduleOnce(
            this, kRetryTimer, [this](float) { delayedRetryFailedActionHandler(); }, delaySeconds);
}

void ActionDataManager::delayedRetryFailedActionHandler()
{
    std::unique_lock lock(mutex_);
    retry_.retryScheduled = false;
    std::optional<FailureTrace> head = headTrace();
    const bool silent = retry_.headFailures <= kSilentRetries;
    lock.unlock();

    if (head && silent) {
        head->backOffSeconds = kSilentRetrySeconds;
        logConnectionError("silent_retry", head);
    }
    retryFailedAction();
}

void ActionDataManager::retryFailedAction()
{
    std::unique_lock lock(mutex_);
    if (retry_.failedActions.empty())
        return;
    const ActionPtr head = retry_.failedActions.front();
    if (!firstPollPending_)
        held_ = false;
    lock.unlock();
    runAgain(head);
}

void ActionDataManager::runAgain(const ActionPtr& action)
{
    {
        const Lock lock(mutex_);
        // The popup's time-out can ask for a retry while a slow attempt is still out; a purchase must not go twice.
        if (disabled_ || action->retry.attemptRunning)
            return;
        if (!findCall(action)) {
            leaveFailedActions(action);
            return;
        }
    }
    leaveBreadcrumb(action->name() + " loadAction");
    run(action);
}

void ActionDataManager::logConnectionError(const char* type, const std::optional<FailureTrace>& trace)
{
    if (!trace)
        return;
    Pixlog::logEvent("Error", {{"error_type", "connection_error"},
                               {"type", type},
                               {"latency_time", StringUtil::format("%g", trace->backOffSeconds)},
                               {"amount", trace->attemptCount},
                               {"action_name", trace->name}});
}

void ActionDataManager::logForHead(const char* type)
{
    std::unique_lock lock(mutex_);
    const std::optional<FailureTrace> head = headTrace();
    lock.unlock();
    logConnectionError(type, head);
}

void ActionDataManager::showConnectionErrorWorkOrder(int seconds)
{
    if (retry_.tryInSeconds != 0)
        return;
    retry_.tryInSeconds = seconds;
    postOrder("showConnectionErrorWorkOrder", &ActionDataManager::showConnectionError);
}

void ActionDataManager::showConnectionError()
{
    std::unique_lock lock(mutex_);
    const int tryInSeconds = std::exchange(retry_.tryInSeconds, 0);
    lock.unlock();

    NetworkScreenHost& screens = NetworkScreenHost::current();
    const auto shown = screens.shownConnectionError();
    // The restart alert stays, where the retry dialog would take its place: once the calls went through again that
    // dialog would go, and the failure that only the restart mends, such as a load that can go no further, would be
    // left with no way on. The restart drops the failed calls too.
    if (shown == NetworkScreenHost::ConnectionErrorType::AwaitsRestart)
        return;
    if (shown == NetworkScreenHost::ConnectionErrorType::Retryable) {
        logForHead("retry_failed");
        screens.updateTryInSeconds(tryInSeconds);
        return;
    }

    if (shown)
        screens.hideConnectionError();
    screens.showConnectionError({
        .title = connectionErrorTitle(),
        .body = localizedBuiltin(tryInSeconds < 1 ? "con_error_body_timeout" : "con_error_body_trying"),
        .timeoutBody = localizedBuiltin("con_error_body_timeout"),
        .retryText = StringUtil::getUpperString(localizedBuiltin("Retry")),
        .restartText = StringUtil::getUpperString(localizedBuiltin("Restart")),
        .timeoutSeconds = kPopupTimeoutSeconds,
        .tryInSeconds = tryInSeconds,
        .onRetry = [this](bool pressed) { retryHandler(pressed); },
        .onRestart = [this] { restartHandler(); },
    });
    logForHead("show");
}

void ActionDataManager::hideConnectionError()
{
    std::unique_lock lock(mutex_);
    const std::optional<FailureTrace> head = headTrace();
    const std::optional<FailureTrace> recovered = std::exchange(retry_.lastRecovered, std::nullopt);
    lock.unlock();

    // The calls' recovery mends nothing that the restart alert stands for.
    const auto shown = NetworkScreenHost::current().shownConnectionError();
    if (shown && shown != NetworkScreenHost::ConnectionErrorType::AwaitsRestart) {
        NetworkScreenHost::current().hideConnectionError();
        logConnectionError("hide", head ? head : recovered);
    }
}

void ActionDataManager::retryHandler(bool pressed)
{
    logForHead(pressed ? "user_retry" : "auto_retry");
    delayedRetryFailedActionHandler();
}

void ActionDataManager::restartHandler()
{
    logForHead("restart");
    hideConnectionError();
    {
        const Lock lock(mutex_);
        retry_.failedActions.clear();
        retry_.holdNewCalls = false;
        retry_.headFailures = 0;
        held_ = false;
    }
    NetworkHost::current().reloadGame();
}

} // namespace velloquin
