/*
 * Turns a laid-out text into coloured quads, grouped by atlas page, and draws them. The
 * constructor works in pixels, the layout's points times the scale, and sends glyphs and rules
 * alike through addQuad. draw divides the scale out again, so the mesh can be drawn under any
 * transform.
 */
#include "Engine/Text/TextMesh.h"

#include "Engine/Render/Renderer.h"

namespace engine {

namespace {

// In ems.
constexpr float kUnderlineHeight = -0.14f;
constexpr float kStrikeHeight = 0.28f;
constexpr float kRuleThickness = 0.065f;

Color4 inkOf(const TextStyle& style, Color4 textColor, Color4 tint)
{
    // A tag's colour replaces only red, green and blue; the alpha still comes from the text
    // colour. A channel of 200 under a tint of 128 becomes about 100.
    const Color3 own = style.color.value_or(textColor.rgb());
    return Color4(own.r * tint.r / 255, own.g * tint.g / 255, own.b * tint.b / 255, textColor.a * tint.a / 255)
        .premultiplied();
}

} // namespace

TextMesh::TextMesh(const TextLayout& layout, float scale, Color4 textColor, Color4 tint)
    : scale_(scale), pixelSize_(layout.fontSize() * scale)
{
    const ShapedText& text = layout.text();
    for (std::size_t line = 0; line < layout.lines().size(); ++line) {
        const auto [begin, end] = layout.lines()[line];
        const Vec2 origin = layout.lineOrigin(line) * scale;
        for (std::size_t index = begin; index < end; ++index) {
            const ShapedText::Glyph& glyph = text.glyphs()[index];
            const TextStyle& style = glyph.character.style;
            const Color4 ink = inkOf(style, textColor, tint);
            // A whole-pixel height keeps a line's glyphs on one baseline, while x stays fractional
            // for addGlyph to round to a subpixel step.
            const Vec2 pen{origin.x + text.width(begin, index) * pixelSize_, std::round(origin.y)};
            const float endX = origin.x + text.width(begin, index + 1) * pixelSize_;
            addGlyph(glyph, pen, ink);
            if (style.underline)
                addRule(pen, endX, kUnderlineHeight, ink);
            if (style.strike)
                addRule(pen, endX, kStrikeHeight, ink);
        }
    }
}

void TextMesh::addGlyph(const ShapedText::Glyph& glyph, Vec2 pen, Color4 color)
{
    if (!glyph.font)
        return;
    constexpr int kSteps = GlyphAtlas::kSubpixelSteps;
    const Vec2 exact = pen + glyph.offset * pixelSize_;
    // Rounding before the split lets a value carry into the next pixel. With 4 steps, 10.9 becomes
    // 44 steps: pixel 11, step 0. The floor keeps the step from going negative left of the origin.
    const float steps = std::round(exact.x * kSteps);
    const Vec2 pixel{std::floor(steps / kSteps), std::round(exact.y)};
    const auto& picture =
        glyphAtlas().getGlyph(*glyph.font, glyph.index, pixelSize_, static_cast<int>(steps - pixel.x * kSteps));
    addQuad(picture, {pixel + picture.box.origin, picture.box.size}, color);
}

void TextMesh::addRule(Vec2 pen, float endX, float height, Color4 color)
{
    // Both ends are rounded, so the rules of neighbouring glyphs meet without a gap or overlap. At
    // 6 pixels the thickness would round to 0, hence the minimum of 1.
    const float left = std::round(pen.x);
    addQuad(glyphAtlas().getSolidPatch(),
            {left, pen.y + std::round(height * pixelSize_), std::round(endX) - left,
             std::max(1.f, std::round(kRuleThickness * pixelSize_))},
            color);
}

void TextMesh::addQuad(const GlyphAtlas::Glyph& source, const Rect& area, Color4 color)
{
    if (!source.page)
        return;
    auto batch = std::ranges::find_if(batches_, [&](const Batch& each) { return each.page == source.page; });
    if (batch == batches_.end())
        batch = batches_.insert(batch, {source.page});
    batch->quads.push_back(makeQuad(area, color, source.texRect));
}

void TextMesh::draw(Renderer& renderer, Material material, const Transform& textToWorld, float globalZ) const
{
    Transform toWorld = textToWorld * Transform::scaling(1 / scale_, 1 / scale_);
    const auto isOne = [](float factor) { return std::abs(factor - 1) < 1e-3f; };
    // Drawn at the scale it was built for, the mesh is only moved, by whole pixels, so its pixels
    // are not blended between neighbours.
    if (isOne(toWorld.a) && isOne(toWorld.d))
        toWorld = Transform::translation({std::round(toWorld.tx), std::round(toWorld.ty)});
    for (const Batch& batch : batches_) {
        material.texture = batch.page;
        renderer.addQuads(material, batch.quads, toWorld, globalZ);
    }
}

} // namespace engine
