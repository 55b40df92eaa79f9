#include "Tutorials/GuidedFlowManager.h"

#include "Engine/Input/EventDispatcher.h"
#include "Tutorials/TutorialHost.h"

namespace velloquin {

GuidedFlowManager* GuidedFlowManager::singleton()
{
    static GuidedFlowManager instance;
    return &instance;
}

void GuidedFlowManager::fireEvent(const std::string& name, void* payload)
{
    try {
        engine::eventDispatcher().dispatchCustomEvent(name, payload);
    } catch (...) {
        // A faulty tutorial script must not break the screen that it watches.
    }
}

void GuidedFlowManager::fireEvent(const std::string& name, std::string text)
{
    fireEvent(name, static_cast<void*>(&text));
}

void GuidedFlowManager::enableTouch()
{
    TutorialHost::current().enableTouchUnderLock();
}

void GuidedFlowManager::disableTouch()
{
    TutorialHost::current().disableTouchUnderLock();
}

} // namespace velloquin
