/*
 * Decides whether the asking screen may act on a back key press, from the screen stack as it is at
 * that moment, and consumes the event only when it may.
 */
#include "Platform/Services/BackKey.h"

#include "Engine/Input/Event.h"
#include "Platform/PlatformScreenHost.h"

namespace velloquin {
namespace {

bool mayHandle(BackKeyKind kind, const engine::Node* layer)
{
    const PlatformScreenHost& screens = PlatformScreenHost::current();
    const bool uncovered = !screens.isNotificationBannerShowing() && !screens.currentPopup();
    switch (kind) {
    case BackKeyKind::DressingScene:
        return uncovered && screens.isDressingSceneCurrent();
    case BackKeyKind::Scene:
        // Comparing layers keeps a scene lower in the stack from reacting.
        return uncovered && layer == screens.currentScene() && !screens.isShopGarmentListCurrent();
    case BackKeyKind::Uncovered:
        return uncovered;
    case BackKeyKind::Popup:
        return !screens.isNotificationBannerShowing() && layer == screens.currentPopup();
    default:
        // Banner ends here, so it passes even while it is showing.
        return true;
    }
}

} // namespace

bool handleBackKey(BackKeyKind kind, engine::Event* event, engine::Node* layer)
{
    if (!mayHandle(kind, layer))
        return false;
    // A refused press is left to travel on to other listeners.
    if (event)
        event->stopPropagation();
    return true;
}

} // namespace velloquin
