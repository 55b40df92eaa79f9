/*
 * Collects drawing in a queue for each target and paints it when that target is flushed. Quads,
 * commands and scissor changes go to the innermost open target, or to the screen when none is
 * open. The screen normally waits for drawScreen, which clears it and then flushes; a texture's
 * target is flushed when it is closed, cleared or drawn into at once. Pushed scissors take effect
 * only as the queue reaches them, whereas pushed planes are applied while quads are being added.
 * Painting needs the painter, which lives from contextCreated to contextWillBeDestroyed.
 */
#include "Engine/Render/Renderer.h"

#include "Engine/Base/Director.h"
#include "Engine/Base/Immortal.h"
#include "Engine/Math/Matrix4.h"
#include "Engine/Render/GL/Painter.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/RenderQueue.h"
#include "Engine/Render/Texture.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

struct Target {
    /// For the screen, the texture that frames are drawn into before they are copied to the window.
    Ref<Texture> texture;
    RenderQueue queue;
    // The clip in force at this point of the queue's run; none means the whole target.
    std::optional<Rect> scissor;
    // Clips put aside by pushScissor, innermost last. An entry of none is kept too, so that its
    // pop returns to an unclipped target.
    std::vector<std::optional<Rect>> enclosingScissors;
    // Set while the queue runs: a nested flush then returns at once, and immediate drawing goes
    // round the queue.
    bool flushing = false;
};

/// A triangle is drawn as a quad whose second half has no area.
std::vector<VertexQuad> toQuads(std::span<const Vertex> triangles)
{
    std::vector<VertexQuad> quads;
    quads.reserve(triangles.size() / 3);
    // Vertices short of a whole triangle are dropped: 7 of them give two quads.
    for (std::size_t first = 0; first + 2 < triangles.size(); first += 3)
        quads.push_back({triangles[first], triangles[first + 1], triangles[first + 2], triangles[first + 2]});
    return quads;
}

} // namespace

class Renderer::Targets {
public:
    Target& current() { return open.empty() ? screen : *open.back(); }

    // Switching off screen drawing leaves the targets of textures painting as before.
    bool isRasterised(const Target& target) const { return painter && (&target != &screen || screenDrawing); }

    /// Makes the texture's target the innermost, if it is open.
    bool raise(const Texture* texture)
    {
        const auto found = std::ranges::find_if(open, [&](const auto& target) { return target->texture == texture; });
        if (found == open.end())
            return false;
        // The others keep their order: raising A in A, B, C gives B, C, A.
        std::rotate(found, found + 1, open.end());
        return true;
    }

    void flush(Target& target)
    {
        // A command may ask to flush the target it runs in. Nothing is lost by returning, since
        // the outer run goes on until the queue is empty.
        if (target.flushing)
            return;
        const auto reset = [](Target* flushed) { flushed->flushing = false; };
        // Used only for its deleter, which clears the flag on every way out. Left set, it would
        // make later flushes of this target do nothing.
        const std::unique_ptr<Target, decltype(reset)> evenIfACommandThrows(&target);
        target.flushing = true;
        // Only the screen's clip is known to start empty.
        target.queue.run(paintOn(target), &target == &screen);
    }

    void drawNow(const Material& material, std::span<const VertexQuad> quads, const Transform& toWorld)
    {
        Target& target = current();
        if (!isRasterised(target))
            return;
        if (target.flushing) {
            // The target's own queue would hold this back until the items now running were done. A
            // queue of its own paints it at once, under the clip in force.
            RenderQueue single;
            single.addQuads(material, quads, toWorld, 0);
            single.run(paintOn(target));
            return;
        }
        // The screen is cleared when its frame is drawn, so it cannot take anything sooner.
        target.queue.addQuads(material, quads, toWorld, 0);
        // The whole queue runs, not just this drawing, so what was queued earlier at depth 0 or
        // below is painted beneath it.
        if (&target != &screen)
            flush(target);
    }

