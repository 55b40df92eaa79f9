#pragma once

#include "Utilities/Installable.h"

#include <string>

namespace velloquin {

class ActionParams;
class PopupScene;

/// What a purchase needs of the screens above the store: locking and unlocking the popup that sells, the dialogs that
/// end a purchase, and the top bar's marks. The shell installs it; the defaults do nothing. Main thread only.
class StoreScreenHost : public Installable<StoreScreenHost> {
public:
    /// Locks the purchase controls of the popup that started a purchase, by its class.
    virtual void lockPurchaseControls(PopupScene* /*caller*/) {}
    /// Unlocks whichever purchase popup is open, after a purchase that ended without success.
    virtual void unlockPurchaseControls() {}

    /// Whether the game is past its loading screen and has the player's data, so that a receipt may be sent.
    virtual bool isPastLoadingScreen() const { return true; }

    /// What the popup on top adds to a receipt: the garments of a garment pack.
    virtual void addGarmentPackArgs(ActionParams& /*params*/) const {}
    /// A token's receipt was answered while the dressing room waited for it.
    virtual void hairAccessoryReceiptAnswered() {}
    /// A purchase proves that the player needs no reminder of the free videos.
    virtual void switchOffVideoUpsell() {}
    virtual void showDiamondAlert(bool /*show*/) {}

    /// The server's refusal of a receipt; its button calls `StoreCheckout::onCloseErrorPopup`.
    virtual void showReceiptRefusal(const std::string& /*title*/, const std::string& /*message*/) {}
    /// "Purchase Successful"; its button calls `StoreCheckout::transactionSuccessHandler`.
    virtual void showPurchaseSuccess() {}
    /// Closes the success dialog and tells the popup beneath, as that popup's class asks.
    virtual void closePurchaseSuccess() {}
    /// "Purchase Successful" for an earlier purchase granted while another runs: the popup that sells that other one
    /// stays beneath, locked. Its button calls `StoreCheckout::earlierPurchaseSuccessHandler`.
    virtual void showEarlierPurchaseSuccess() {}
    /// Closes the thanks for an earlier purchase, and nothing beneath it.
    virtual void closeEarlierPurchaseSuccess() {}
    /// Closes the refusal: the inbox is read again and the top popup closes on the next frame.
    virtual void closeReceiptRefusal() {}
};

} // namespace velloquin
