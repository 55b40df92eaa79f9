// Affine transforms of the plane.
#pragma once

#include "Engine/Math/Geometry.h"

namespace engine {

/// Maps (x, y) to (a x + c y + tx, b x + d y + ty). The default is the identity.
struct Transform {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    static constexpr Transform translation(Vec2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
    static constexpr Transform scaling(float x, float y) { return {x, 0, 0, y, 0, 0}; }

    bool operator==(const Transform&) const = default;

    constexpr Vec2 apply(Vec2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    /// The upright box around the transformed rectangle.
    Rect apply(const Rect& rect) const;

    /// `inner` first, then this.
    constexpr Transform operator*(const Transform& inner) const
    {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    /// A transform that flattens the plane has no inverse; the answer then maps everything to the origin.
    Transform inverse() const;
};

} // namespace engine
