// A GL texture, with a framebuffer once it is drawn into or read.
#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Render/GL/Context.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::gl {

class Surface : public ContextBound {
public:
    /// Null `pixels` leave the content undefined.
    Surface(int width, int height, const std::uint8_t* pixels);
    /// Transparent but for the rectangle `part`, of rows from the first, whose pixels are given: a large picture that
    /// is mostly empty is handed over without a whole picture's worth of zeros made for it each time.
    struct Part {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        const std::uint8_t* pixels = nullptr;
    };
    Surface(int width, int height, const Part& part);
    ~Surface();

    /// A transparent surface, from the pool of recycled ones if it has that size.
    static std::unique_ptr<Surface> acquireBlank(int width, int height);
    /// Keeps a surface that has been a target for reuse, as the same sizes are asked for over and over.
    static void recycle(std::unique_ptr<Surface> surface);
    static void emptyPool();

    int width() const { return width_; }
    int height() const { return height_; }

    /// From now on the surface is sampled from mipmaps where it is drawn smaller than it is, so that thin lines in it
    /// stay whole instead of breaking up; they cost a third more memory. False, and sampled as before, where this
    /// context cannot mipmap a surface of this size: OpenGL ES 2.0 mipmaps only sides that are powers of two, unless
    /// it offers GL_OES_texture_npot.
    bool useMipmaps();
    bool hasMipmaps() const { return mipmapped_; }

    void bindToUnit(int unit) const;
    /// A surface that is drawn into goes back to plain linear sampling: its mipmaps would show what it held before.
    void bindAsTarget();
    void clear(Color4 color);
    void write(int x, int y, int width, int height, const std::uint8_t* pixels);
    std::vector<std::uint8_t> read();

private:
    int width_;
    int height_;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    bool mipmapped_ = false;
};

} // namespace engine::gl
