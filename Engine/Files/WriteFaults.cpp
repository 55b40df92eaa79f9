#include "Engine/Files/WriteFaults.h"

#include "Engine/Base/Immortal.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

constexpr const char* kStepNames[] = {"Open", "Write", "Rename", "Remove"};

struct State {
    std::mutex mutex;
    WriteFaults::Plan plan;
    int steps = 0;
    std::string hit;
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

bool WriteFaults::allows(Step step, const std::string& path)
{
    if (!armed)
        return true;
    std::unique_lock lock(state().mutex);
    const Plan& plan = state().plan;
    if (!path.ends_with(plan.file))
        return true;
    const int number = ++state().steps;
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
