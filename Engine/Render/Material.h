// What the renderer draws (vertices) and how (a material).
#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Forward.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Geometry.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
    Vec2 position;
    /// Premultiplied.
    Color4 color = colors::kWhite;
    /// (0, 0) is the first pixel of the texture: the top left of a picture, the bottom left of a render texture.
    Vec2 texCoord;
    /// The depth factor of a point seen in perspective (`ProjectedPoint`), by which GL interpolates the texture true to
    /// the perspective; 1 in the screen's plane.
    float w = 1;
};

/// Four corners in the order of a triangle strip.
using VertexQuad = std::array<Vertex, 4>;
enum Corner { kBottomLeft, kBottomRight, kTopLeft, kTopRight };

/// `rect` showing the part `texRect` (in fractions of the texture) of a picture upright: the corner at the rectangle's
/// origin gets (texRect.minX, texRect.maxY). A negative height mirrors it.
VertexQuad makeQuad(const Rect& rect, Color4 color = colors::kWhite, const Rect& texRect = {0, 0, 1, 1});
/// The smallest upright rectangle that holds the quad's corners.
Rect boundsOf(const VertexQuad& quad);

enum class BlendFactor : unsigned char {
    Zero,
    One,
    SrcAlpha,
    OneMinusSrcAlpha,
    SrcColor,
    OneMinusSrcColor,
    DstAlpha,
    OneMinusDstAlpha,
    DstColor,
    OneMinusDstColor
};

struct Blend {
    BlendFactor sourceColor = BlendFactor::One;
    BlendFactor destinationColor = BlendFactor::OneMinusSrcAlpha;
    BlendFactor sourceAlpha = BlendFactor::One;
    BlendFactor destinationAlpha = BlendFactor::OneMinusSrcAlpha;

    bool operator==(const Blend&) const = default;
};

inline constexpr Blend kBlendPremultiplied{};
/// For a source that is not premultiplied; the target ends up premultiplied.
inline constexpr Blend kBlendStraightAlpha{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, BlendFactor::One,
                                           BlendFactor::OneMinusSrcAlpha};
inline constexpr Blend kBlendAdditive{BlendFactor::One, BlendFactor::One, BlendFactor::One, BlendFactor::One};

/// One to four numbers: `0.5f` or `{width, height}`. The program's own declaration decides the type.
struct UniformValue {
    UniformValue(float x = 0, float y = 0, float z = 0, float w = 0) : components{x, y, z, w} {}
    UniformValue(Vec2 point) : UniformValue(point.x, point.y) {}
    UniformValue(Size size) : UniformValue(size.width, size.height) {}

    bool operator==(const UniformValue&) const = default;

    std::array<float, 4> components;
};

struct Uniform {
    std::string name;
    UniformValue value;
};

struct Material {
    /// Null: the standard program, texture colour times vertex colour.
    Ref<Program> program;
    /// Texture unit 0, "u_texture". Null: plain white.
    Ref<Texture> texture;
    /// Texture unit 1, "u_mask".
    Ref<Texture> mask;
    Blend blend;
    /// Override the program's own values for this material. Shared by copies, so never changed in place.
    std::shared_ptr<const std::vector<Uniform>> uniforms;

    void setUniform(const std::string& name, UniformValue value);
    /// Equal materials that follow each other are drawn in one batch.
    bool operator==(const Material& other) const;
};

} // namespace engine
