#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

namespace velloquin {

/// The store's page of hair accessories and their tokens.
// TODO: not built yet. It is not registered, so it never opens.
class IAPHairAccessoryPopup : public GenericPopup {
public:
    void purchaseSuccesful() {}
    void purchaseFailed() {}
};

} // namespace velloquin
