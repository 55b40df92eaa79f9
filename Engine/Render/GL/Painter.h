// Turns a material and its quads into GL draw calls.
#pragma once

#include "Engine/Render/DrawCounts.h"
#include "Engine/Render/GL/Surface.h"
#include "Engine/Render/Material.h"

#include <cstdint>
#include <optional>
#include <span>

namespace engine::gl {

/// Each call sets all the state that it depends on. Exists only while the context does.
class Painter {
public:
    Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    ~Painter();

    void paint(Surface& target, const std::optional<Rect>& scissor, const Material& material,
               std::span<const VertexQuad> quads);
    /// Clears the window's own framebuffer and stretches the source over a part of it.
    void copyToWindow(const Surface& source, const Rect& viewport);

    std::uint64_t drawCallCount() const { return drawCalls_; }

    /// Adds what is painted from now on to the counts; null, the default, counts nothing but the draw calls.
    void setCounts(DrawCounts* counts) { counts_ = counts; }
    /// Counts a clear of a whole target.
    void noteClear(bool screen);

private:
    void submit(std::span<const VertexQuad> quads);

    Surface white_;
    /// For materials without a texture: sampling is most of what a software rasteriser spends on a plain fill.
    Ref<Program> flatProgram_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::uint64_t drawCalls_ = 0;
    DrawCounts* counts_ = nullptr;
    /// What the last call sampled, to tell a switch from a batch that goes on with the same state.
    const Surface* lastTexture_ = nullptr;
    const Program* lastProgram_ = nullptr;
};

} // namespace engine::gl
