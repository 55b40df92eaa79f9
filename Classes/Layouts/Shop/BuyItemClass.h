#pragma once

#include "Engine/Scene/Node.h"
#include "Network/ActionParams.h"
#include "Network/DroppedCalls.h"

#include <cstdint>
#include <functional>
#include <string>

namespace velloquin {

class ConversionSceneData;
enum class DropCause;
class GameJSONValue;
struct ConversionTexts;

/// One attempt to buy one garment, from the question to the server's answer and whatever popup that calls for. It is
/// never added to the scene: its creator holds it until a callback has run or its popups are gone.
///
///     purchase_ = engine::make<BuyItemClass>(garmentId, eventId, false, onBought, onFailed);
///     purchase_->buyYesHandler();
///
/// A prize that is not for sale and a garment sold only in its set end with neither callback. After a shortfall of
/// cash the failure callback runs, and the completion callback still follows if the player pays the rest in diamonds.
class BuyItemClass : public engine::Node {
public:
    using Callback = std::function<void()>;

    /// What the server says of a shortfall.
    struct TBuyConfirmationData {
        /// Keeps the texts that the reply does not have.
        void read(const GameJSONValue& reply);
        bool needsMoreDiamonds() const { return action == "more_diamonds"; }
        /// What the out-of-diamonds popup says of it.
        ConversionTexts diamondTexts(std::string closeLabel) const;
        /// What the popups that follow any other shortfall say.
        ConversionTexts conversionTexts() const;

        std::string currency;
        std::string missing;
        /// What it takes to cover the missing amount, and in which currency.
        std::string cost;
        std::string costCurrency;
        std::string action;
        std::string actionText;
        /// Empty unless the player is short.
        std::string notEnough;
    };

    /// The garment that `buyYesHandler` last asked the server for.
    static inline std::int32_t tryingToBuyGarmentID = 0;

    /// An event id of 0 or less is none. `resetUnworn` makes an owned garment count as unworn again.
    BuyItemClass(std::int32_t garmentId, std::int64_t eventId, bool resetUnworn, Callback onCompleted,
                 Callback onFailed = {});
    ~BuyItemClass() override;

    /// Names the price and asks first.
    void activateBuyGarment(engine::Node* sender = nullptr);
    /// Buys at once, unless another purchase is in flight.
    void buyYesHandler(engine::Node* sender = nullptr);

    Callback getBuyCompletedCB() const { return onCompleted_; }
    void setBuyCompletedCB(Callback callback) { onCompleted_ = std::move(callback); }
    Callback getBuyFailedCB() const { return onFailed_; }
    void setBuyFailedCB(Callback callback) { onFailed_ = std::move(callback); }

    /// For the ends that call neither of those two, at which a popup of the store takes over.
    void setHandedOverCB(Callback callback) { onHandedOver_ = std::move(callback); }

    /// Tells the player that the garment can only be won. The button closes every popup.
    static void showPrizeOnlyDialog();
    /// Opens the store at its currency packs.
    static void iapPopup(engine::Node* sender = nullptr);

private:
    void offerBundle(std::int32_t setItemId);
    void sendPurchase(ActionParams params);
    void endPurchase();
    void replyDropped(DropCause cause);

    void boughtGarmentDataCallbk(const GameJSONValue& data, bool success, bool handled);
    void purchaseSucceeded(const GameJSONValue& data);
    void purchaseFailed(const GameJSONValue& data);
    void showServerMessage(const GameJSONValue& metadata);
    void offerDiamonds();
    ConversionSceneData& newConversionData();

    void confirmationPopup(float);
    void confirmationSuccessPopup(float);
    void buyCashCallback();
    void sendConvertedPurchase();
    void backCallback();
    static void popAllPopup();
    static void purchaseFailedPopAllPopup();

    TBuyConfirmationData shortfall_;
    std::int32_t garmentId_;
    std::int64_t eventId_;
    bool resetUnworn_;
    std::string garmentName_;
    Callback onCompleted_;
    Callback onFailed_;
    Callback onHandedOver_;
    /// Its handlers call this object.
    engine::Ref<ConversionSceneData> conversion_;
    /// The purchase in flight is this one.
    bool awaitingReply_ = false;
    /// The conversion popup's buy was tapped, and its purchase goes out when the popup has left the screen.
    bool convertedPurchasePending_ = false;
    /// Hears the request layer drop the reply, as it does on the return from the background.
    DroppedCalls droppedCalls_;
};

} // namespace velloquin
