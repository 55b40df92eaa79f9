#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Layouts/PopupScenes/Store/PurchaseListLock.h"

namespace velloquin {

/// The store, where currency is bought or earned.
// TODO: not built yet. It is not registered, so it never opens.
class IAPPlusEarnPopup : public GenericPopup, public PurchaseListLock {
public:
    PlacableScrollView* getIAPScrollView() override { return nullptr; }
    void closeBtnEnabled(bool) override {}
    /// Enables the buttons of the earn tab, when that has been built.
    void enableEarnButtons() {}
};

} // namespace velloquin
