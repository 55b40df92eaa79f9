/*
 * Recognises the shop's scenes, builds their garment tiles and ticks the owned ones.
 */
#include "Layouts/Shop/ShopTiles.h"

#include "Layouts/Framework/PushedSceneBase.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/Pricing.h"
#include "UI/Scroll/ScrollCell.h"

namespace velloquin {

bool isShopScene(const engine::Node* node)
{
    // A null node makes the cast fail and gives false, so callers needn't check first.
    const auto* scene = dynamic_cast<const PushedSceneBase*>(node);
    return scene && (scene->objectType == "ShopLevelOne" || scene->objectType == "ShopLevelTwo");
}

GarmentIconLayout* createShopTile(std::int32_t garmentId, const TapHandler& onPopupClosed)
{
    auto* tile = createLayout<GarmentIconLayout>(garmentId);
    // isNewArrival reads this flag: outside the dressing room, a tile without it gets no New tag.
    tile->isShopTile = true;
    tile->modalCloseDelegate = onPopupClosed;
    return tile;
}

bool tickTileIfOwned(const ScrollCell& cell, std::int32_t garmentId)
{
    for (engine::Node* child : cell.getChildren()) {
        auto* tile = dynamic_cast<GarmentIconLayout*>(child);
        if (!tile || tile->garmentId != garmentId)
            continue;
        if (playerOwnsGarment(garmentId))
            tile->checkShopItemAsOwned();
        // Reports that the tile was found, whether or not it was ticked.
        return true;
    }
    return false;
}

} // namespace velloquin
