// The desktop's stand-in for the phone's screen.
#pragma once

#include "Engine/Base/View.h"

#include <functional>
#include <memory>
#include <string>

namespace desktop {

/// An SDL window, or no window at all, with an OpenGL ES 2 context. It is the director's view while it exists. The game
/// is drawn at the device's size and scaled into the window. The mouse is the finger, the wheel scrolls and Esc is the
/// back key. One at a time, on the main thread.
class Window : public engine::View {
public:
    struct Options {
        std::string title;
        engine::Size deviceSize{720, 1280};
        /// Needs no display.
        bool offscreen = false;
    };

    /// Throws std::runtime_error, with a message for the user, when there is no display or no GL.
    explicit Window(const Options& options);
    ~Window() override;

    /// Handles input and runs frames at the director's interval until the window is closed.
    void run();
    void close();

    /// Called on each turn of `run`, also while the director is stopped.
    std::function<void()> onTick;
    /// Called with true when the window is minimised and with false when it is back.
    std::function<void(bool minimised)> onMinimised;
    /// Called with 1 to 12 for the function keys.
    std::function<void(int number)> onFunctionKey;

    engine::Size getFrameSize() const override;
    void present() override;
    void setKeyboardVisible(bool visible) override;

private:
    class Platform;
    std::unique_ptr<Platform> platform_;
};

} // namespace desktop
