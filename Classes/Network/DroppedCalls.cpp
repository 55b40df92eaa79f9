#include "Network/DroppedCalls.h"

#include "Engine/Input/EventDispatcher.h"
#include "Network/ServerCall.h"

#include <utility>

namespace velloquin {

void DroppedCalls::listen(std::function<void(const std::string& action)> heard)
{
    if (listener_)
        return;
    listener_ = engine::eventDispatcher().addCustomEventListener(
        kActionRemovedEvent, [heard = std::move(heard)](engine::CustomEvent* event) {
            if (const auto* action = static_cast<const std::string*>(event->getUserData()))
                heard(*action);
        });
}

void DroppedCalls::stop()
{
    if (const auto listener = std::exchange(listener_, {}))
        engine::eventDispatcher().removeListener(listener);
}

} // namespace velloquin
