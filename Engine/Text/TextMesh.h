// The quads that draw a laid-out text.
#pragma once

#include "Engine/Math/Transform.h"
#include "Engine/Render/Material.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Engine/Text/TextLayout.h"

#include <vector>

namespace engine {

/// Built for one scale, in whole pixels, so that text drawn at that scale is as sharp as the rasteriser made it.
class TextMesh {
public:
    struct Batch {
        Ref<Texture> page;
        std::vector<VertexQuad> quads;
    };

    /// `scale` is in pixels to a point. `textColor` is that of untagged text; `tint` multiplies all colours.
    TextMesh(const TextLayout& layout, float scale, Color4 textColor, Color4 tint);

    float scale() const { return scale_; }
    const std::vector<Batch>& batches() const { return batches_; }
    void draw(Renderer& renderer, Material material, const Transform& textToWorld, float globalZ) const;

private:
    void addGlyph(const ShapedText::Glyph& glyph, Vec2 pen, Color4 color);
    /// A bar from `pen` to `endX`, `height` ems above the baseline.
    void addRule(Vec2 pen, float endX, float height, Color4 color);
    void addQuad(const GlyphAtlas::Glyph& source, const Rect& area, Color4 color);

    float scale_;
    float pixelSize_;
    std::vector<Batch> batches_;
};

} // namespace engine
