/*
 * Wraps each callback in a filter on owner, cause and action, then registers it as the single
 * listener for dropped calls. The filters run when an event arrives, so they judge by what the
 * owner awaits at that moment. `stop` removes the listener, after which another can be registered.
 */
#include "Network/DroppedCalls.h"

#include "Engine/Input/EventDispatcher.h"
#include "Network/ServerCall.h"

#include <utility>

namespace velloquin {

void DroppedCalls::listen(Owner owner, std::function<void(const std::string& action)> heard)
{
    // Naming the function type picks the overload that takes the whole call, which does the
    // filtering.
    listen(owner, std::function<void(const DroppedCall&)>(
                      [heard = std::move(heard)](const DroppedCall& call) { heard(call.action); }));
}

void DroppedCalls::listen(Owner owner, std::function<void(const DroppedCall& call)> heard)
{
    listen([owner, heard = std::move(heard)](const DroppedCall& call) {
        if (call.owner == owner && call.cause != DropCause::NoticeOnTheCall && !awaitsReply(owner, call.action))
            heard(call);
    });
}

void DroppedCalls::listenToEach(Owner owner, std::function<void(const DroppedCall& call)> heard)
{
    listen([owner, heard = std::move(heard)](const DroppedCall& call) {
        if (call.owner == owner)
            heard(call);
    });
}

void DroppedCalls::listenForNotice(Owner owner, std::string action, std::function<void()> ended)
{
    listen(owner, std::function<void(const DroppedCall&)>(
                      [action = std::move(action), ended = std::move(ended)](const DroppedCall& call) {
                          // The call has already passed the filter of `listen`; this narrows it to
                          // one action and one cause.
                          if (call.action == action && call.cause == DropCause::Notice)
                              ended();
                      }));
}

void DroppedCalls::listen(std::function<void(const DroppedCall& call)> heard)
{
    // The first callback stays in place; to change it, call `stop` first.
    if (listener_)
        return;
    listener_ = engine::eventDispatcher().addCustomEventListener(
        kCallDroppedEvent, [heard = std::move(heard)](engine::CustomEvent* event) {
            if (const auto* call = static_cast<const DroppedCall*>(event->getUserData()))
                heard(*call);
        });
}

void DroppedCalls::stop()
{
    // Emptying the member first makes a repeated call harmless, as when the destructor follows an
    // explicit `stop`.
    if (const auto listener = std::exchange(listener_, {}))
        engine::eventDispatcher().removeListener(listener);
}

} // namespace velloquin
