#pragma once

#include "Utilities/Installable.h"

#include <string>

namespace velloquin {

/// What the platform's billing service says that a product costs.
struct ProductPrice {
    std::string currencyCode = "USD";
    std::string priceText;
    /// The fifth text that the platform reports, such as a wallet buff's own label.
    std::string label;
    /// In the player's currency; 0 until the platform has reported the product.
    double localPrice = 0;
};

/// Where the platform's billing service delivers: the store's checkout. Called on the main thread, but for setDetails.
class StoreHost : public Installable<StoreHost> {
public:
    enum class StoreResult { Completed = 3 };

    struct Purchase {
        std::string sku;
        std::string receipt;
        /// Google's signature, or Amazon's user id.
        std::string proof;
        bool deferred = false;
    };

    virtual void completedTransactionGoogle(StoreResult /*result*/, const Purchase& /*purchase*/) {}
    virtual void completedTransactionAmazon(StoreResult /*result*/, const Purchase& /*purchase*/) {}
    virtual void enableIAPBtns() {}
    virtual void setDetails(const std::string& /*first*/, const std::string& /*second*/) {}

    /// The price of a product, to be updated in place; null for an id that the store does not sell.
    virtual ProductPrice* getCurrencyProduct(const std::string& /*productId*/) { return nullptr; }
};

} // namespace velloquin
