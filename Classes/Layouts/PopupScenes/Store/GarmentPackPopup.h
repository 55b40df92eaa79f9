#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

#include <string>

namespace velloquin {

/// Sells a pack of garments that the player picks.
// TODO: not built yet. It is not registered, so it never opens; it has picked nothing.
class GarmentPackPopup : public GenericPopup {
public:
    /// "item_type", "item_id" or "garments" for the receipt; empty when there is nothing to add.
    std::string getActionArgByName(const std::string&) const { return {}; }
    void purchaseSuccesful() {}
    void purchaseFailed() {}
};

} // namespace velloquin
