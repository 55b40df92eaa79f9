/*
 * Opens an SDL window with an OpenGL ES 2 context and maps between the window and the device's
 * screen. The video system, the window and the context are built in that order and destroyed in
 * reverse. viewport() and toDevice() both place the screen through centredIn(), so the picture and
 * the pointer agree at any window size.
 */
#include "Desktop/Window/GLWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

namespace desktop {

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

/// Leaves room for the title bar.
constexpr float kShareOfDesktop = 0.92f;

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what + " (" + SDL_GetError() + ").");
}

float scaleToFit(Size content, Size room)
{
    return std::min(room.width / content.width, room.height / content.height);
}

Rect centredIn(Size content, Size room)
{
    // A 720x1280 screen in a room of 1920x1080 is scaled by 0.84375, the smaller ratio, to
    // 607.5x1080 with its corner at x = 656.25; rounding gives 656 and 608.
    const Size fitted = content * scaleToFit(content, room);
    const Vec2 corner = room.center() - fitted.center();
    return {std::round(corner.x), std::round(corner.y), std::round(fitted.width), std::round(fitted.height)};
}

Size initialSize(const Window::Options& options)
{
    // Frames are drawn into a texture; with nobody watching, the window's own pixels are never used.
    if (options.offscreen)
        return {16, 16};
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0)
        return options.deviceSize;
    // Never larger than the device itself. A usable desktop of 1920x1040 gives a scale of 956.8 /
    // 1280 = 0.7475, so a 720x1280 device opens at about 538x956.
    return options.deviceSize *
           std::min(1.f, scaleToFit(options.deviceSize, Size(desktop.w, desktop.h) * kShareOfDesktop));
}

SDL_Window* openWindow(const Window::Options& options)
{
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE})
        SDL_GL_SetAttribute(bits, 8);

    const Size size = initialSize(options);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          static_cast<int>(size.width), static_cast<int>(size.height),
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        fail("The window could not be opened");
    return window;
}

} // namespace

GLWindow::VideoSystem::VideoSystem(bool offscreen)
{
    if (offscreen) {
        // Overrides even an SDL_VIDEODRIVER from the environment. It has to be set before SDL
        // starts its video.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        fail("There is no display to open a window on");

    // Without a display SDL falls back on a driver that shows nothing, which is right only when it was asked for.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (!offscreen && !std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        // A constructor that throws never gets its destructor run, so SDL is shut down here.
        SDL_Quit();
        throw std::runtime_error("There is no display to open a window on.");
    }
    SDL_StopTextInput();
}

GLWindow::VideoSystem::~VideoSystem()
{
    SDL_Quit();
}

GLWindow::GLWindow(const Window::Options& options)
    : deviceSize_(options.deviceSize), video_(options.offscreen), window_(openWindow(options), SDL_DestroyWindow),
      context_(SDL_GL_CreateContext(window_.get()), SDL_GL_DeleteContext)
{
    if (!context_)
        fail("OpenGL ES 2 is not available");
    // The frame loop sets the pace itself, whatever the display's rate.
    SDL_GL_SetSwapInterval(0);
}

Rect GLWindow::viewport() const
{
    int width = 0;
    int height = 0;
    // Counted in pixels, which on a high-density display can outnumber the units of
    // SDL_GetWindowSize() that mouse positions use.
    SDL_GL_GetDrawableSize(window_.get(), &width, &height);
    return centredIn(deviceSize_, {width, height});
}

Vec2 GLWindow::toDevice(int x, int y) const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    const Rect screen = centredIn(deviceSize_, {width, height});
    // SDL counts y downwards, so it is flipped first. In a 360x640 window of a 720x1280 device,
    // position (180, 160) becomes (180, 480) and then, doubled, (360, 960). The lower bound of 1
    // avoids a division by zero, and points outside the screen are not clamped.
    return (Vec2(x, height - y) - screen.origin) * (deviceSize_.width / std::max(screen.size.width, 1.f));
}

void GLWindow::swapBuffers()
{
    SDL_GL_SwapWindow(window_.get());
}

} // namespace desktop