    Target screen;
    /// Innermost last. Shared, so that a command may close the target that it runs in.
    std::vector<std::shared_ptr<Target>> open;
    /// Null without a GL context.
    std::unique_ptr<gl::Painter> painter;
    bool screenDrawing = true;
    /// Kept for a painter made later, and beyond the context's life.
    bool counting = false;
    DrawCounts counts;
    Color4 clearColor = colors::kBlack;

private:
    RenderQueue::Paint paintOn(Target& target)
    {
        return [this, &target](const Material& material, std::span<const VertexQuad> quads,
                               const std::optional<Rect>& within) {
            // Asked again for each batch, since a command run between two batches may have
            // switched screen drawing off.
            if (!isRasterised(target))
                return;
            // Read at paint time, after the scissor commands ahead of this batch have run. A
            // scissor from 0 to 100 and a `within` from 80 to 150 leave 80 to 100.
            std::optional<Rect> scissor = target.scissor;
            if (within)
                scissor = scissor ? scissor->intersection(*within) : *within;
            painter->paint(target.texture->getSurface(), scissor, material, quads);
        };
    }
};

Renderer::Renderer() : targets_(std::make_unique<Targets>()) {}

Renderer::~Renderer() = default;

void Renderer::addQuads(const Material& material, std::span<const VertexQuad> quads, const Transform& toWorld,
                        float globalZ)
{
    // Only quads are dropped here. Commands are queued regardless, so they still run when nothing
    // is painted.
    if (!isRasterising())
        return;
    if (planes_.empty()) {
        targets_->current().queue.addQuads(material, quads, toWorld, globalZ);
        return;
    }
    const std::vector<VertexQuad> seen = projectThroughPlane(quads, toWorld);
    // The projection has already placed these points, so toWorld must not be applied a second
    // time.
    targets_->current().queue.addQuads(material, seen, {}, globalZ);
}

void Renderer::pushPlane(const Matrix4& planeToWorld)
{
    // Each entry already includes the planes pushed before it, so projecting needs only the last
    // one and popping needs no inverse.
    planes_.push_back(planes_.empty() ? planeToWorld : planes_.back() * planeToWorld);
}

void Renderer::popPlane()
{
    if (!planes_.empty())
        planes_.pop_back();
}

Size Renderer::targetSize() const
{
    const auto& open = targets_->open;
    // The screen has no texture until its first painted frame, so its size comes from the
    // director.
    return open.empty() ? director().getWinSize() : open.back()->texture->getContentSize();
}

std::vector<VertexQuad> Renderer::projectThroughPlane(std::span<const VertexQuad> quads, const Transform& toPlane) const
{
    const Perspective perspective(targetSize());
    const Matrix4& plane = planes_.back();
    std::vector<VertexQuad> seen;
    seen.reserve(quads.size());
    for (const VertexQuad& quad : quads) {
        VertexQuad projected = quad;
        bool visible = true;
        for (Vertex& vertex : projected) {
            const Vec2 flat = toPlane.apply(vertex.position);
            const auto point = perspective.project(plane.apply({flat.x, flat.y, 0}));
            // One corner that cannot be projected drops the whole quad; it is not cut at the edge
            // of what can be seen.
            if (!point) {
                visible = false;
                break;
            }
            vertex.position = point->position;
            vertex.w = point->w;
        }
        // Twice the area of the strip's two triangles: none when the plane is seen edge on.
        const auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
        const Vec2 bl = projected[kBottomLeft].position, br = projected[kBottomRight].position;
        const Vec2 tl = projected[kTopLeft].position, tr = projected[kTopRight].position;
        // A quad of 100 by 50 gives 5000 for each triangle, 10000 in all. The absolute values keep
        // a plane seen from behind, whose products are negative.
        const float area = std::abs(cross(bl, br, tl)) + std::abs(cross(tr, tl, br));
        if (visible && area > 1e-3f)
            seen.push_back(projected);
    }
    return seen;
}

void Renderer::addTriangles(const Material& material, std::span<const Vertex> vertices, const Transform& toWorld,
                            float globalZ)
{
    addQuads(material, toQuads(vertices), toWorld, globalZ);
}

