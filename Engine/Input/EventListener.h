// The kinds of listener that the event dispatcher calls. A callback that is left empty is skipped.
#pragma once

#include "Engine/Input/Event.h"
#include "Engine/Input/Touch.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class KeyCode { None = 0, Back = 6 };

class EventListener : public Object {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registration_ != 0; }

private:
    friend class EventDispatcher;

    bool enabled_ = true;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    /// Counts up with each registration; 0 while not registered.
    std::uint64_t registration_ = 0;
};

/// Gets touches one by one. Answering true from `onTouchBegan` claims the touch and its later phases. If the listener
/// is disabled or paused, or input is off, when a claimed touch ends, it gets `onTouchCancelled` instead of the end.
class TouchListener : public EventListener {
public:
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    /// Whether a touch that this listener claims is hidden from the listeners after it.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    bool swallow_ = false;
};

/// Gets all at once the touches that no `TouchListener` swallowed.
class MultiTouchListener : public EventListener {
public:
    using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;

    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;
};

class KeyListener : public EventListener {
public:
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

class CustomListener : public EventListener {
public:
    using Callback = std::function<void(CustomEvent*)>;

    CustomListener(std::string eventName, Callback callback)
        : eventName_(std::move(eventName)), callback_(std::move(callback))
    {}

    const std::string& getEventName() const { return eventName_; }

private:
    friend class EventDispatcher;

    std::string eventName_;
    Callback callback_;
};

} // namespace engine
