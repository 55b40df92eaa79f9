// Placement in space, for nodes turned out of the screen's plane.
#pragma once

#include "Engine/Math/Geometry.h"
#include "Engine/Math/Transform.h"

#include <array>
#include <optional>

namespace engine {

/// An affine map of space, column-major like GL's: m[column * 4 + row]. The default is the identity.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 translation(Vec3 offset);
    /// The plane's own map, leaving z alone.
    static Matrix4 fromTransform(const Transform& transform);
    /// Degrees about x, then y, then z; positive turns are counter-clockwise seen from the positive end of each axis.
    static Matrix4 rotation(Vec3 degrees);

    bool operator==(const Matrix4&) const = default;

    /// `inner` first, then this.
    Matrix4 operator*(const Matrix4& inner) const;
    Vec3 apply(Vec3 point) const;
};

/// A point seen through the perspective: where it lands on the target and its depth factor w, 1 in the screen's
/// plane, below 1 nearer the eye.
struct ProjectedPoint {
    Vec2 position;
    float w = 1;
};

/// The eye on the line through the centre of a target of `size`, as far from it as a vertical field of view of 60
/// degrees puts it, so that the plane z = 0 is seen one to one.
class Perspective {
public:
    explicit Perspective(Size target);

    float eyeDistance() const { return eyeDistance_; }
    /// Nothing for a point level with the eye or behind it.
    std::optional<ProjectedPoint> project(Vec3 point) const;

    /// Where a point of a plane placed by `planeToWorld` lands; and the point of that plane seen at a place of the
    /// target, or nothing when the plane is seen edge on there.
    std::optional<Vec2> projectFromPlane(const Matrix4& planeToWorld, Vec2 point) const;
    std::optional<Vec2> unprojectToPlane(const Matrix4& planeToWorld, Vec2 seen) const;

private:
    Vec2 centre_;
    float eyeDistance_;
};

} // namespace engine