void Renderer::addCommand(const Object* owner, std::function<void()> command, float globalZ)
{
    targets_->current().queue.addCommand(owner, std::move(command), globalZ);
}

void Renderer::addScissorCommand(const Object* owner, std::function<void()> command, float globalZ,
                                 RenderQueue::ClipChange change)
{
    targets_->current().queue.addScissorCommand(owner, std::move(command), globalZ, std::move(change));
}

void Renderer::pushScissor(const Rect& worldRect, float globalZ)
{
    // The target is the one current now, when the command is queued, whichever is innermost when
    // it runs.
    const auto narrow = [&target = targets_->current(), worldRect] {
        target.enclosingScissors.push_back(target.scissor);
        target.scissor = target.scissor ? target.scissor->intersection(worldRect) : worldRect;
    };
    // The second function tells the queue ahead of time what the command will do to the clip. Both
    // must come to the same rectangle, or the queue could leave out quads that still show. The
    // change is sorted by globalZ like any other item, so it clips what runs between it and its
    // pop.
    targets_->current().queue.addScissorCommand(
        nullptr, narrow, globalZ,
        {RenderQueue::ClipChange::Kind::Narrow, [worldRect](const std::optional<Rect>& before) {
             return before ? before->intersection(worldRect) : worldRect;
         }});
}

void Renderer::popScissor(float globalZ)
{
    const auto restore = [&target = targets_->current()] {
        // A pop without a push leaves the scissor alone.
        if (target.enclosingScissors.empty())
            return;
        target.scissor = target.enclosingScissors.back();
        target.enclosingScissors.pop_back();
    };
    targets_->current().queue.addScissorCommand(nullptr, restore, globalZ, {RenderQueue::ClipChange::Kind::Restore});
}

void Renderer::drawQuadNow(const Material& material, const VertexQuad& quad, const Transform& toWorld)
{
    targets_->drawNow(material, {&quad, 1}, toWorld);
}

void Renderer::drawTrianglesNow(const Material& material, std::span<const Vertex> vertices, const Transform& toWorld)
{
    targets_->drawNow(material, toQuads(vertices), toWorld);
}

void Renderer::drawTextureNow(Texture* texture, const Rect& rect, const Transform& toWorld)
{
    // A material with a null texture would be painted as a plain rectangle, so nothing is drawn
    // instead.
    if (texture)
        drawQuadNow({.texture = texture}, makeQuad(rect), toWorld);
}

bool Renderer::isScissorEnabled() const
{
    return targets_->current().scissor.has_value();
}

Rect Renderer::getScissor() const
{
    // An empty rectangle here can also mean that there is no scissor; isScissorEnabled tells the
    // two apart.
    return targets_->current().scissor.value_or(Rect());
}

void Renderer::setScissor(const Rect& worldRect)
{
    // Takes effect at once, not in queue order, and puts no earlier clip aside. Called from a
    // queued command, it clips the batches after it; set on the screen between frames, it is
    // dropped by drawScreen.
    targets_->current().scissor = worldRect;
}

void Renderer::disableScissor()
{
    targets_->current().scissor.reset();
}

bool Renderer::isOnTarget(const Rect& box, const Transform& toWorld) const
{
    // Within a turned plane the flat box says nothing of where it is seen: the projection leaves out what is not.
    if (!planes_.empty())
        return true;
    return toWorld.apply(box).intersects({{}, targetSize()});
}

bool Renderer::isRasterising() const
{
    return targets_->isRasterised(targets_->current());
}

void Renderer::setScreenDrawingEnabled(bool enabled)
{
    targets_->screenDrawing = enabled;
}

bool Renderer::isScreenDrawingEnabled() const
{
    return targets_->screenDrawing;
}

void Renderer::setClearColor(Color4 color)
{
    targets_->clearColor = color;
}

