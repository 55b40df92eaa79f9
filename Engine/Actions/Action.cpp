/*
 * Keeps an action's clock: start() resets it, and step() advances it and turns the elapsed seconds
 * into the fraction that update() shows.
 */
#include "Engine/Actions/Action.h"

#include "Engine/Base/TimeTolerance.h"

#include <atomic>

namespace engine {

namespace {

std::atomic<int> liveActions = 0;

} // namespace

Action::Action(float duration) : duration_(duration > 0 ? duration : 0)
{
    ++liveActions;
}

Action::~Action()
{
    --liveActions;
}

int Action::liveCount()
{
    return liveActions;
}

void Action::start(Node& target)
{
    target_ = &target;
    elapsed_ = 0;
    stepped_ = false;
    begin();
}

void Action::step(float dt)
{
    stepped_ = true;
    elapsed_ += dt;
    // An action of zero length skips the division and goes straight to update(1).
    if (elapsed_ + kTimeTolerance < duration_) {
        update(elapsed_ / duration_);
        return;
    }
    elapsed_ = duration_;
    update(1);
}

void Action::update(float) {}

} // namespace engine
