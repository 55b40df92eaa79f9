#include "Engine/Render/RenderQueue.h"

#include "Engine/Render/Coverage.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace engine {

namespace {

/// Whether the quad leaves the target as it was: with the standard programs, the vertex colour scales the texture, so
/// a quad whose colour is nothing at all adds nothing under premultiplied blending, and one of no alpha adds nothing
/// under straight alpha. A fully transparent button or overlay then costs no fill, which on a software rasteriser is
/// most of a frame.
bool drawsNothing(const Material& material, const VertexQuad& quad)
{
    if (material.program || material.mask)
        return false;
    if (material.blend == kBlendPremultiplied)
        return std::ranges::all_of(quad, [](const Vertex& corner) { return corner.color == Color4{}; });
    if (material.blend == kBlendStraightAlpha)
        return std::ranges::all_of(quad, [](const Vertex& corner) { return corner.color.a == 0; });
    return false;
}

/// Only rectangles at least this large hide others: the backgrounds, pictures and cards that cover much of the target,
/// which are the ones worth leaving out what they hide.
constexpr float kLeastHidingArea = 64 * 64;
/// Of those, the last ones drawn, so that looking for what each hides stays cheap.
constexpr std::size_t kMostHidingRects = 16;
/// A quad is left out only when the rectangles leave no more than this many pieces of it to look at.
constexpr std::size_t kMostPieces = 32;

/// The rectangle that a quad fills, when it is upright: each corner at a corner of its bounds, and all four there.
std::optional<Rect> uprightRect(const VertexQuad& quad)
{
    const Rect bounds = boundsOf(quad);
    bool seen[2][2] = {};
    for (const Vertex& corner : quad) {
        const bool left = corner.position.x == bounds.minX();
        const bool bottom = corner.position.y == bounds.minY();
        if ((!left && corner.position.x != bounds.maxX()) || (!bottom && corner.position.y != bounds.maxY()))
            return std::nullopt;
        seen[left][bottom] = true;
    }
    if (!seen[0][0] || !seen[0][1] || !seen[1][0] || !seen[1][1])
        return std::nullopt;
    return bounds;
}

/// What is left of `piece` outside `hole`: up to four rectangles, none when the hole covers it.
void subtract(const Rect& piece, const Rect& hole, std::vector<Rect>& left)
{
    const float minX = std::max(piece.minX(), hole.minX());
    const float maxX = std::min(piece.maxX(), hole.maxX());
    const float minY = std::max(piece.minY(), hole.minY());
    const float maxY = std::min(piece.maxY(), hole.maxY());
    if (minX >= maxX || minY >= maxY) {
        left.push_back(piece);
        return;
    }
    if (piece.minY() < minY)
        left.push_back({piece.minX(), piece.minY(), piece.size.width, minY - piece.minY()});
    if (maxY < piece.maxY())
        left.push_back({piece.minX(), maxY, piece.size.width, piece.maxY() - maxY});
    if (piece.minX() < minX)
        left.push_back({piece.minX(), minY, minX - piece.minX(), maxY - minY});
    if (maxX < piece.maxX())
        left.push_back({maxX, minY, piece.maxX() - maxX, maxY - minY});
}

/// What the rectangles leave of the box, to the last fraction of a pixel: none when they cover it together. False when
/// that would be too many pieces to follow.
bool leftOf(const Rect& box, std::span<const Rect> rects, std::vector<Rect>& pieces)
{
    pieces.assign(1, box);
    std::vector<Rect> left;
    for (const Rect& rect : rects) {
        left.clear();
        for (const Rect& piece : pieces)
            subtract(piece, rect, left);
        pieces.swap(left);
        if (pieces.empty())
            return true;
        if (pieces.size() > kMostPieces)
            return false;
    }
    return true;
}

float areaOf(const Rect& rect)
{
    return rect.size.width * rect.size.height;
}

/// A quad of one colour at every corner, with the standard programs and no texture: any part of it is the same colour.
bool isFlat(const Material& material, const VertexQuad& quad)
{
    return !material.texture && !material.program && !material.mask &&
           std::ranges::all_of(quad, [&quad](const Vertex& corner) { return corner.color == quad[0].color; });
}

/// The whole pixels that take in every point of the rectangles: a clip to them paints every pixel of the rectangles
/// that it painted before.
Rect wholePixelsAround(std::span<const Rect> rects)
{
    float minX = rects.front().minX();
    float maxX = rects.front().maxX();
    float minY = rects.front().minY();
    float maxY = rects.front().maxY();
    for (const Rect& rect : rects) {
        minX = std::min(minX, rect.minX());
        maxX = std::max(maxX, rect.maxX());
        minY = std::min(minY, rect.minY());
        maxY = std::max(maxY, rect.maxY());
    }
    minX = std::floor(minX);
    minY = std::floor(minY);
    return {minX, minY, std::ceil(maxX) - minX, std::ceil(maxY) - minY};
}

} // namespace

