#pragma once

// What the player is buying without leaving the dressing room: a garment, or a hair accessory for a token.

#include "Engine/Base/Ref.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/DressingTypes.h"

#include <memory>
#include <set>

namespace velloquin {

class GarmentIconLayout;

struct PurchaseState {
    /// The alert row is asking whether to buy.
    bool btnBuyGarmentPressed = false;
    /// The game came back to the foreground in mid-purchase, and the closet has not yet told how that ended.
    bool beingConfirmed = false;
    /// Buys for the alert row, while the garment's own tile is out of view.
    engine::Ref<GarmentIconLayout> standInTile;
    std::set<GarmentId> boughtGarments;
    /// Lives as long as the scene, for a callback that the session hub may keep for longer.
    std::shared_ptr<bool> sceneAlive = std::make_shared<bool>();
};

struct AccessoryTokenState {
    /// The locked accessory that was tapped last.
    GarmentId selectedHairAccessory = 0;
    /// "CanPurchaseIAP" is under way.
    bool amRunningCanPurchaseToken = false;
    /// The platform's store is selling a token. The checkout clears this.
    bool buyingHairAccessory = false;
    /// "BuyHairAccessory" is under way.
    bool unlockingHairAccessory = false;
};

} // namespace velloquin
