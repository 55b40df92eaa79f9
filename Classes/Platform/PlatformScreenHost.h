#pragma once

#include "Utilities/Installable.h"

#include <map>
#include <string>

namespace engine {
class Node;
}

namespace velloquin {

/// What the platform bridge needs of the scene stack and the deep-link router. Called on the main thread.
/// The screens themselves hear from the platform through the interfaces in Platform/ScreenListeners.h.
class PlatformScreenHost : public Installable<PlatformScreenHost> {
public:
    using LinkParams = std::map<std::string, std::string>;

    virtual engine::Node* currentScene() const { return nullptr; }
    /// The top of the popup stack.
    virtual engine::Node* currentPopup() const { return nullptr; }
    /// Removes the top popup on the next frame.
    virtual void popPopup() {}

    virtual bool isNotificationBannerShowing() const { return false; }
    /// Whether the current scene is a dressing room.
    virtual bool isDressingSceneCurrent() const { return false; }
    /// Whether the current scene is the shop's list of garments.
    virtual bool isShopGarmentListCurrent() const { return false; }
    /// Whether the top popup is one of those that may send the player to the system's notification settings.
    virtual bool popupOffersNotificationSettings() const { return false; }

    virtual void setLaunchLinkParams(const LinkParams& /*params*/) {}
    virtual void addCachedPixlog(const LinkParams& /*fields*/) {}
};

} // namespace velloquin
