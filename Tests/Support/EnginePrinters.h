// Lets a failed expectation show the engine's value types readably.
#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Math/Geometry.h"

#include <ostream>

namespace engine {

// GoogleTest finds these overloads by argument-dependent lookup, so they have to stay in the
// namespace of the types they print.
inline void PrintTo(Vec2 point, std::ostream* out)
{
    *out << '(' << point.x << ", " << point.y << ')';
}

inline void PrintTo(Size size, std::ostream* out)
{
    *out << size.width << " x " << size.height;
}

inline void PrintTo(const Rect& rect, std::ostream* out)
{
    PrintTo(rect.size, out);
    *out << " at ";
    PrintTo(rect.origin, out);
}

// The unary plus promotes a byte-sized channel to int, so 65 prints as "65" and not as "A".
inline void PrintTo(Color4 color, std::ostream* out)
{
    *out << "rgba(" << +color.r << ", " << +color.g << ", " << +color.b << ", " << +color.a << ')';
}

} // namespace engine
