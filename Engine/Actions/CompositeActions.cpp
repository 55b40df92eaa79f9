// The actions that are made of other actions.
#include "Engine/Actions/Actions.h"
#include "Engine/Base/TimeTolerance.h"

#include <cmath>
#include <limits>

namespace engine::actions {

namespace {

using Parts = std::vector<Ref<Action>>;

/// Any part may stop the whole action, or start it again, from inside its update; the frame's work then ends there.
class Composite : public Action {
public:
    // The duration covers all the parts together, and subclasses reach the parts only through
    // parts().
    Composite(float duration, Parts parts) : Action(duration), parts_(std::move(parts)) {}

    void stop() override
    {
        // Counted, not flagged: a part that stops this action and starts it again within one
        // update leaves it with a target, and only the changed count tells advance that the old
        // run is over.
        ++interruptions_;
        for (const Ref<Action>& part : parts_) {
            if (part->getTarget() == getTarget())
                part->stop();
        }
        Action::stop();
    }

protected:
    enum class Outcome { Running, Finished, Interrupted };

    const Parts& parts() const { return parts_; }

    /// Brings a part that began at `startTime` up to the whole action's progress.
    Outcome advance(Action& part, float startTime, float progress)
    {
        // In a sequence of 1 s and 2 s, progress 0.5 is 1.5 s of 3, so the second step is 0.5 s in
        // and gets progress 0.25.
        const float time = progress * getDuration() - startTime;
        // At progress 1 the part ends whatever its time says, as rounded sums of durations can
        // leave it a little short.
        const bool finished = progress == 1 || time + kTimeTolerance >= part.getDuration();
        const int interruptionsBefore = interruptions_;
        // A zero-length part is updated only when finished, so nothing is divided by its duration.
        if (finished || part.getDuration() > 0)
            part.update(finished ? 1 : time / part.getDuration());
        // The part may already belong to a new run, so it is not stopped here, and callers leave
        // their own state alone too.
        if (interruptions_ != interruptionsBefore)
            return Outcome::Interrupted;
        if (!finished)
            return Outcome::Running;
        part.stop();
        return Outcome::Finished;
    }

private:
    Parts parts_;
    int interruptions_ = 0;
};

/// Runs its parts one after the other, a number of times.
class Sequence : public Composite {
public:
    Sequence(float duration, Parts steps, std::size_t rounds) : Composite(duration, std::move(steps)), rounds_(rounds)
    {}

    void update(float progress) override
    {
        // A long frame may finish several steps in one update. Without steps the bound is 0, so
        // the remainder by size is not reached.
        while (position_ < parts().size() * rounds_) {
            Action& step = *parts()[position_ % parts().size()];
            // A step starts only when its turn comes, so that it reads the node as the step before
            // left it.
            if (!std::exchange(stepStarted_, true))
                step.start(*getTarget());
            if (advance(step, stepStartTime_, progress) != Outcome::Finished)
                return;
            ++position_;
            stepStartTime_ += step.getDuration();
            stepStarted_ = false;
        }
    }

private:
    void begin() override
    {
        position_ = 0;
        stepStartTime_ = 0;
        stepStarted_ = false;
    }

    std::size_t rounds_;
    std::size_t position_ = 0;
    float stepStartTime_ = 0;
    bool stepStarted_ = false;
};

// Starts its parts together and passes over those that have finished, which have no target any
// more.
class Spawn : public Composite {
public:
    using Composite::Composite;

    void update(float progress) override
    {
        for (const Ref<Action>& part : parts()) {
            if (part->getTarget() && advance(*part, 0, progress) == Outcome::Interrupted)
                return;
        }
    }

private:
    void begin() override
    {
        for (const Ref<Action>& part : parts())
            part->start(*getTarget());
    }
};

// Lasts infinitely, so progress means nothing to it and the work is done in step. The other
// composites drive their parts through update alone, which is why this one has to be run directly.
class Forever : public Composite {
public:
    explicit Forever(Ref<Action> action) : Composite(std::numeric_limits<float>::infinity(), {std::move(action)}) {}

    void step(float dt) override
    {
        Action& round = *parts().front();
        roundTime_ += dt;
        round.step(dt);
        if (!getTarget() || !round.isDone())
            return;
        // What the frame had left over goes to the next round, so that a spinner does not stutter.
        const float duration = round.getDuration();
        // A round of 1 s at 2.3 s leaves 0.3 s: whole rounds that were missed are dropped. The max
        // keeps the rest from going negative if a round counts as done slightly early.
        const float leftOver = duration > 0 ? std::fmod(std::max(roundTime_ - duration, 0.f), duration) : 0;
        round.stop();
        begin();
        if (leftOver > kTimeTolerance) {
            roundTime_ = leftOver;
            round.step(leftOver);
        }
    }

private:
    void begin() override
    {
        roundTime_ = 0;
        parts().front()->start(*getTarget());
    }

    float roundTime_ = 0;
};

// Feeds its one part a bent progress, which can leave the range 0 to 1 with the back and elastic
// curves. The part is stopped by Composite::stop, not on reaching 1.
class Eased : public Composite {
public:
    Eased(const Ref<Action>& action, Easing easing, float parameter)
        : Composite(action->getDuration(), {action}), easing_(easing), parameter_(parameter)
    {}

    void update(float progress) override { parts().front()->update(applyEasing(easing_, progress, parameter_)); }

private:
    void begin() override { parts().front()->start(*getTarget()); }

    Easing easing_;
    float parameter_;
};

} // namespace

Ref<Action> sequence(Parts steps)
{
    std::erase(steps, nullptr);
    float total = 0;
    for (const Ref<Action>& step : steps)
        total += step->getDuration();
    return make<Sequence>(total, std::move(steps), 1);
}

Ref<Action> spawn(Parts parts)
{
    std::erase(parts, nullptr);
    float longest = 0;
    for (const Ref<Action>& part : parts)
        longest = std::max(longest, part->getDuration());
    return make<Spawn>(longest, std::move(parts));
}

Ref<Action> repeat(Ref<Action> action, int times)
{
    if (!action || times <= 0)
        return delay(0);
    return make<Sequence>(action->getDuration() * static_cast<float>(times), Parts{action}, times);
}

Ref<Action> repeatForever(Ref<Action> action)
{
    if (!action)
        return nullptr;
    return make<Forever>(std::move(action));
}

Ref<Action> ease(Easing easing, Ref<Action> action, float parameter)
{
    if (!action)
        return nullptr;
    return make<Eased>(action, easing, parameter);
}

} // namespace engine::actions
