// A change to a node over time.
#pragma once

#include "Engine/Base/Ref.h"

namespace engine {

class Node;

/// Made by the functions of Actions.h and started with `Node::runAction`. An action drives one node at a time, and can
/// be run again once it has finished or been stopped. A subclass overrides `begin` and `update`.
class Action : public Object {
public:
    static constexpr int kNoTag = -1;

    explicit Action(float duration = 0);
    ~Action() override;

    /// How many actions exist, running or kept for later.
    static int liveCount();

    /// Seconds; infinite for an endless repeat.
    float getDuration() const { return duration_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    /// The node being driven; null when the action is not running.
    Node* getTarget() const { return target_; }
    bool isDone() const { return elapsed_ >= duration_ && stepped_; }

    // For the action manager and for actions that contain others

    void start(Node& target);
    virtual void stop() { target_ = nullptr; }
    /// Moves on by `dt` seconds.
    virtual void step(float dt);
    /// Shows the state at a fraction of the duration. The last call has exactly 1; an easing may overshoot before that.
    virtual void update(float progress);

protected:
    /// Notes the target's state at the start.
    virtual void begin() {}

private:
    float duration_;
    float elapsed_ = 0;
    bool stepped_ = false;
    int tag_ = kNoTag;
    Node* target_ = nullptr;
};

} // namespace engine
