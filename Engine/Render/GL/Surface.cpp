#include "Engine/Render/GL/Surface.h"

#include "Engine/Base/Immortal.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace engine::gl {

namespace {

constexpr std::size_t kPoolCapacity = 8;

struct Pool {
    /// The most recently recycled is last.
    std::vector<std::unique_ptr<Surface>> surfaces;
};

/// Transparent pixels to write from, grown to the largest stretch asked for and never written to again. Main thread.
const std::uint8_t* zerosFor(int width, int height)
{
    auto& zeros = immortal<std::vector<std::uint8_t>>();
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    if (zeros.size() < bytes)
        zeros.resize(bytes);
    return zeros.data();
}

bool isPowerOfTwo(int side)
{
    return side > 0 && (side & (side - 1)) == 0;
}

/// Whether this context mipmaps a surface of any size. Asked once a context, as the extensions stay the same in it.
bool mipmapsAnySize()
{
    struct Answer {
        int context = 0;
        bool anySize = false;
    };
    auto& answer = immortal<Answer>();
    if (answer.context != currentContext()) {
        const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        const std::string_view names = extensions ? extensions : "";
        answer = {currentContext(), names.find("GL_OES_texture_npot") != std::string_view::npos};
    }
    return answer.anySize;
}

} // namespace

Surface::Surface(int width, int height, const std::uint8_t* pixels) : width_(width), height_(height)
{
    glGenTextures(1, &texture_);
    bindToUnit(0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

Surface::Surface(int width, int height, const Part& part) : Surface(width, height, nullptr)
{
    // GL leaves a texture made without pixels undefined, so the rest is written transparent: the rows above and
    // below the part across the whole width, and the columns beside it along its rows.
    const auto clearBand = [this](int x, int y, int bandWidth, int bandHeight) {
        if (bandWidth > 0 && bandHeight > 0)
            write(x, y, bandWidth, bandHeight, zerosFor(bandWidth, bandHeight));
    };
    const int partBottom = part.y + part.height;
    const int partRight = part.x + part.width;
    clearBand(0, 0, width, part.y);
    clearBand(0, partBottom, width, height - partBottom);
    clearBand(0, part.y, part.x, part.height);
    clearBand(partRight, part.y, width - partRight, part.height);
    if (part.width > 0 && part.height > 0)
        write(part.x, part.y, part.width, part.height, part.pixels);
}

Surface::~Surface()
{
    if (!isLive())
        return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

std::unique_ptr<Surface> Surface::acquireBlank(int width, int height)
{
    auto& pooled = immortal<Pool>().surfaces;
    const auto match = std::ranges::find_if(
        pooled, [&](const auto& each) { return each->width_ == width && each->height_ == height; });
    std::unique_ptr<Surface> surface;
    if (match == pooled.end()) {
        surface = std::make_unique<Surface>(width, height, nullptr);
    } else {
        surface = std::move(*match);
        pooled.erase(match);
    }
    surface->clear(colors::kTransparent);
    return surface;
}

void Surface::recycle(std::unique_ptr<Surface> surface)
{
    if (!surface || !surface->isLive() || surface->framebuffer_ == 0)
        return;
    auto& pooled = immortal<Pool>().surfaces;
    if (pooled.size() == kPoolCapacity)
        pooled.erase(pooled.begin());
    pooled.push_back(std::move(surface));
}

void Surface::emptyPool()
{
    immortal<Pool>().surfaces.clear();
}

bool Surface::useMipmaps()
{
    if (mipmapped_)
        return true;
    if (!(isPowerOfTwo(width_) && isPowerOfTwo(height_)) && !mipmapsAnySize())
        return false;
    mipmapped_ = true;
    bindToUnit(0);
    glGenerateMipmap(GL_TEXTURE_2D);
    // From the nearer of two levels rather than a blend of both: a hairline stays crisper, and drawing in software
    // reads one level instead of two. These pictures are drawn at a steady size, where no jump between levels shows.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    return true;
}

void Surface::bindToUnit(int unit) const
{
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture_);
}

void Surface::bindAsTarget()
{
    if (std::exchange(mipmapped_, false)) {
        bindToUnit(0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    const bool isNew = framebuffer_ == 0;
    if (isNew)
        glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (isNew)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glViewport(0, 0, width_, height_);
}

void Surface::clear(Color4 color)
{
    bindAsTarget();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.r / 255.f, color.g / 255.f, color.b / 255.f, color.a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Surface::write(int x, int y, int width, int height, const std::uint8_t* pixels)
{
    bindToUnit(0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (mipmapped_)
        glGenerateMipmap(GL_TEXTURE_2D);
}

std::vector<std::uint8_t> Surface::read()
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    bindAsTarget();
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace engine::gl
