#include "Tutorials/GuidedFlowManager.h"

#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Framework/PushedSceneManager.h"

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
    sceneStack().setLockTouchEnabled(false);
    sceneStack().enableTouchAfterDelay();
    sceneStack().setLockTouchEnabled(true);
}

void GuidedFlowManager::disableTouch()
{
    sceneStack().setLockTouchEnabled(false);
    sceneStack().touchEnabled(false);
    sceneStack().setLockTouchEnabled(true);
}

} // namespace velloquin
