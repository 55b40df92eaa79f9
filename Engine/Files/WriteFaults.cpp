#include "Engine/Files/WriteFaults.h"

#include "Engine/Base/Immortal.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace engine {
namespace {

constexpr const char* kStepNames[] = {"Open", "Write", "Rename", "Remove"};

struct State {
    std::mutex mutex;
    WriteFaults::Plan plan;
    int steps = 0;
    std::string hit;
    std::string trace;
    /// The thread that armed the plan; the trace marks the steps of others.
    std::thread::id armedBy;
};

/// Read without the lock, so that the everyday path costs one load.
std::atomic<bool> armed = false;

State& state()
{
    return immortal<State>();
}

} // namespace

void WriteFaults::arm(Plan plan)
{
    const std::lock_guard lock(state().mutex);
    state().plan = std::move(plan);
    state().steps = 0;
    state().hit.clear();
    state().trace.clear();
    state().armedBy = std::this_thread::get_id();
    armed = true;
}

void WriteFaults::disarm()
{
    const std::lock_guard lock(state().mutex);
    armed = false;
    state().plan = {};
}

int WriteFaults::stepsSoFar()
{
    const std::lock_guard lock(state().mutex);
    return state().steps;
}

std::string WriteFaults::hit()
{
    const std::lock_guard lock(state().mutex);
    return state().hit;
}

std::string WriteFaults::trace()
{
    const std::lock_guard lock(state().mutex);
    return state().trace;
}

bool WriteFaults::allows(Step step, const std::string& path)
{
    if (!armed)
        return true;
    std::unique_lock lock(state().mutex);
    const Plan& plan = state().plan;
    if (!path.ends_with(plan.file))
        return true;
    const int number = ++state().steps;
    state().trace += std::to_string(number) + " " + kStepNames[static_cast<int>(step)] + " " + path +
                     (std::this_thread::get_id() == state().armedBy ? "\n" : " (another thread)\n");
    const bool isReached = plan.action == Action::Fail && plan.staysFull ? number >= plan.at : number == plan.at;
    if (!isReached || plan.action == Action::Count)
        return true;
    if (state().hit.empty())
        state().hit = std::string(kStepNames[static_cast<int>(step)]) + " " + path;
    if (plan.action == Action::Fail) {
        errno = ENOSPC;
        return false;
    }
    const Killer kill = plan.kill;
    lock.unlock();
    std::fflush(nullptr);
    if (kill)
        kill(step, path);
    _exit(EXIT_SUCCESS);
}

} // namespace engine
