// The curves that an action's progress can follow.
#pragma once

namespace engine {

enum class Easing {
    Linear,
    /// Polynomial; the parameter is the rate: t^rate, t^(1/rate), and t^rate mirrored about the middle.
    In,
    Out,
    InOut,
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    /// The parameter is the period.
    ElasticIn,
    ElasticOut,
    ElasticInOut,
};

/// Exactly 0 at 0 and exactly 1 at 1. A parameter of 0 stands for the usual one: rate 2, period 0.3.
float applyEasing(Easing easing, float progress, float parameter = 0);

} // namespace engine
