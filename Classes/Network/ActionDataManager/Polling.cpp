// The periodic poll, and the pause that lasts until the first one is answered.

#include "Engine/Base/Scheduler.h"
#include "Engine/Http/HttpClient.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionDataManager/ConnectionTexts.h"
#include "Network/NetworkHost.h"

namespace velloquin {
namespace {

// Together with the manager's address this key identifies the timer, so scheduling and
// unscheduling must use the same one.
constexpr const char* kPollTimer = "poll";

} // namespace

void ActionDataManager::setHeld(bool held)
{
    const Lock lock(mutex_);
    held_ = held;
}

bool ActionDataManager::isPaused() const
{
    const Lock lock(mutex_);
    return held_;
}

// Decides anew whether the channel is held: closed while the first poll is out, opened just long
// enough for a pending user data reload, and otherwise resumed.
void ActionDataManager::pause()
{
    if (firstPollPending_) {
        setHeld(true);
    } else if (reloadUserData_ && NetworkHost::current().session().userId != 0) {
        // Cleared before the reload, so that the next pass through here resumes the channel
        // instead of loading again.
        reloadUserData_ = false;
        setHeld(false);
        NetworkHost::current().updateUserDataAfterBackground();
        setHeld(true);
    } else {
        resume();
    }
}

void ActionDataManager::resume()
{
    if (firstPollPending_)
        return;
    setHeld(false);
    replayHeldCalls();
}

// The order matters: startPolling() returns at once while a timer runs, so the old one stops
// first, and the channel is open while the new poll starts. The closing pause() then holds it
// until that poll is answered.
void ActionDataManager::retryFirstPoll(bool reloadUserData)
{
    reloadUserData_ = reloadUserData;
    engine::HttpClient::instance().clearQueues();
    stopPolling();
    setHeld(false);
    firstPollPending_ = true;
    startPolling(kDefaultPollSeconds, false);
    pause();
}

// Without restart, a running timer is left alone and a new one polls at once; with restart, the
// timer is replaced and the next poll waits a full interval.
void ActionDataManager::startPolling(float intervalSeconds, bool restart)
{
    if (polling_ && !restart)
        return;
    stopPolling();
    polling_ = true;
    pollIntervalSeconds_ = static_cast<int>(intervalSeconds);
    if (!restart)
        loadPollActions();
    engine::scheduler().schedule(
        this, kPollTimer, [this](float) { loadPollActions(); }, intervalSeconds);
}

void ActionDataManager::stopPolling()
{
    polling_ = false;
    engine::scheduler().unschedule(this, kPollTimer);
}

void ActionDataManager::addPollingActionData(Owner owner, const std::string& name, const ActionParams& params,
                                             ServerCallback callback)
{
    pollingActions_[name] = {owner, name, params, std::move(callback)};
}

void ActionDataManager::removePollingActionData(const std::string& name)
{
    pollingActions_.erase(name);
}

void ActionDataManager::loadPollActions()
{
    // Walks a copy, so a call that adds or removes a polling action cannot upset the loop.
    for (const auto& [name, call] : std::map(pollingActions_)) {
        if (call.owner)
            start(call);
    }
}

void ActionDataManager::pollCallback(const GameJSONValue& data, bool success, bool)
{
    if (!success) {
        if (firstPollPending_)
            firstPollFailed();
        return;
    }
    if (firstPollPending_)
        firstPollAnswered();

    // An interval of nothing would poll on every frame.
    const int nextPoll = data["next_poll"].GetInt();
    // With a 20-second interval, a next_poll of 30 replaces the timer, while 20 leaves it running
    // undisturbed.
    if (nextPoll > 0 && nextPoll != pollIntervalSeconds_)
        startPolling(static_cast<float>(nextPoll), true);
}

void ActionDataManager::firstPollAnswered()
{
    // Must be cleared before pause(), which would otherwise hold the channel again.
    firstPollPending_ = false;
    pause();

    std::unique_lock lock(mutex_);
    const bool recovered = useNewRetryOption_ && std::exchange(retry_.firstPollFailed, false);
    lock.unlock();
    if (recovered)
        NetworkHost::current().internetConnectivity();
}

void ActionDataManager::firstPollFailed()
{
    if (useNewRetryOption_)
        restartGame();
    else
        NetworkHost::current().internetConnectivityShowAlert(connectionErrorTitle(), pleaseRestartMessage());
}

} // namespace velloquin
