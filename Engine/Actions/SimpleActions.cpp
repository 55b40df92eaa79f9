// The actions that change one thing about a node.
#include "Engine/Actions/Actions.h"
#include "Engine/Actions/TweenDelegate.h"
#include "Engine/Scene/RadialProgress.h"

#include <cmath>

namespace engine::actions {

namespace {

/// Shows the state at a fraction of the duration.
using Updater = std::function<void(float progress)>;
/// Notes a node's state at the start of a run and answers the updater for that run.
using Starter = std::function<Updater(Node&)>;

// Calls its starter at the beginning of each run and hands the progress to the updater that it
// answers. As the node's state is read anew in begin, an action can be run again, in repeat for
// example, and goes on from where the node is then.
class SimpleAction : public Action {
public:
    SimpleAction(float duration, Starter starter) : Action(duration), starter_(std::move(starter)) {}

    void update(float progress) override
    {
        // Held, as the update may start this very action again.
        const auto updater = updater_;
        (*updater)(progress);
    }

private:
    void begin() override { updater_ = std::make_shared<Updater>(starter_(*getTarget())); }

    // Kept for the whole life of the action, as the updaters of callWithNode and the reporting
    // tween refer to functions inside it.
    Starter starter_;
    // Called in place and not copied, because the closure from moving keeps its state between
    // updates.
    std::shared_ptr<Updater> updater_;
};

Ref<Action> overTime(float duration, Starter starter)
{
    return make<SimpleAction>(duration, std::move(starter));
}

std::uint8_t mixChannel(std::uint8_t from, std::uint8_t to, float progress)
{
    // Easing can take progress outside 0 to 1. From 0 to 255 at 1.2 is 306, which the cast alone
    // would wrap to 50.
    return static_cast<std::uint8_t>(std::clamp(std::lround(from + (to - from) * progress), 0L, 255L));
}

// Adds to its own path whatever else moved the node since the last update. From 0 to 100 it sets
// 50 at half way; if something then adds 10, the update at 0.6 finds a drift of 10 and sets 70.
// The end is thus the goal plus the drift.
Updater moving(Node& node, Vec2 to)
{
    const Vec2 from = node.getPosition();
    return [&node, from, to, last = from, drift = Vec2()](float progress) mutable {
        drift += node.getPosition() - last;
        last = Vec2(std::lerp(from.x, to.x, progress), std::lerp(from.y, to.y, progress)) + drift;
        node.setPosition(last);
    };
}

// Sets the scale outright, so of two scalings at once the one updated last wins, unlike with
// moves.
Updater scaling(Node& node, Vec2 to)
{
    return [&node, from = Vec2(node.getScaleX(), node.getScaleY()), to](float progress) {
        node.setScale(std::lerp(from.x, to.x, progress), std::lerp(from.y, to.y, progress));
    };
}

Updater rotating(Node& node, float from, float to)
{
    return [&node, from, to](float progress) { node.setRotation(std::lerp(from, to, progress)); };
}

} // namespace

Ref<Action> moveTo(float duration, Vec2 position)
{
    return overTime(duration, [=](Node& node) { return moving(node, position); });
}

Ref<Action> moveBy(float duration, Vec2 offset)
{
    // The goal is fixed when a run begins, so repeated runs carry on from each other.
    return overTime(duration, [=](Node& node) { return moving(node, node.getPosition() + offset); });
}

Ref<Action> scaleTo(float duration, float scale)
{
    return scaleTo(duration, scale, scale);
}

Ref<Action> scaleTo(float duration, float scaleX, float scaleY)
{
    return overTime(duration, [=](Node& node) { return scaling(node, {scaleX, scaleY}); });
}

Ref<Action> scaleBy(float duration, float factor)
{
    // A scale of 2 with a factor of 1.5 ends at 3, and a second run ends at 4.5.
    return overTime(duration,
                    [=](Node& node) { return scaling(node, Vec2(node.getScaleX(), node.getScaleY()) * factor); });
}

Ref<Action> rotateTo(float duration, float degrees)
{
    return overTime(duration, [=](Node& node) {
        // Shifts the start by whole turns, not the goal, so the node ends at exactly the given
        // degrees. From 350 to 10 the remainder of -340 is 20, so the turn runs from -10 to 10.
        return rotating(node, degrees - std::remainder(degrees - node.getRotation(), 360.f), degrees);
    });
}

Ref<Action> rotateBy(float duration, float degrees)
{
    // Whole turns are kept, so 720 degrees turns the node twice.
    return overTime(duration,
                    [=](Node& node) { return rotating(node, node.getRotation(), node.getRotation() + degrees); });
}

Ref<Action> rotateBy3D(float duration, Vec3 degrees)
{
    return overTime(duration, [=](Node& node) -> Updater {
        return [&node, from = node.getRotation3D(), degrees](float progress) {
            node.setRotation3D(from + degrees * progress);
        };
    });
}

Ref<Action> fadeTo(float duration, std::uint8_t opacity)
{
    return overTime(duration, [=](Node& node) -> Updater {
        return [&node, from = node.getOpacity(), opacity](float progress) {
            node.setOpacity(mixChannel(from, opacity, progress));
        };
    });
}

Ref<Action> fadeIn(float duration)
{
    return fadeTo(duration, 255);
}

Ref<Action> fadeOut(float duration)
{
    return fadeTo(duration, 0);
}

Ref<Action> tintTo(float duration, Color3 color)
{
    return overTime(duration, [=](Node& node) -> Updater {
        return [&node, from = node.getColor(), color](float progress) {
            node.setColor({mixChannel(from.r, color.r, progress), mixChannel(from.g, color.g, progress),
                           mixChannel(from.b, color.b, progress)});
        };
    });
}

Ref<Action> progressFromTo(float duration, float fromPercentage, float toPercentage)
{
    return overTime(duration, [=](Node& node) -> Updater {
        // The cast is made once for each run; with another kind of node the dial is null and the
        // action merely takes its time.
        return [=, dial = dynamic_cast<RadialProgress*>(&node)](float progress) {
            if (dial)
                dial->setPercentage(std::lerp(fromPercentage, toPercentage, progress));
        };
    });
}

Ref<Action> tween(float duration, std::string key, float from, float to)
{
    return overTime(duration, [=, key = std::move(key)](Node& node) -> Updater {
        return [=, delegate = dynamic_cast<TweenDelegate*>(&node)](float progress) {
            if (delegate)
                delegate->updateTweenAction(std::lerp(from, to, progress), key);
        };
    });
}

Ref<Action> tween(float duration, float from, float to, std::function<void(float)> report)
{
    return overTime(duration, [=, report = std::move(report)](Node&) -> Updater {
        return [=, &report](float progress) { report(std::lerp(from, to, progress)); };
    });
}

Ref<Action> delay(float duration)
{
    return make<Action>(duration);
}

Ref<Action> show()
{
    return callWithNode([](Node* node) { node->setVisible(true); });
}

Ref<Action> hide()
{
    return callWithNode([](Node* node) { node->setVisible(false); });
}

Ref<Action> place(Vec2 position)
{
    return callWithNode([position](Node* node) { node->setPosition(position); });
}

Ref<Action> removeSelf(bool cleanup)
{
    // If the removal stops the action that contains this step, Composite::advance reports the
    // interruption and the remaining steps are not run.
    return callWithNode([cleanup](Node* node) { node->removeFromParent(cleanup); });
}

Ref<Action> call(std::function<void()> function)
{
    if (!function)
        return delay(0);
    return callWithNode([function = std::move(function)](Node*) { function(); });
}

Ref<Action> callWithNode(std::function<void(Node*)> function)
{
    // Calling an empty std::function would throw, so a delay of no length takes its place.
    if (!function)
        return delay(0);
    // Has no length, so Composite::advance updates it once in a run, with progress 1, and the
    // function is called once.
    return overTime(0, [function = std::move(function)](Node& node) -> Updater {
        return [&function, &node](float) { function(&node); };
    });
}

} // namespace engine::actions
