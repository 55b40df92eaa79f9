/*
 * Builds and measures quads, and settles how materials compare and cover. Uniform lists are
 * replaced rather than edited, which lets copies of a material share one and lets equality compare
 * just the pointers.
 */
#include "Engine/Render/Material.h"

#include "Engine/Render/Coverage.h"
#include "Engine/Render/Texture.h"

#include <algorithm>

namespace engine {

VertexQuad makeQuad(const Rect& rect, Color4 color, const Rect& texRect)
{
    return {{{{rect.minX(), rect.minY()}, color, {texRect.minX(), texRect.maxY()}},
             {{rect.maxX(), rect.minY()}, color, {texRect.maxX(), texRect.maxY()}},
             {{rect.minX(), rect.maxY()}, color, {texRect.minX(), texRect.minY()}},
             {{rect.maxX(), rect.maxY()}, color, {texRect.maxX(), texRect.minY()}}}};
}

Rect boundsOf(const VertexQuad& quad)
{
    // Starts from a corner rather than zero, so a quad away from the origin is not stretched to
    // reach it.
    float minX = quad[0].position.x;
    float maxX = minX;
    float minY = quad[0].position.y;
    float maxY = minY;
    for (const Vertex& corner : quad) {
        minX = std::min(minX, corner.position.x);
        maxX = std::max(maxX, corner.position.x);
        minY = std::min(minY, corner.position.y);
        maxY = std::max(maxY, corner.position.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void Material::setUniform(const std::string& name, UniformValue value)
{
    // Works on a copy, as other materials may hold the same list. Even an unchanged value gives a
    // new list, so this material no longer equals its former copies.
    auto changed = uniforms ? *uniforms : std::vector<Uniform>();
    std::erase_if(changed, [&](const Uniform& uniform) { return uniform.name == name; });
    changed.push_back({name, value});
    uniforms = std::make_shared<const std::vector<Uniform>>(std::move(changed));
}

bool Material::operator==(const Material& other) const
{
    return texture == other.texture && program == other.program && mask == other.mask && blend == other.blend &&
           uniforms == other.uniforms;
}

bool hidesWhatIsBeneath(const Material& material, const VertexQuad& quad)
{
    if ((material.texture && !material.texture->isOpaque()) || material.program || material.mask ||
        (material.blend != kBlendPremultiplied && material.blend != kBlendStraightAlpha))
        return false;
    // With alpha 255 at every corner and an opaque texture, both accepted blends multiply the
    // target by 1 - 1 = 0. A program or mask could lower alpha, hence their exclusion above.
    return std::ranges::all_of(quad, [](const Vertex& corner) { return corner.color.a == 255; });
}

} // namespace engine
