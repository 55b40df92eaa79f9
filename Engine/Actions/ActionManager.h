// Steps the running actions once a frame.
#pragma once

#include "Engine/Actions/Action.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

/// Keeps actions alive but not their nodes: a node's destructor removes its actions. Actions run in the order they were
/// added, and one added during a frame's step first runs in the next frame. Main thread only.
class ActionManager {
public:
    /// An action that is running is taken from its node first.
    void addAction(Action* action, Node* target, bool paused = false);

    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    int getNumberOfRunningActionsInTarget(const Node* target) const;
    /// Whether any action that will end by itself is under way and not paused.
    bool hasFiniteActionsRunning() const;

    /// These reach the actions that the node has now.
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Run {
        Ref<Action> action;
        Node* target = nullptr;
        bool paused = false;
        bool fresh = true;
    };

    void finish(Run& run);
    void setPaused(const Node* target, bool paused);

    /// Finished runs, which have no target, stay here until the next update.
    std::vector<std::shared_ptr<Run>> runs_;
    std::unordered_map<const Node*, std::vector<Run*>> byTarget_;
};

ActionManager& actionManager();

} // namespace engine
