#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

namespace velloquin {

/// Sells the boost that a whole fashion house shares.
// TODO: not built yet. It is not registered, so it never opens.
class IAPClanGiftPopup : public GenericPopup {
public:
    void purchaseFailed() {}
};

} // namespace velloquin
