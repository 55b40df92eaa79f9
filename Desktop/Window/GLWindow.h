// An SDL window with a current OpenGL ES 2 context.
#pragma once

#include "Desktop/Window/Window.h"

#include <memory>

struct SDL_Window;

namespace desktop {

/// Knows where in the window the device's screen lies: as large as fits, centred.
class GLWindow {
public:
    /// Throws std::runtime_error with a message for the user.
    explicit GLWindow(const Window::Options& options);

    /// In pixels of the window's framebuffer.
    engine::Rect viewport() const;
    /// The point of the device's screen, y up, under a position in the window.
    engine::Vec2 toDevice(int x, int y) const;
    void swapBuffers();

private:
    class VideoSystem {
    public:
        explicit VideoSystem(bool offscreen);
        VideoSystem(const VideoSystem&) = delete;
        VideoSystem& operator=(const VideoSystem&) = delete;
        ~VideoSystem();
    };

    engine::Size deviceSize_;
    VideoSystem video_;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
    std::unique_ptr<void, void (*)(void*)> context_;
};

} // namespace desktop
