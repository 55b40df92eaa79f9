/*
 * Funnels every overload into the void-pointer one, which hands the event to the engine's
 * dispatcher and turns anything thrown there into a logged warning.
 */
#include "Utilities/EventUtil.h"

#include "Engine/Base/Log.h"
#include "Engine/Input/EventDispatcher.h"

namespace velloquin {

void EventUtil::fireEvent(const std::string& name, void* data)
{
    try {
        engine::eventDispatcher().dispatchCustomEvent(name, data);
    } catch (...) {
        engine::logWarning("A listener of the event " + name + " threw");
    }
}

void EventUtil::fireEvent(const std::string& name, engine::Node* node)
{
    // Without the cast this call would pick the same overload again and recurse without end.
    fireEvent(name, static_cast<void*>(node));
}

void EventUtil::fireEvent(const std::string& name, int value)
{
    // The address is that of this call's own parameter, so a listener must copy the number before
    // it returns.
    fireEvent(name, static_cast<void*>(&value));
}

void EventUtil::fireEvent(const std::string& name, bool value)
{
    fireEvent(name, static_cast<void*>(&value));
}

void EventUtil::fireEvent(const std::string& name, std::string text)
{
    fireEvent(name, static_cast<void*>(&text));
}

engine::EventListener* EventUtil::createEventListener(const std::string& name,
                                                      FastDelegate1<engine::CustomEvent*> handler)
{
    return engine::eventDispatcher().addCustomEventListener(name, std::move(handler));
}

} // namespace velloquin
