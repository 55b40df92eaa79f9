#pragma once

#include "Platform/StoreHost.h"
#include "Utilities/Delegate.h"

#include <map>
#include <string>
#include <vector>

namespace velloquin {

class PopupScene;

enum class CurrencyTypes : int {
    Diamonds = 1,
    WalletBuff = 2,
    PlayerPackage = 4,
    SalePack = 5,
    TicketBoost = 6,
    UserBuff = 7,
    HairAccessoryCredit = 8,
    OfferWall = 9,
    ClanBoost = 10,
    GarmentPack = 11,
};

/// Something that real money buys.
struct CurrencyProduct : ProductPrice {
    CurrencyTypes kind = CurrencyTypes::Diamonds;
};

/// Sells currency through the platform's store, and has each receipt checked by the server.
// TODO: not built yet. It sells nothing, so no purchase is ever pending.
class StoreCheckout : public StoreHost {
public:
    /// A purchase whose receipt could not be sent yet.
    struct pendingTransactionData {
        StoreResult result;
        Purchase purchase;
    };

    static StoreCheckout* getInstance()
    {
        static auto* const instance = new StoreCheckout;
        return instance;
    }

    CurrencyProduct* getCurrencyProduct(const std::string& productId) override
    {
        const auto product = products.find(productId);
        return product == products.end() ? nullptr : &product->second;
    }

    /// What is being bought; null while no purchase runs. Callers start none while there is one.
    CurrencyProduct* getCurrentProduct() const { return currentProduct_; }
    void startTransaction(CurrencyProduct* product, FastDelegate0 /*onSuccess*/, PopupScene* /*caller*/)
    {
        currentProduct_ = product;
    }

    /// By the platform store's product id.
    std::map<std::string, CurrencyProduct> products;
    /// Oldest first.
    std::vector<pendingTransactionData> pendingTransactions;

private:
    CurrencyProduct* currentProduct_ = nullptr;
};

} // namespace velloquin
