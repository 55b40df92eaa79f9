#pragma once

#include "Layouts/Shop/BeautyIconLayout.h"

namespace velloquin {

/// The accessory overlay's tile: one hair style wearing the accessory. The overlay binds "btn" before the tile enters
/// the scene; a locked style replaces that handler with the explanation of its lock.
class AccessoryIconLayout : public BeautyIconLayout {
public:
    AccessoryIconLayout(std::int32_t hairId, int accessoryId);

    void onEnter() override;
    /// The plain layout's leaving: the tile observes no model, and its icon downloads on when it leaves.
    void onExit() override { PlacableLayout::onExit(); } // NOLINT(bugprone-parent-virtual-call)
};

} // namespace velloquin
