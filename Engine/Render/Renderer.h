// Collects what the nodes draw and hands it to GL in batches.
#pragma once

#include "Engine/Math/Transform.h"
#include "Engine/Render/DrawCounts.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderQueue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine {

/// Everything goes to the current target: the innermost open `RenderTexture`, else the screen. What is queued is drawn
/// in order of global z, then of queueing, when the target is closed or the frame ends. Main thread only.
class Renderer {
public:
    Renderer();
    ~Renderer();

    // Queued drawing, for `Node::draw` and `Node::visit`

    void addQuads(const Material& material, std::span<const VertexQuad> quads, const Transform& toWorld,
                  float globalZ = 0);
    void addQuad(const Material& material, const VertexQuad& quad, const Transform& toWorld, float globalZ = 0)
    {
        addQuads(material, {&quad, 1}, toWorld, globalZ);
    }
    /// While a turned node's subtree is visited: its plane placed in space, in which the transforms of what is queued
    /// meanwhile end. Quads are then seen in `Perspective` from the current target's centre line; those seen edge on
    /// are left out. Planes nest, the inner one placed within the outer.
    void pushPlane(const Matrix4& planeToWorld);
    void popPlane();

    /// Three vertices to a triangle.
    void addTriangles(const Material& material, std::span<const Vertex> vertices, const Transform& toWorld,
                      float globalZ = 0);

    /// A custom command, run in drawing order. `owner` (may be null) is kept alive until then. One queued between
    /// frames runs when the next frame is drawn.
    void addCommand(const Object* owner, std::function<void()> command, float globalZ = 0);
    /// A custom command that changes only the scissor, in the way `change` describes: telling the queue so lets it
    /// leave out what opaque pictures drawn later hide, across the command.
    void addScissorCommand(const Object* owner, std::function<void()> command, float globalZ,
                           RenderQueue::ClipChange change);

    /// Clips what is queued between the two calls to a rectangle of the target, within any enclosing clip.
    void pushScissor(const Rect& worldRect, float globalZ = 0);
    void popScissor(float globalZ = 0);

    // Immediate drawing and state, for custom commands and open render textures

    void drawQuadNow(const Material& material, const VertexQuad& quad, const Transform& toWorld = {});
    void drawTrianglesNow(const Material& material, std::span<const Vertex> vertices, const Transform& toWorld = {});
    /// The whole texture over `rect`, as `makeQuad` lays it, with premultiplied blending.
    void drawTextureNow(Texture* texture, const Rect& rect, const Transform& toWorld = {});

    bool isScissorEnabled() const;
    Rect getScissor() const;
    /// Switches clipping on and replaces the clip, regardless of an enclosing one.
    void setScissor(const Rect& worldRect);
    void disableScissor();

    /// Whether any of a box, in a node's coordinates, falls on the current target.
    bool isOnTarget(const Rect& box, const Transform& toWorld) const;

    /// False when quads sent now would be thrown away, so that a node can skip costly preparation.
    bool isRasterising() const;

    // The screen

    /// While off, frames still visit nodes, run custom commands and fill render textures, but leave the screen as it
    /// was. With software GL that is most of a frame's cost.
    void setScreenDrawingEnabled(bool enabled);
    bool isScreenDrawingEnabled() const;
    void setClearColor(Color4 color);

    /// The last frame that was drawn; null when there is none.
    Ref<Image> captureScreen();
    /// Scales the last frame into a rectangle, in pixels, of the window's own framebuffer.
    void copyScreenToWindow(const Rect& viewport);
    /// The GL draw calls made so far.
    std::uint64_t getDrawCallCount() const;
    /// Off by default. While on, painting also counts the pixels it fills and the state it switches, at some cost.
    void setDrawCounting(bool counting);
    /// What was painted while counting was on, in every context.
    DrawCounts getDrawCounts() const;

private:
    friend class Director;
    friend class RenderTexture;

    void contextCreated();
    void contextWillBeDestroyed();
    /// Draws all that is queued for the screen.
    void drawScreen(Size size);
    void openTarget(Texture* texture);
    void closeTarget(Texture* texture);
    void clearTarget(Color4 color);
    Ref<Image> readPixels(Texture& texture);

    class Targets;
    std::unique_ptr<Targets> targets_;
    std::vector<Matrix4> planes_;

    Size targetSize() const;
    /// The quads seen through the innermost plane, in the target's coordinates.
    std::vector<VertexQuad> projectThroughPlane(std::span<const VertexQuad> quads, const Transform& toPlane) const;
};

Renderer& renderer();

} // namespace engine
