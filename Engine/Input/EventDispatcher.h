// Delivers touches, keys and custom events to listeners.
#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Input/EventListener.h"

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

/// Something of the platform's own that lies over the game, such as a system alert.
class InputGrab {
public:
    virtual void grabbedTouch(TouchPhase phase, Vec2 location) = 0;
    virtual void grabbedKey(KeyCode key, bool pressed) = 0;

protected:
    ~InputGrab() = default;
};

/// Holds a reference to each registered listener. Listeners may be added and removed during a dispatch: a removed one
/// is not called again, an added one not before the next event. Main thread only.
///
/// Input goes to fixed priorities below zero, then to the listeners of the running scene's nodes from the topmost
/// down, hidden or not, then to the other fixed priorities.
class EventDispatcher {
public:
    /// The listener is called only while the node is running, and is removed when the node is destroyed.
    void addListener(EventListener* listener, Node* node);
    /// Lower priorities come first.
    void addListenerWithFixedPriority(EventListener* listener, int priority);
    /// The answer is the handle for `removeListener`.
    CustomListener* addCustomEventListener(const std::string& eventName, CustomListener::Callback callback);

    /// Null, or a listener that is not registered, is ignored.
    void removeListener(EventListener* listener);
    void removeListenersForTarget(Node* node);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllListeners();

    /// A recursive pause also holds for the nodes that come below the node later, and for those below it that are
    /// resumed on their own or enter the scene again, until the node itself is resumed recursively.
    void pauseListenersForTarget(Node* node, bool recursive = false);
    void resumeListenersForTarget(Node* node, bool recursive = false);
    /// Keeps every listener at or below the node from hearing input, and leaves their own pauses alone: once the hold
    /// is released, each listens again exactly as it would have. Pausing and resuming below the node meanwhile still
    /// count.
    void holdListenersBelow(const Node* node);
    void releaseListenersBelow(const Node* node);

    /// Switches touches and keys; custom events always pass. Each switch is a line of the debug log, which is all that
    /// tells someone outside the process, who sees a screen come to rest, when it starts to listen.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    /// Synchronous, in order of registration. Dispatches may nest, and exceptions pass through to the caller.
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    /// For the platform. The location is in world coordinates.
    void dispatchTouch(TouchPhase phase, Vec2 location, int touchId = 0);
    void dispatchKey(KeyCode key, bool pressed);
    /// For the platform: until it is released, the grab gets all input and the listeners none, also while input is off.
    void setInputGrab(InputGrab* grab) { grab_ = grab; }
    void releaseInputGrab(const InputGrab* grab) { grab_ = grab_ == grab ? nullptr : grab_; }

private:
    using Listeners = std::vector<Ref<EventListener>>;

    struct ActiveTouch {
        Ref<Touch> touch;
        Ref<Event> event;
        std::vector<Ref<TouchListener>> claimants;
        bool swallowed = false;
    };

    bool admit(EventListener* listener);
    void unlist(EventListener& listener);
    Listeners inputListenersInOrder() const;
    void collectFromTop(Node& node, Listeners& listeners) const;
    bool isListening(const EventListener& listener) const;
    template <class Callback, class... Args>
    static auto call(EventListener& listener, Event& event, Callback callback, Args... args);

    void beginTouch(Vec2 location, int touchId);
    void continueTouch(ActiveTouch active, TouchPhase phase);
    void tellMultiTouchListeners(const ActiveTouch& active, TouchPhase phase);

    bool enabled_ = true;
    InputGrab* grab_ = nullptr;
    std::uint64_t registrations_ = 0;
    std::unordered_map<const Node*, Listeners> byNode_;
    Listeners fixed_;
    std::unordered_map<std::string, Listeners> byEventName_;
    std::map<int, ActiveTouch> touches_;
    /// The roots of the recursive pauses. A node leaves the set when it is resumed so, or destroyed.
    std::unordered_set<const Node*> pausedSubtrees_;
    /// The roots of the holds. A node leaves the set when it is released, or destroyed.
    std::unordered_set<const Node*> heldSubtrees_;
};

EventDispatcher& eventDispatcher();

} // namespace engine
