#pragma once

// What the shop's two scenes do alike with their garment tiles.

#include "TouchHandler/TouchEventType.h"

#include <cstdint>

namespace velloquin {

class GarmentIconLayout;
class ScrollCell;

inline constexpr int kShopTilesPerRow = 4;

/// Whether the node is the shop's home or its garment list.
bool isShopScene(const engine::Node* node);

/// Parsed and autoreleased.
GarmentIconLayout* createShopTile(std::int32_t garmentId, const TapHandler& onPopupClosed);

/// Ticks the cell's tile of that garment if the player owns it. False when the cell has no such tile.
bool tickTileIfOwned(const ScrollCell& cell, std::int32_t garmentId);

} // namespace velloquin
