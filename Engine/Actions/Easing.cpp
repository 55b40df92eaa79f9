/*
 * Bends a linear progress into a curve. Most families are written once, as a curve that starts
 * slowly, and easeOut and easeInOut derive the other forms by mirroring it. applyEasing picks the
 * curve and answers both ends itself, so the curves need not meet 0 and 1 exactly.
 */
#include "Engine/Actions/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kOvershoot = 1.70158f;
// easeInOut halves the curve's height, so the overshoot is enlarged: either way the dip is about
// 0.1.
constexpr float kInOutOvershoot = kOvershoot * 1.525f;

/// The curve that ends as the given one begins.
template <class Curve>
float easeOut(Curve in, float t)
{
    return 1 - in(1 - t);
}

template <class Curve>
float easeInOut(Curve in, float t)
{
    // With a square curve, 0.25 gives 0.5 * 0.5 / 2 = 0.125, and 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float sine(float t)
{
    return 1 - std::cos(t * kPi / 2);
}

float exponential(float t)
{
    // At 0 this would be about 0.001, not 0.
    return std::exp2(10 * (t - 1));
}

auto back(float overshoot)
{
    return [overshoot](float t) { return t * t * ((overshoot + 1) * t - overshoot); };
}

float bounceOut(float t)
{
    const auto arc = [t](float middle, float floor) {
        // 7.5625 is 2.75 squared, so neighbouring arcs meet at 1: at t = 2 / 2.75 one gives 0.25 +
        // 0.75 and the next 0.0625 + 0.9375.
        return 7.5625f * (t - middle / 2.75f) * (t - middle / 2.75f) + floor;
    };
    if (t < 1 / 2.75f)
        return arc(0, 0);
    if (t < 2 / 2.75f)
        return arc(1.5f, 0.75f);
    if (t < 2.5f / 2.75f)
        return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

float bounce(float t)
{
    return 1 - bounceOut(1 - t);
}

auto elastic(float period)
{
    // The cosine swings within the growing height of the exponential: with period 0.3, t = 0.85
    // gives about -0.35.
    return [period](float t) { return exponential(t) * std::cos((t - 1) * 2 * kPi / period); };
}

} // namespace

float applyEasing(Easing easing, float progress, float parameter)
{
    // Progress outside the range, as from an overshooting outer ease, passes unchanged; pow would
    // give NaN for a negative base and a fractional rate.
    if (progress <= 0 || progress >= 1)
        return progress;
    const float rate = parameter > 0 ? parameter : 2;
    const float period = parameter > 0 ? parameter : 0.3f;
    const auto power = [rate](float t) { return std::pow(t, rate); };

    switch (easing) {
    case Easing::Linear:
        return progress;
    case Easing::In:
        return power(progress);
    case Easing::Out:
        // Not the mirror of In: at rate 2, 0.25 gives 0.5 here, where the mirror would give
        // 0.4375.
        return std::pow(progress, 1 / rate);
    case Easing::InOut:
        return easeInOut(power, progress);
    case Easing::SineIn:
        return sine(progress);
    case Easing::SineOut:
        return easeOut(sine, progress);
    case Easing::SineInOut:
        return easeInOut(sine, progress);
    case Easing::ExponentialIn:
        return exponential(progress);
    case Easing::ExponentialOut:
        return easeOut(exponential, progress);
    case Easing::ExponentialInOut:
        return easeInOut(exponential, progress);
    case Easing::BackIn:
        return back(kOvershoot)(progress);
    case Easing::BackOut:
        return easeOut(back(kOvershoot), progress);
    case Easing::BackInOut:
        return easeInOut(back(kInOutOvershoot), progress);
    case Easing::BounceIn:
        return bounce(progress);
    case Easing::BounceOut:
        return bounceOut(progress);
    case Easing::BounceInOut:
        return easeInOut(bounce, progress);
    case Easing::ElasticIn:
        return elastic(period)(progress);
    case Easing::ElasticOut:
        return easeOut(elastic(period), progress);
    case Easing::ElasticInOut:
        return easeInOut(elastic(period), progress);
    }
    return progress;
}

} // namespace engine
