#pragma once

#include <cstdint>

namespace velloquin {

class PlacableLayout;

/// What the top bar asks of the current scene when that is a dressing scene, which derives from this.
class HudDressingScene {
public:
    /// Going back is refused meanwhile.
    virtual bool getPurchaseBeingConfirmed() const = 0;
    /// With one-touch filtering the scene's header has the advice button, and with it the chat badges.
    virtual bool usesOneTouchFiltering() const = 0;
    /// Null unless the style-advice overlay is open.
    virtual PlacableLayout* getStyleAdviceOverlay() const { return nullptr; }
    virtual void setClanClosetValue(std::int32_t value) = 0;

protected:
    ~HudDressingScene() = default;
};

} // namespace velloquin
