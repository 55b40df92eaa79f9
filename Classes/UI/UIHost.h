#pragma once

#include "Engine/Math/Geometry.h"
#include "Utilities/Installable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace velloquin {

/// What the widget toolkit needs from the scene stack, the HUD and the session above it. The defaults describe a
/// game with no bars, no popups and no tutorial, and serve until a host is installed.
class UIHost : public Installable<UIHost> {
public:
    /// Reports an event, such as "BTN_TAP" with the button, to the running tutorials.
    virtual void fireGuidedFlowEvent(const std::string& /*event*/, engine::Node* /*payload*/) {}
    virtual bool isUserInTutorial() const { return false; }

    /// Whether the current scene is a tab scene with no popup over it; its left edge then belongs to the main menu.
    virtual bool isTabScenePageShowing() const { return false; }
    virtual void popTopPopup() {}

    virtual float topBarHeight() const { return 0; }
    virtual float topBarScaleY() const { return 1; }
    /// Zero in the interface version that has no bottom bar.
    virtual engine::Size bottomBarSize() const { return {}; }

    virtual std::int64_t cachedUserId() const { return 0; }
    /// 2 or 3.
    virtual int userAvatarVersion() const { return 2; }
    /// The icon font's glyph of that name; an unknown name comes back unchanged.
    virtual std::string fontSymbol(std::string_view name) const { return std::string(name); }
    /// The suffix of garment pictures on this screen, which other downloaded pictures share on tablets.
    virtual std::string garmentScreenSuffix() const { return "_hd.png"; }
};

} // namespace velloquin
