// Any text either makes no guided flow, or one that hears its events without a crash, and that leaves nothing held when
// it goes.

#include "Network/WorkQueue.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/TutorialHost.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace velloquin;

namespace {

/// Counts what the flows hold, and what they give back.
struct CountingHost : TutorialHost {
    void disableTouchUnderLock() override { locked = true; }
    void enableTouchUnderLock() override { locked = true; }
    void releaseTouchLock() override { locked = false; }
    void setHudButtonsEnabled(bool enabled) override { hudOff = !enabled; }
    void setBottomNavEnabled(bool enabled) override { navOff = !enabled; }
    void pauseNotifications() override { paused = true; }
    void unpauseNotifications() override { paused = false; }

    bool locked = false;
    bool hudOff = false;
    bool navOff = false;
    bool paused = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CountingHost host;
    TutorialHost::install(&host);
    GuidedFlowManager& manager = *GuidedFlowManager::singleton();
    const std::string text(reinterpret_cast<const char*>(data), size);
    manager.initGuidedFlow(1, "fuzzed", text, 0);
    manager.initGuidedFlow(2, "resumed", text, 3);

    // The events that scripts most often wait for, with payloads of every kind.
    for (const char* event : {"GO", "APP_LOADED", "BTN_TAP", "ENTER_STATE", "EXIT_STATE", "ACTION_SUCCESS", "HIT"}) {
        GuidedFlowManager::fireEvent(event, "*");
        GuidedFlowManager::fireEvent(event, std::int64_t{0});
        GuidedFlowManager::fireEvent(event, std::int64_t{1});
        GuidedFlowManager::fireEvent(event, static_cast<engine::Node*>(nullptr));
    }
    for (int frame = 0; frame < 3; ++frame)
        WorkQueue::getInstance()->update(1.0f / 60);

    manager.removeAllGuidedFlows();
    if (!manager.getGuidedFlows().empty() || host.locked || host.hudOff || host.navOff || host.paused)
        std::abort();
    for (int frame = 0; frame < 3; ++frame)
        WorkQueue::getInstance()->update(1.0f / 60);
    return 0;
}
