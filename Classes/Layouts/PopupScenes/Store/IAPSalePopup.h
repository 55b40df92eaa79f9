#pragma once

#include "Layouts/Framework/PopupScene.h"
#include "Layouts/PopupScenes/Store/PurchaseListLock.h"

namespace velloquin {

/// The store's sale of a diamond pack for a limited time.
// TODO: not built yet. It is not registered, so it never opens, and it has no list to lock.
class IAPSalePopup : public PopupScene, public PurchaseListLock {
public:
    PlacableScrollView* getIAPScrollView() override { return nullptr; }
    void closeBtnEnabled(bool) override {}
};

} // namespace velloquin
