#pragma once

#include "Data/Models/Events/EventDataObject.h"
#include "Layouts/Framework/PopupScene.h"
#include "Network/DroppedCalls.h"

#include <cstdint>

namespace velloquin {

class GameJSONValue;

/// Offers, once, the top prize of an event whose results the player has just seen and missed, at a discount in
/// diamonds: the garment, its brand, the full and the discounted price, and a button that buys it.
class OneTimeOfferPopup : public PopupScene {
public:
    OneTimeOfferPopup();
    ~OneTimeOfferPopup() override;

    void onEnter() override;

    void createGarmentIcon(std::int32_t garmentId);
    void buyBtn(engine::Node* sender);
    void activateBtnClose(engine::Node* sender);
    void buyCallback(const GameJSONValue& data, bool success, bool handled);

    /// What the offer price comes to after the game's discount, as the offer shows it: in single precision,
    /// truncated, and the full price when less than one diamond would be left or the percent is no number.
    static int salePrice(int offerPrice, float discountPercent);

protected:
    void onBackKey(engine::Event* event) override;

private:
    std::int32_t prizeGarmentId() const;
    void showPrices();
    /// Fits the line through the full price to the price it shows.
    void fitStrike();
    void showGarment(std::int32_t garmentId);
    void thankForPurchase(bool offerOpen);
    void offerMoreDiamonds(const GameJSONValue& data);
    void logPixel(const char* actionTaken) const;

    /// A copy, taken as the popup enters: the offer outlives a refresh of the event.
    EventDataObject event_;
    /// Hears while the purchase is out whether the request layer gave up on it.
    DroppedCalls droppedCalls_;
};

} // namespace velloquin
