/*
 * Runs the desktop loop: each turn drains SDL's events, calls onTick, then runs a frame of the
 * director or, while that is stopped, shows the last picture again, and sleeps until the next
 * frame is due. Platform holds the SDL side and sorts the events: function keys and minimising go
 * to the owner's callbacks, the left button and the wheel become touches, and other keys serve the
 * text input or the back key. The mouse and the wheel share one finger, so a press of the button
 * first ends a wheel gesture.
 */
#include "Desktop/Window/Window.h"

#include "Desktop/Window/GLWindow.h"
#include "Desktop/Window/WheelFinger.h"
#include "Engine/Base/Director.h"
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Input/TextInput.h"
#include "Engine/Render/Renderer.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace desktop {

using engine::EditingKey;
using engine::TouchPhase;

namespace {

/// How far one notch of the wheel scrolls, as a share of the screen's height.
constexpr float kWheelNotch = 0.09f;

std::optional<EditingKey> toEditingKey(SDL_Keycode key)
{
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return EditingKey::Enter;
    case SDLK_BACKSPACE:
        return EditingKey::Backspace;
    case SDLK_DELETE:
        return EditingKey::Delete;
    case SDLK_LEFT:
        return EditingKey::Left;
    case SDLK_RIGHT:
        return EditingKey::Right;
    case SDLK_HOME:
        return EditingKey::Home;
    case SDLK_END:
        return EditingKey::End;
    default:
        return std::nullopt;
    }
}

void pasteClipboard()
{
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    engine::textInput().insertText(text.get());
}

} // namespace

class Window::Platform {
public:
    Platform(Window& owner, const Options& windowOptions) : options(windowOptions), gl(windowOptions), owner_(owner) {}

    void handleInput()
    {
        for (SDL_Event event; SDL_PollEvent(&event);)
            handle(event);
        // Once a frame and after all events, so that several notches add up before the finger
        // moves.
        wheel_.update(options.deviceSize);
    }

    const Options options;
    GLWindow gl;
    std::atomic<bool> closed = false;

private:
    void handle(const SDL_Event& event)
    {
        // Function keys are taken before the check for a running director; otherwise F2 could not
        // bring the game back from the background.
        if (event.type == SDL_QUIT)
            closed = true;
        else if (event.type == SDL_WINDOWEVENT)
            handleWindowChange(event.window);
        else if (event.type == SDL_KEYDOWN && event.key.keysym.sym >= SDLK_F1 && event.key.keysym.sym <= SDLK_F12)
            handleFunctionKey(event.key);
        // A game in the background gets no input, but a finger that is down still has to lift.
        else if (engine::director().isAnimating() || event.type == SDL_MOUSEBUTTONUP)
            handleGameInput(event);
    }

    void handleWindowChange(const SDL_WindowEvent& change)
    {
        if (change.event == SDL_WINDOWEVENT_MINIMIZED)
            setMinimised(true);
        else if (change.event == SDL_WINDOWEVENT_RESTORED || change.event == SDL_WINDOWEVENT_MAXIMIZED)
            setMinimised(false);
    }

    void setMinimised(bool minimised)
    {
        // Reports only changes: being restored and then maximised calls onMinimised(false) once.
        if (std::exchange(minimised_, minimised) != minimised && owner_.onMinimised)
            owner_.onMinimised(minimised);
    }

    void handleFunctionKey(const SDL_KeyboardEvent& key)
    {
        // Repeats are dropped because a held F1 or F2 would keep toggling. SDLK_F3 gives 3.
        if (!key.repeat && owner_.onFunctionKey)
            owner_.onFunctionKey(key.keysym.sym - SDLK_F1 + 1);
    }

