#pragma once

#include "Layouts/Framework/PushedSceneManager.h"

namespace velloquin {

/// Offers currency to a player who is short of it.
// TODO: not built yet. No popup is registered under this name, so nothing shows.
inline void pushCurrencyPurchase(const PopupOptions& options)
{
    sceneStack().pushPopup("CurrencyPurchaseScene", "generic", {}, options);
}

} // namespace velloquin
