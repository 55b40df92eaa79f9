/*
 * Builds 4 x 4 matrices that place things in space, and maps points between such a placed plane
 * and the screen as seen by an eye in front of it. Matrices are chained by multiplication, and
 * apply() runs the result on a point. Projecting from a plane goes through apply() and then
 * project(), which divides by depth; unprojectToPlane() undoes both at once with an inverted 3 x 3
 * matrix. Divisors too close to zero give an empty result.
 */
#include "Engine/Math/Matrix4.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kEdgeOn = 1e-6f;

float radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180;
}

/// The 3 x 3 map of the plane's homogeneous points (x, y, 1) to the target's (x w, y w, w).
using Homography = std::array<float, 9>;

} // namespace

Matrix4 Matrix4::translation(Vec3 offset)
{
    Matrix4 result;
    result.m[12] = offset.x;
    result.m[13] = offset.y;
    result.m[14] = offset.z;
    return result;
}

Matrix4 Matrix4::fromTransform(const Transform& t)
{
    Matrix4 result;
    result.m[0] = t.a;
    result.m[1] = t.b;
    // The plane's y axis fills the second column, hence index 4; the offset goes to the fourth,
    // from index 12.
    result.m[4] = t.c;
    result.m[5] = t.d;
    result.m[12] = t.tx;
    result.m[13] = t.ty;
    return result;
}

Matrix4 Matrix4::rotation(Vec3 degrees)
{
    const float cx = std::cos(radians(degrees.x)), sx = std::sin(radians(degrees.x));
    const float cy = std::cos(radians(degrees.y)), sy = std::sin(radians(degrees.y));
    const float cz = std::cos(radians(degrees.z)), sz = std::sin(radians(degrees.z));
    Matrix4 aboutX;
    // Every four numbers are a column, so the literal reads as the transpose of the usual
    // notation. At 90 degrees y turns to z.
    aboutX.m = {1, 0, 0, 0, 0, cx, sx, 0, 0, -sx, cx, 0, 0, 0, 0, 1};
    Matrix4 aboutY;
    aboutY.m = {cy, 0, -sy, 0, 0, 1, 0, 0, sy, 0, cy, 0, 0, 0, 0, 1};
    Matrix4 aboutZ;
    aboutZ.m = {cz, sz, 0, 0, -sz, cz, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    return aboutZ * aboutY * aboutX;
}

Matrix4 Matrix4::operator*(const Matrix4& inner) const
{
    Matrix4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += m[k * 4 + row] * inner.m[column * 4 + k];
            result.m[column * 4 + row] = sum;
        }
    }
    return result;
}

Vec3 Matrix4::apply(Vec3 p) const
{
    // The bottom row is taken to be 0, 0, 0, 1 and is not read.
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Half the height over tan 30: a target 600 high puts the eye about 519.6 away.
Perspective::Perspective(Size target)
    : centre_(target.center()), eyeDistance_(target.height * 0.5f / std::tan(radians(30)))
{}

std::optional<ProjectedPoint> Perspective::project(Vec3 point) const
{
    const float w = (eyeDistance_ - point.z) / eyeDistance_;
    // w reaches 0 level with the eye and is negative behind it, where dividing would mirror the
    // point. Halfway to the eye w is 0.5, which doubles the offset from the centre.
    if (w <= kEdgeOn)
        return std::nullopt;
    const Vec2 offset{point.x - centre_.x, point.y - centre_.y};
    return ProjectedPoint{centre_ + offset / w, w};
}

std::optional<Vec2> Perspective::projectFromPlane(const Matrix4& planeToWorld, Vec2 point) const
{
    const auto seen = project(planeToWorld.apply({point.x, point.y, 0}));
    if (!seen)
        return std::nullopt;
    return seen->position;
}

std::optional<Vec2> Perspective::unprojectToPlane(const Matrix4& planeToWorld, Vec2 seen) const
{
    // The plane's point (x, y) lands at (X / W, Y / W) with (X, Y, W) = H (x, y, 1); inverting H maps it back.
    const auto& m = planeToWorld.m;
    // The columns of H are what the plane's x axis, y axis and origin become in (X, Y, W).
    const auto image = [&](int column, float isPoint) {
        const float x = m[column * 4], y = m[column * 4 + 1], z = m[column * 4 + 2];
        // The landing place c + (x - c) / w equals (x - c z / e) / w, with e the eye's distance.
        // The constant 1 in w belongs to the origin only, as axes are directions.
        const float w = isPoint - z / eyeDistance_;
        return std::array<float, 3>{x - centre_.x * z / eyeDistance_, y - centre_.y * z / eyeDistance_, w};
    };
    // Column 2 is left out because points of the plane have z = 0. Unlike Matrix4, h is stored row
    // by row.
    const std::array<float, 3> c0 = image(0, 0), c1 = image(1, 0), c2 = image(3, 1);
    const Homography h{c0[0], c1[0], c2[0], c0[1], c1[1], c2[1], c0[2], c1[2], c2[2]};

    const float determinant =
        h[0] * (h[4] * h[8] - h[5] * h[7]) - h[1] * (h[3] * h[8] - h[5] * h[6]) + h[2] * (h[3] * h[7] - h[4] * h[6]);
    // The plane passes through the eye, or its matrix flattens it, so no single point can be
    // found.
    if (std::abs(determinant) < kEdgeOn)
        return std::nullopt;
    const Homography inverse{
        (h[4] * h[8] - h[5] * h[7]) / determinant, (h[2] * h[7] - h[1] * h[8]) / determinant,
        (h[1] * h[5] - h[2] * h[4]) / determinant, (h[5] * h[6] - h[3] * h[8]) / determinant,
        (h[0] * h[8] - h[2] * h[6]) / determinant, (h[2] * h[3] - h[0] * h[5]) / determinant,
        (h[3] * h[7] - h[4] * h[6]) / determinant, (h[1] * h[6] - h[0] * h[7]) / determinant,
        (h[0] * h[4] - h[1] * h[3]) / determinant,
    };
    const float x = inverse[0] * seen.x + inverse[1] * seen.y + inverse[2];
    const float y = inverse[3] * seen.x + inverse[4] * seen.y + inverse[5];
    const float w = inverse[6] * seen.x + inverse[7] * seen.y + inverse[8];
    // The place lies on the plane's horizon, where the point would be infinitely far off.
    if (std::abs(w) < kEdgeOn)
        return std::nullopt;
    return Vec2{x / w, y / w};
}

} // namespace engine
