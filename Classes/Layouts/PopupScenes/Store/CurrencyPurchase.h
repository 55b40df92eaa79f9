#pragma once

#include "Layouts/Framework/PushedSceneManager.h"

namespace velloquin {

/// Offers currency to a player who is short of it: the premium store, on its diamonds tab, pushed as the caller
/// asks.
inline void pushCurrencyPurchase(const PopupOptions& options)
{
    sceneStack().pushPopup("IAPPlusEarnPopup", "generic", {}, options);
}

} // namespace velloquin
