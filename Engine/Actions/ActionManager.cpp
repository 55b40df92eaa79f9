/*
 * Steps the running actions of the nodes on each update. runs_ shares ownership of the runs, while
 * byTarget_ lists the active ones of each node by plain pointer. finish() takes a run off its
 * node's list and clears its target, and the run itself stays in runs_ until the next update()
 * sweeps it out. A null target therefore marks a finished run.
 */
#include "Engine/Actions/ActionManager.h"

#include "Engine/Base/Director.h"
#include "Engine/Base/Immortal.h"
#include "Engine/Scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target)
        return;
    // Made before the removal because it holds the action, which might otherwise be released with
    // its old run. Adding an action that is already running restarts it, even on another node.
    auto run = std::make_shared<Run>(Run{.action = action, .target = target, .paused = paused});
    removeAction(action);
    byTarget_[target].push_back(run.get());
    runs_.push_back(std::move(run));
    action->start(*target);
}

void ActionManager::finish(Run& run)
{
    const auto siblings = byTarget_.find(std::exchange(run.target, nullptr));
    std::erase(siblings->second, &run);
    if (siblings->second.empty())
        byTarget_.erase(siblings);
    // Released last: what the action captured may call the manager as it goes.
    const Ref<Action> action = std::move(run.action);
    action->stop();
}

void ActionManager::removeAction(Action* action)
{
    const auto found = action ? byTarget_.find(action->getTarget()) : byTarget_.end();
    if (found == byTarget_.end())
        return;
    const auto run = std::ranges::find_if(found->second, [&](const Run* each) { return each->action == action; });
    if (run != found->second.end())
        finish(**run);
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    removeAction(getActionByTag(tag, target));
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    // Looked up afresh each time, since finish() erases the list with its last run and a released
    // action may call the manager.
    for (auto found = byTarget_.find(target); found != byTarget_.end(); found = byTarget_.find(target))
        finish(*found->second.back());
}

void ActionManager::removeAllActions()
{
    while (!byTarget_.empty())
        finish(*byTarget_.begin()->second.back());
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const auto found = byTarget_.find(target);
    if (found == byTarget_.end() || tag == Action::kNoTag)
        return nullptr;
    // Several actions may share a tag; the one added first is returned.
    const auto run = std::ranges::find(found->second, tag, [](const Run* each) { return each->action->getTag(); });
    return run == found->second.end() ? nullptr : (*run)->action.get();
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const auto found = byTarget_.find(target);
    return found == byTarget_.end() ? 0 : static_cast<int>(found->second.size());
}

bool ActionManager::hasFiniteActionsRunning() const
{
    return std::ranges::any_of(runs_, [](const auto& run) {
        return run->target && !run->paused && std::isfinite(run->action->getDuration());
    });
}

void ActionManager::setPaused(const Node* target, bool paused)
{
    if (const auto found = byTarget_.find(target); found != byTarget_.end()) {
        for (Run* run : found->second)
            run->paused = paused;
    }
}

void ActionManager::pauseTarget(const Node* target)
{
    setPaused(target, true);
}

void ActionManager::resumeTarget(const Node* target)
{
    setPaused(target, false);
}

void ActionManager::update(float dt)
{
    std::erase_if(runs_, [](const auto& run) { return !run->target; });
    // An action often starts in a slow frame, such as the one that builds a screen; that time is not taken from it.
    const float firstStep = std::min(dt, static_cast<float>(director().getAnimationInterval()));
    // A copy, because a step may add or remove actions. Those added now wait for the next update,
    // and those removed are skipped by their null target.
    const auto runs = runs_;
    for (const auto& run : runs) {
        if (!run->target || run->paused)
            continue;
        // Keeps the node alive, as the next line does the action, if the step drops the last other
        // reference.
        const Ref<Node> keepTarget = run->target;
        const Ref<Action> action = run->action;
        action->step(std::exchange(run->fresh, false) ? firstStep : dt);
        // The step may have removed this very run, and finish() needs a target to find its list.
        if (run->target && action->isDone())
            finish(*run);
    }
}

ActionManager& actionManager()
{
    return immortal<ActionManager>();
}

} // namespace engine
