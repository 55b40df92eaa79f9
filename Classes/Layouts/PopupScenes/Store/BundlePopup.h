#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Framework/PopupScene.h"
#include "Network/DroppedCalls.h"

#include <cstdint>
#include <vector>

namespace velloquin {

class BundlePopupData;

/// Sells a garment with the other piece of its set in one purchase: both tiles, their summed price in cash or in
/// diamonds, and one "BuyGarment" for the two. A shortfall leads to the conversion popups, or the first time to the
/// first-purchase offer.
class BundlePopup : public PopupScene {
public:
    BundlePopup();
    ~BundlePopup() override;

    void onEnter() override;
    void onExit() override;

    void setCurrencyLabel(bool diamonds);
    void activateBuyButton(engine::Node* sender);
    void activateBtnClose(engine::Node* sender);
    void boughtGarmentDataCallbk(const GameJSONValue& data, bool success, bool handled);

    void confirmationSuccessPopup(float);
    void confirmationPopup(float);
    void currencyPurchasePopup(float);

    void backCallback(engine::Node* sender);
    void buyInAppPurchaseCallback(engine::Node* sender);
    void getCashCallback(engine::Node* sender);

    /// Whether the data names two garments with a price each: what the popup needs to sell anything.
    static bool isComplete(const BundlePopupData& data);

protected:
    void onBackKey(engine::Event* event) override;

private:
    std::int32_t garment(int index) const;
    void addTile(const char* holder, std::int32_t garmentId);
    void sendPurchase(bool premium);
    void restoreBuyButton();
    void purchaseDropped();
    void recordRecentPurchases(bool alsoForEvent);
    void offerMoreDiamonds(const GameJSONValue& data);
    /// Opens the shortfall popup, or the first time the first-purchase offer in its place.
    void openShortfall(engine::Ref<class ConversionSceneData> data, bool isCash, const char* popup, const char* layout);

    bool diamonds_ = false;
    /// The last reply, for the conversion popup that is built a frame later.
    GameJSONValue reply_;
    /// Hears while the purchase is out whether the request layer gave up on it.
    DroppedCalls droppedCalls_;
};

} // namespace velloquin