/// Finds the quads that later opaque rectangles wholly cover, together if need be (two halves of the screen hide what
/// fills all of it), and those that they cover in large part, as the card of a popup covers most of the scene beneath
/// it. Each rectangle hides only within the scissor it is drawn under, which the scissor commands tell; a later
/// rectangle is drawn without blending over every pixel of the earlier quad that its own scissor lets through, so
/// leaving out that part of the quad leaves the same pixels. Of a flat quad only the rectangles left of it are painted,
/// which are of its one colour; any other upright quad is painted within a clip around what is left of it. Any other
/// command may read or change the target, so nothing drawn after it hides what was drawn before. On a software
/// rasteriser the fill is most of a frame, and backgrounds beneath other pictures were a large part of it.
std::vector<RenderQueue::Hidden> RenderQueue::findHidden(std::span<const Item> items, std::span<const VertexQuad> quads)
{
    // The scissor that each item is drawn under, followed through the commands that change it.
    std::vector<std::optional<Rect>> clips(items.size());
    std::vector<std::optional<Rect>> enclosing;
    std::optional<Rect> clip;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const Item& item = items[index];
        if (item.clipChange) {
            const ClipChange& change = *item.clipChange;
            if (change.kind == ClipChange::Kind::Narrow) {
                enclosing.push_back(clip);
                clip = change.narrow(clip);
            } else {
                const std::optional<Rect> kept = enclosing.empty() ? std::nullopt : enclosing.back();
                if (!enclosing.empty())
                    enclosing.pop_back();
                clip = change.kind == ClipChange::Kind::Restore ? kept : std::nullopt;
            }
        }
        clips[index] = clip;
    }

    std::vector<Hidden> hidden;
    std::vector<Rect> hiding;
    std::vector<Rect> left;
    for (std::size_t index = items.size(); index-- > 0;) {
        const Item& item = items[index];
        if (item.command) {
            // Any other command may do anything to the target.
            if (!item.clipChange)
                hiding.clear();
            continue;
        }
        const std::optional<Rect>& itemClip = clips[index];
        for (std::size_t quad = item.firstQuad + item.quadCount; quad-- > item.firstQuad;) {
            Rect shown = boundsOf(quads[quad]);
            if (itemClip)
                shown = shown.intersection(*itemClip);
            if (!hiding.empty() && leftOf(shown, hiding, left)) {
                if (left.empty()) {
                    hidden.push_back({.quad = quad});
                    continue;
                }
                const float leftArea = std::accumulate(
                    left.begin(), left.end(), 0.0f, [](float sum, const Rect& piece) { return sum + areaOf(piece); });
                if (areaOf(shown) - leftArea >= kLeastHidingArea) {
                    if (isFlat(item.material, quads[quad]) && uprightRect(quads[quad])) {
                        hidden.push_back({.quad = quad, .left = left});
                    } else {
                        const Rect within = wholePixelsAround(left);
                        if (areaOf(shown) - areaOf(within) >= kLeastHidingArea)
                            hidden.push_back({.quad = quad, .within = within});
                    }
                }
            }
            if (hiding.size() >= kMostHidingRects || areaOf(shown) < kLeastHidingArea ||
                !hidesWhatIsBeneath(item.material, quads[quad]))
                continue;
            if (const std::optional<Rect> rect = uprightRect(quads[quad]))
                hiding.push_back(itemClip ? rect->intersection(*itemClip) : *rect);
        }
    }
    std::ranges::reverse(hidden);
    return hidden;
}

