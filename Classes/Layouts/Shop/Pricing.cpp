/*
 * Works out a garment's price, its discount and the text for both from the catalogue, the store
 * data and the cached models. Nothing here sends a request. Until the store data has loaded no
 * garment counts as a reward, so only its season can put its price in diamonds.
 */
#include "Layouts/Shop/Pricing.h"

#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shop/StoreData.h"
#include "Network/ActionManager.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

// An amount of 999 at 20 percent gives 799.2 and so 799. The clamp keeps the product within the
// range of the integer, since converting a value outside it would be undefined.
Price Price::discounted(int percent) const
{
    const auto factor = static_cast<float>((100.0 - percent) / 100.0);
    const double product = static_cast<float>(amount) * factor;
    return {static_cast<std::int32_t>(std::clamp<double>(product, INT32_MIN, INT32_MAX)), currency};
}

std::string Price::text() const
{
    const std::string prefix =
        currency == PriceCurrency::Diamonds ? HudTopLayout::getFontSymbol("diamond") + " " : " $";
    return prefix + StringUtil::FormatWithCommas(amount);
}

// A discount of 100 percent or more is ignored and the full price shown. For 999 at 20 percent,
// the full price is struck through and 799 follows; that inner call passes no discount, so it ends
// there.
std::string Price::tagText(std::optional<int> discountPercent) const
{
    const std::string full = currency == PriceCurrency::Cash ? HudTopLayout::getFontSymbol("cash") + text() : text();
    if (!discountPercent || *discountPercent >= 100)
        return full;
    return StringUtil::addTagToText(StringUtil::kTagStrike, full) + " " + discounted(*discountPercent).tagText();
}

Price listPrice(std::int32_t garmentId)
{
    const bool premium = storeData().isReward(garmentId) || GarmentManager::getGarmentSeason(garmentId) == kOlderSeason;
    return {garmentValue(garmentId, &GarmentDataManager::getPrice),
            premium ? PriceCurrency::Diamonds : PriceCurrency::Cash};
}

// Also false before the store data has loaded, because isReward is.
bool isPrizeOnly(std::int32_t garmentId)
{
    return storeData().isReward(garmentId) && !storeData().isPurchasableReward(garmentId);
}

std::int64_t clanBoostExpiry()
{
    return readField(HudTopLayout::getCachedUserID(), &UserDataObject::fhBoostExpires);
}

std::optional<int> clanBoostDiscount(std::int64_t boostExpiry)
{
    // A boost that ends at this very second no longer counts. With no boost, the server time isn't
    // even asked for.
    if (boostExpiry <= 0 || boostExpiry <= ActionManager::singleton()->getServerTime())
        return std::nullopt;
    const auto game = readModel<GameDataObject>();
    return game ? std::optional(game->fhBoostDiscountPercentage) : std::nullopt;
}

bool playerOwnsGarment(std::int32_t garmentId)
{
    const auto closet = readModel<UserGarmentsDataObject>(HudTopLayout::getCachedUserID());
    return closet && closet->checkIsOwned(garmentId);
}

} // namespace velloquin
