/*
 * Starts a flow without steps, then adds a listener that unwraps the payload from the event's user
 * data and passes it on. An event whose user data gives no payload is dropped and `heard` is not
 * called.
 */
#include "Tests/Support/TutorialEvents.h"

#include "Engine/Input/Event.h"
#include "Engine/Input/EventDispatcher.h"
#include "Tutorials/GuidedFlowManager.h"

namespace test {

engine::CustomListener* hearTutorialEvent(const std::string& name,
                                          std::function<void(const velloquin::GuidedFlowPayload&)> heard)
{
    using velloquin::GuidedFlowManager;
    GuidedFlowManager::singleton()->initGuidedFlow(-1, "test_listener", "{}", 0);
    return engine::eventDispatcher().addCustomEventListener(name, [heard](engine::CustomEvent* event) {
        if (const auto* payload = velloquin::GuidedFlowEvent::payloadOf(event->getUserData()))
            heard(*payload);
    });
}

} // namespace test