void RenderQueue::addQuads(const Material& material, std::span<const VertexQuad> quads, const Transform& toWorld,
                           float globalZ)
{
    const auto visible = [&material](const VertexQuad& quad) { return !drawsNothing(material, quad); };
    if (std::ranges::none_of(quads, visible))
        return;
    const bool extendsLast = !items_.empty() && !items_.back().command && items_.back().globalZ == globalZ &&
                             items_.back().material == material;
    if (!extendsLast)
        items_.push_back({.globalZ = globalZ, .material = material, .firstQuad = quads_.size()});

    for (const VertexQuad& quad : quads) {
        if (!visible(quad))
            continue;
        for (Vertex& vertex : quads_.emplace_back(quad))
            vertex.position = toWorld.apply(vertex.position);
        ++items_.back().quadCount;
    }
}

void RenderQueue::addCommand(const Object* owner, std::function<void()> command, float globalZ)
{
    if (command)
        items_.push_back({.globalZ = globalZ, .owner = owner, .command = std::move(command)});
}

void RenderQueue::addScissorCommand(const Object* owner, std::function<void()> command, float globalZ,
                                    ClipChange change)
{
    if (command)
        items_.push_back({.globalZ = globalZ, .owner = owner, .command = std::move(command), .clipChange = change});
}

void RenderQueue::run(const Paint& paint, bool leaveOutHidden)
{
    while (!items_.empty()) {
        std::vector<Item> items = std::exchange(items_, {});
        std::vector<VertexQuad> quads = std::exchange(quads_, {});
        const auto lower = [](const Item& first, const Item& second) { return first.globalZ < second.globalZ; };
        if (!std::is_sorted(items.begin(), items.end(), lower))
            std::stable_sort(items.begin(), items.end(), lower);

        const std::vector<Hidden> hidden = leaveOutHidden ? findHidden(items, quads) : std::vector<Hidden>();
        auto nextHidden = hidden.begin();
        std::vector<VertexQuad> shown;
        for (const Item& item : items) {
            if (item.command) {
                item.command();
                continue;
            }
            const std::span<const VertexQuad> batch = std::span(quads).subspan(item.firstQuad, item.quadCount);
            const bool anyHidden = nextHidden != hidden.end() && nextHidden->quad >= item.firstQuad &&
                                   nextHidden->quad < item.firstQuad + item.quadCount;
            if (!anyHidden) {
                paint(item.material, batch, std::nullopt);
                continue;
            }
            // In the batch's order, so that what overlaps within it stays as it was.
            shown.clear();
            for (std::size_t quad = item.firstQuad; quad < item.firstQuad + item.quadCount; ++quad) {
                if (nextHidden == hidden.end() || nextHidden->quad != quad) {
                    shown.push_back(quads[quad]);
                    continue;
                }
                const Hidden& part = *nextHidden++;
                if (part.within) {
                    if (!shown.empty())
                        paint(item.material, shown, std::nullopt);
                    shown.clear();
                    paint(item.material, {&quads[quad], 1}, part.within);
                    continue;
                }
                for (const Rect& piece : part.left)
                    shown.push_back(makeQuad(piece, quads[quad][0].color));
            }
            if (!shown.empty())
                paint(item.material, shown, std::nullopt);
        }
        // The next frame will need about as much room.
        if (quads_.empty()) {
            quads.clear();
            quads_.swap(quads);
        }
    }
}

} // namespace engine
