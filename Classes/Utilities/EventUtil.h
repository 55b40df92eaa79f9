#pragma once

#include "Utilities/Delegate.h"

#include <string>

namespace engine {
class CustomEvent;
class EventListener;
class Node;
} // namespace engine

namespace velloquin {

/// Fires and hears the engine's custom events. What a listener throws does not reach whoever fired. Main thread only.
class EventUtil {
public:
    static void fireEvent(const std::string& name, void* data = nullptr);
    static void fireEvent(const std::string& name, engine::Node* node);

    // The user data points to the value, for the time of the dispatch.
    static void fireEvent(const std::string& name, int value);
    static void fireEvent(const std::string& name, bool value);
    static void fireEvent(const std::string& name, std::string text);
    static void fireEvent(const std::string& name, const char* text) { fireEvent(name, std::string(text)); }

    /// The caller removes the listener from the dispatcher when it is done.
    static engine::EventListener* createEventListener(const std::string& name,
                                                      FastDelegate1<engine::CustomEvent*> handler);
};

} // namespace velloquin
