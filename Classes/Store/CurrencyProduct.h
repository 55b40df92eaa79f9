#pragma once

#include "Platform/StoreHost.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// What a product of the platform's store is; screens tell packs, boosts and tokens apart by it.
enum class CurrencyTypes : std::int32_t {
    Diamonds = 1,
    WalletBuff = 2,
    PlayerPackage = 4,
    SalePack = 5,
    TicketBoost = 6,
    UserBuff = 7,
    HairAccessoryCredit = 8,
    /// No product of the store: the offer-wall row that the out-of-diamonds popup makes for itself.
    OfferWall = 9,
    ClanBoost = 10,
    GarmentPack = 11,
};

/// Something that real money buys. The live price (code, text, label, local price) is what the platform's store
/// reports for the player's country; until then the built-in US-dollar price stands.
struct CurrencyProduct : ProductPrice {
    std::string id;
    std::string currencySymbol = "$";
    std::string detailText;
    /// Diamonds for a diamond pack, otherwise the count that the table gives.
    std::int32_t amount = 0;
    /// Set from the server's diamond data.
    std::int32_t bonusPercent = 0;
    std::int32_t extraValue1 = 0;
    std::int32_t extraValue2 = 0;
    /// Made from a sale tier: a cheaper variant of a diamond pack.
    bool isSale = false;
    /// The built-in US-dollar price; 0 for a product made without one.
    double defaultPrice = 0;
    CurrencyTypes kind = CurrencyTypes::Diamonds;
};

/// The offer-wall row's product, which the store does not sell.
using StoreProduct = CurrencyProduct;

} // namespace velloquin
