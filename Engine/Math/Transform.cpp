/*
 * Finds the box around a transformed rectangle, and the transform that undoes another.
 */
#include "Engine/Math/Transform.h"

namespace engine {

Rect Transform::apply(const Rect& rect) const
{
    const Vec2 corner = apply(rect.origin);
    const Vec2 across{a * rect.size.width, b * rect.size.width};
    const Vec2 up{c * rect.size.height, d * rect.size.height};
    // Sides reaching left or down move the corner. A quarter turn of {0, 0, 2, 1} has across (0,
    // 2) and up (-1, 0), giving {-1, 0, 1, 2}.
    return {corner.x + std::min(0.f, across.x) + std::min(0.f, up.x),
            corner.y + std::min(0.f, across.y) + std::min(0.f, up.y), std::abs(across.x) + std::abs(up.x),
            std::abs(across.y) + std::abs(up.y)};
}

Transform Transform::inverse() const
{
    const float determinant = a * d - b * c;
    if (determinant == 0)
        return scaling(0, 0);
    return {d / determinant,
            -b / determinant,
            -c / determinant,
            a / determinant,
            (c * ty - d * tx) / determinant,
            (b * tx - a * ty) / determinant};
}

} // namespace engine
