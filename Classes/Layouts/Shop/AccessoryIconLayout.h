#pragma once

#include "Layouts/Shop/BeautyIconLayout.h"

namespace velloquin {

/// The accessory overlay's tile: one hair style wearing the accessory. The overlay binds "btn" before the tile enters
/// the scene; a locked style replaces that handler with the explanation of its lock.
class AccessoryIconLayout : public BeautyIconLayout {
public:
    AccessoryIconLayout(std::int32_t hairId, int accessoryId);

    void onEnter() override;
    void onExit() override { PlacableLayout::onExit(); }
};

} // namespace velloquin