    void handleGameInput(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return handleButton(event.button);
        case SDL_MOUSEMOTION:
            return handleMotion(event.motion);
        case SDL_MOUSEWHEEL:
            return handleWheel(event.wheel);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return handleKey(event.key);
        case SDL_TEXTINPUT:
            return engine::textInput().insertText(event.text.text);
        default:
            return;
        }
    }

    void handleButton(const SDL_MouseButtonEvent& button)
    {
        const bool pressed = button.state == SDL_PRESSED;
        // The order of the tests matters: other buttons leave fingerDown_ alone. A press that was
        // withheld while in the background never set it, so its release is dropped here too.
        if (button.button != SDL_BUTTON_LEFT || std::exchange(fingerDown_, pressed) == pressed)
            return;
        wheel_.stop();
        engine::eventDispatcher().dispatchTouch(pressed ? TouchPhase::Began : TouchPhase::Ended,
                                                gl.toDevice(button.x, button.y));
    }

    /// A mouse reports far more often than a touch screen, so only the last move of a frame is passed on.
    void handleMotion(const SDL_MouseMotionEvent& motion)
    {
        // If another move is still queued, this one is skipped; the last one before a release
        // therefore still goes out.
        if (fingerDown_ && !SDL_HasEvent(SDL_MOUSEMOTION))
            engine::eventDispatcher().dispatchTouch(TouchPhase::Moved, gl.toDevice(motion.x, motion.y));
    }

    void handleWheel(const SDL_MouseWheelEvent& wheel)
    {
        if (fingerDown_)
            return;
        // The larger axis wins, and Shift turns a vertical wheel sideways. One notch with preciseY
        // = 1 on a screen 1280 high asks for (0, -115.2), which moves the content down because y
        // points up.
        const bool sideways = std::abs(wheel.preciseX) > std::abs(wheel.preciseY);
        const engine::Vec2 notches = sideways                         ? engine::Vec2(-wheel.preciseX, 0)
                                     : SDL_GetModState() & KMOD_SHIFT ? engine::Vec2(wheel.preciseY, 0)
                                                                      : engine::Vec2(0, -wheel.preciseY);
        wheel_.scroll(gl.toDevice(wheel.mouseX, wheel.mouseY), notches * (options.deviceSize.height * kWheelNotch));
    }

    static void handleKey(const SDL_KeyboardEvent& key)
    {
        const bool pressed = key.state == SDL_PRESSED;
        // Both press and release go out, but not the repeats of a held key. The editing keys below
        // do repeat, so holding Backspace keeps deleting.
        if (key.keysym.sym == SDLK_ESCAPE && !key.repeat)
            engine::eventDispatcher().dispatchKey(engine::KeyCode::Back, pressed);
        else if (pressed && key.keysym.sym == SDLK_v && (key.keysym.mod & KMOD_CTRL))
            pasteClipboard();
        else if (const auto editingKey = toEditingKey(key.keysym.sym); editingKey && pressed)
            engine::textInput().pressKey(*editingKey);
    }

    Window& owner_;
    WheelFinger wheel_;
    bool fingerDown_ = false;
    bool minimised_ = false;
};

Window::Window(const Options& options) : platform_(std::make_unique<Platform>(*this, options))
{
    engine::director().setView(this);
}

Window::~Window()
{
    // platform_ is destroyed after this body, so the director lets go of the view while the GL
    // context still exists.
    engine::director().setView(nullptr);
}

void Window::run()
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextFrame = Clock::now();
    while (!platform_->closed) {
        platform_->handleInput();
        if (onTick)
            onTick();
        if (engine::director().isAnimating())
            engine::director().runFrame();
        else
            present();

        // A late frame is not made up for: scrolling and fading move by the frame and would rush.
        const std::chrono::duration<double> interval(engine::director().getAnimationInterval());
        // At 60 frames a second, a turn of 5 ms sleeps for about 11.7 ms, while one of 40 ms
        // starts the next at once and the schedule continues from there.
        nextFrame = std::max(nextFrame + std::chrono::duration_cast<Clock::duration>(interval), Clock::now());
        std::this_thread::sleep_until(nextFrame);
    }
}

void Window::close()
{
    // run() tests the flag at the start of a turn, so the current turn is still finished.
    platform_->closed = true;
}

engine::Size Window::getFrameSize() const
{
    return platform_->options.deviceSize;
}

void Window::present()
{
    if (platform_->options.offscreen)
        return;
    engine::renderer().copyScreenToWindow(platform_->gl.viewport());
    platform_->gl.swapBuffers();
}

void Window::setKeyboardVisible(bool visible)
{
    // While text input is off, SDL sends no SDL_TEXTINPUT, but the editing keys still arrive as
    // key presses.
    if (visible)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

} // namespace desktop
