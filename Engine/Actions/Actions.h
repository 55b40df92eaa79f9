// The ready-made actions. Durations are in seconds.
//
//     using namespace engine::actions;
//     node->runAction(sequence({ease(Easing::BackOut, moveTo(0.3f, home)), delay(1), call([this] { close(); })}));
#pragma once

#include "Engine/Actions/Action.h"
#include "Engine/Actions/Easing.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::actions {

using engine::Easing;

/// Moves add up with each other and with whatever else changes the position meanwhile.
Ref<Action> moveTo(float duration, Vec2 position);
Ref<Action> moveBy(float duration, Vec2 offset);
Ref<Action> scaleTo(float duration, float scale);
Ref<Action> scaleTo(float duration, float scaleX, float scaleY);
Ref<Action> scaleBy(float duration, float factor);
/// The short way round.
Ref<Action> rotateTo(float duration, float degrees);
Ref<Action> rotateBy(float duration, float degrees);
/// Turns the node in space by these degrees about x, y and z (`Node::setRotation3D`).
Ref<Action> rotateBy3D(float duration, Vec3 degrees);

/// From the node's opacity at the start.
Ref<Action> fadeTo(float duration, std::uint8_t opacity);
Ref<Action> fadeIn(float duration);
Ref<Action> fadeOut(float duration);
Ref<Action> tintTo(float duration, Color3 color);
/// For a `RadialProgress`.
Ref<Action> progressFromTo(float duration, float fromPercentage, float toPercentage);

/// Reports values from `from` to exactly `to` to a node that is a `TweenDelegate`; does nothing to another node.
Ref<Action> tween(float duration, std::string key, float from, float to);
/// The same, reported to a function.
Ref<Action> tween(float duration, float from, float to, std::function<void(float)> report);

Ref<Action> delay(float duration);
Ref<Action> show();
Ref<Action> hide();
Ref<Action> place(Vec2 position);
Ref<Action> removeSelf(bool cleanup = true);
Ref<Action> call(std::function<void()> function);
/// The function gets the node that runs the action.
Ref<Action> callWithNode(std::function<void(Node*)> function);

/// One after the other. Null entries are skipped.
Ref<Action> sequence(std::vector<Ref<Action>> steps);
/// Side by side, for as long as the longest. Null entries are skipped.
Ref<Action> spawn(std::vector<Ref<Action>> parts);
Ref<Action> repeat(Ref<Action> action, int times);
/// To be run directly, not from inside another action.
Ref<Action> repeatForever(Ref<Action> action);
Ref<Action> ease(Easing easing, Ref<Action> action, float parameter = 0);

} // namespace engine::actions
