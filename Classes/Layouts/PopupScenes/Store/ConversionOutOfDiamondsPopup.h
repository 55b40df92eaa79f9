#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Layouts/PopupScenes/Store/PurchaseListLock.h"

#include <string>

namespace velloquin {

/// Offers diamonds to a player who has too few for a purchase.
// TODO: not built yet. It is not registered, so it never opens.
class ConversionOutOfDiamondsPopup : public GenericPopup, public PurchaseListLock {
public:
    PlacableScrollView* getIAPScrollView() override { return nullptr; }
    void closeBtnEnabled(bool) override {}
    void updatePremiumModule(const std::string& /*productId*/) {}
    void enableTimer() {}
};

} // namespace velloquin