Ref<Image> Renderer::captureScreen()
{
    Texture* frame = targets_->screen.texture;
    // There is no frame to capture until drawScreen has painted one in this context.
    if (!frame)
        return nullptr;
    // A screen shows no alpha, whatever the blending left there.
    std::vector<std::uint8_t> pixels = frame->getSurface().read();
    // Bytes 3, 7, 11 and so on, the last of each pixel's four.
    for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4)
        pixels[alpha] = 255;
    auto image = make<Image>(frame->getPixelsWide(), frame->getPixelsHigh(), std::move(pixels));
    // The surface's first row is the bottom one, while an image starts at the top.
    image->flipVertically();
    return image;
}

void Renderer::copyScreenToWindow(const Rect& viewport)
{
    // The painter needs no check: drawScreen makes this texture only when there is a painter, and
    // contextWillBeDestroyed drops the texture first.
    if (Texture* frame = targets_->screen.texture)
        targets_->painter->copyToWindow(frame->getSurface(), viewport);
}

std::uint64_t Renderer::getDrawCallCount() const
{
    return targets_->painter ? targets_->painter->drawCallCount() : 0;
}

void Renderer::setDrawCounting(bool counting)
{
    // Switching counting off keeps the counts gathered so far for getDrawCounts.
    targets_->counting = counting;
    if (targets_->painter)
        targets_->painter->setCounts(counting ? &targets_->counts : nullptr);
}

DrawCounts Renderer::getDrawCounts() const
{
    return targets_->counts;
}

void Renderer::contextCreated()
{
    gl::noteContextCreated();
    targets_->painter = std::make_unique<gl::Painter>();
    targets_->painter->setCounts(targets_->counting ? &targets_->counts : nullptr);
}

void Renderer::contextWillBeDestroyed()
{
    // What holds GL objects must go before the context is noted as destroyed. Drawing and commands
    // still queued in these targets are dropped without being run.
    targets_->open.clear();
    targets_->screen = {};
    targets_->painter.reset();
    gl::Surface::emptyPool();
    gl::noteContextDestroyed();
}

void Renderer::drawScreen(Size size)
{
    Target& screen = targets_->screen;
    if (targets_->isRasterised(screen)) {
        if (!screen.texture || screen.texture->getContentSize() != size)
            screen.texture = make<Texture>(static_cast<int>(size.width), static_cast<int>(size.height));
        screen.texture->getSurface().clear(targets_->clearColor);
        targets_->painter->noteClear(true);
    }
    // A push left without its pop must not clip the next frame. The search for hidden quads also
    // starts from no clip, so it would judge wrongly if one were left over.
    screen.scissor.reset();
    screen.enclosingScissors.clear();
    // Flushed even when nothing is rasterised, so that queued commands run and the queue does not
    // grow from frame to frame.
    targets_->flush(screen);
}

void Renderer::openTarget(Texture* texture)
{
    // A target already open keeps its queue and scissor; a new one starts with neither.
    if (!targets_->raise(texture))
        targets_->open.push_back(std::make_shared<Target>(Target{.texture = texture}));
}

void Renderer::closeTarget(Texture* texture)
{
    if (!targets_->raise(texture))
        return;
    // Held here so that the target outlives the flush, even if one of its commands closes it.
    const std::shared_ptr<Target> target = targets_->open.back();
    targets_->flush(*target);
    // Erased by value, since a command may have opened another target on top or already removed
    // this one.
    std::erase(targets_->open, target);
}

void Renderer::clearTarget(Color4 color)
{
    Target& target = targets_->current();
    // Queued commands still get to run, and earlier drawing cannot land on top of the clear.
    targets_->flush(target);
    if (targets_->isRasterised(target)) {
        // The surface holds premultiplied colour: white at half alpha is stored as half grey at
        // half alpha.
        target.texture->getSurface().clear(color.premultiplied());
        targets_->painter->noteClear(&target == &targets_->screen);
    }
}

Ref<Image> Renderer::readPixels(Texture& texture)
{
    auto image = make<Image>(texture.getPixelsWide(), texture.getPixelsHigh(),
                             targets_->painter ? texture.getSurface().read() : std::vector<std::uint8_t>());
    image->flipVertically();
    return image;
}

Renderer& renderer()
{
    return immortal<Renderer>();
}

} // namespace engine
