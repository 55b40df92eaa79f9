// Points, sizes and rectangles. The y axis points up.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>

namespace engine {

/// Coordinates may be given as any kind of number, so that `{width / 2.0, 0}` needs no casts.
template <class T>
concept Number = std::convertible_to<T, float>;

// An offset or a position in the plane, held as two floats.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    // Each argument has its own type, so an int and a double can be mixed; both are narrowed to
    // float here.
    constexpr Vec2(Number auto xValue, Number auto yValue)
        : x(static_cast<float>(xValue)), y(static_cast<float>(yValue))
    {}

    // Compares the floats exactly, without tolerance, so results of arithmetic that differ in the
    // last bit are unequal.
    bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }

    constexpr bool isZero() const { return x == 0 && y == 0; }
    // std::hypot keeps the squares from overflowing on the way, at the price of not being
    // constexpr here; (3, 4) gives 5.
    float length() const { return std::hypot(x, y); }
    float distance(Vec2 other) const { return (*this - other).length(); }
};

/// A point or a set of angles in space; z points out of the screen, towards the eye.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(Number auto xValue, Number auto yValue, Number auto zValue)
        : x(static_cast<float>(xValue)), y(static_cast<float>(yValue)), z(static_cast<float>(zValue))
    {}

    bool operator==(const Vec3&) const = default;
    constexpr Vec3 operator+(Vec3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vec3 operator-(Vec3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vec3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }

    constexpr bool isZero() const { return x == 0 && y == 0 && z == 0; }
};

// Nothing keeps the sides from being negative; ask hasArea() before relying on both being
// positive.
struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(Number auto widthValue, Number auto heightValue)
        : width(static_cast<float>(widthValue)), height(static_cast<float>(heightValue))
    {}

    bool operator==(const Size&) const = default;
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }

    // Not the opposite of hasArea(): a size of 5 by 0 is not zero, yet has no area.
    constexpr bool isZero() const { return width == 0 && height == 0; }
    constexpr bool hasArea() const { return width > 0 && height > 0; }
    // Measured from the size's own corner; Rect::center() adds the origin.
    constexpr Vec2 center() const { return {width / 2, height / 2}; }
};

// The origin is the lower left corner as long as the size is not negative. With a negative height
// maxY() lies below minY(), and contains() then holds for no point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Vec2 corner, Size extent) : origin(corner), size(extent) {}
    constexpr Rect(Number auto x, Number auto y, Number auto width, Number auto height)
        : origin(x, y), size(width, height)
    {}

    bool operator==(const Rect&) const = default;

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr Vec2 center() const { return origin + size.center(); }
    // The origin counts too, so an empty rectangle at (3, 0) is not zero.
    constexpr bool isZero() const { return origin.isZero() && size.isZero(); }

    /// Edges count as inside.
    constexpr bool contains(Vec2 point) const
    {
        return point.x >= minX() && point.x <= maxX() && point.y >= minY() && point.y <= maxY();
    }

    /// Rectangles that only touch count as intersecting.
    constexpr bool intersects(const Rect& other) const
    {
        // Two spans overlap when each ends no earlier than the other begins, and both axes must
        // overlap. Spans 0 to 10 and 10 to 20 pass, though their common part has no width.
        return maxX() >= other.minX() && other.maxX() >= minX() && maxY() >= other.minY() && other.maxY() >= minY();
    }

    /// The common part; without area when there is none.
    constexpr Rect intersection(const Rect& other) const
    {
        const float left = std::max(minX(), other.minX());
        const float bottom = std::max(minY(), other.minY());
        // {0, 0, 10, 10} with {6, 4, 10, 10} gives {6, 4, 4, 6}. Apart, the difference turns
        // negative and is held at 0: {0, 0, 10, 10} with {20, 0, 5, 5} gives {20, 0, 0, 5}, which
        // has no area but is not isZero().
        return {left, bottom, std::max(0.f, std::min(maxX(), other.maxX()) - left),
                std::max(0.f, std::min(maxY(), other.maxY()) - bottom)};
    }

    constexpr Rect unionWith(const Rect& other) const
    {
        // Empty rectangles are not skipped: a default one stretches the result to the point (0,
        // 0), so gather a union starting from the first real rectangle.
        const float left = std::min(minX(), other.minX());
        const float bottom = std::min(minY(), other.minY());
        return {left, bottom, std::max(maxX(), other.maxX()) - left, std::max(maxY(), other.maxY()) - bottom};
    }
};

// Anchors are fractions of the width and height, counted from the bottom left, so the top edge is
// at y = 1.
inline constexpr Vec2 kAnchorBottomLeft{0, 0};
inline constexpr Vec2 kAnchorTopLeft{0, 1};
inline constexpr Vec2 kAnchorMiddle{0.5, 0.5};

} // namespace engine
