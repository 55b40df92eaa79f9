// The garment tile's price, which follows the clan boost.

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/Pricing.h"
#include "Network/WorkQueue.h"

#include <algorithm>
#include <utility>

namespace velloquin {
namespace {

constexpr int kDrawsBetweenBoostChecks = 100;
constexpr int kWholePrice = 100;

} // namespace

void GarmentIconLayout::startPrice()
{
    // Stopping first keeps a second start from registering the tile twice.
    stopPrice();
    const std::int64_t userId = HudTopLayout::getCachedUserID();
    if (const auto user = readModel<UserDataObject>(userId)) {
        user->addObserver(this, {UserDataObject::PROPERTY_FH_BOOST_TS});
        observedUserId_ = userId;
    }
    updatePriceWorker();
}

void GarmentIconLayout::stopPrice()
{
    // The id kept from the start is used, not the current one, so the observer leaves the right
    // user even if the cached id has changed. A second call finds nothing and returns.
    const auto userId = std::exchange(observedUserId_, std::nullopt);
    if (!userId)
        return;
    if (const auto user = readModel<UserDataObject>(*userId))
        user->removeObserver(this);
}

void GarmentIconLayout::updatePrice(std::int64_t boostExpiry)
{
    // -1 means that draws are not counted; only a discount on show sets the counter to 0.
    priceRefreshCounter = -1;
    if (!isPriceEnabled) {
        setTextIfPlaced("txt_price", "");
        showIfPlaced("txt_price", false);
    } else if (readGarments(garmentId)) {
        // An owned garment shows its list price without the boost. A discount of 30 is shown and
        // starts the counting, while one of 100 or more is dropped and the full price stands.
        auto discount = playerOwnsGarment(garmentId) ? std::nullopt : clanBoostDiscount(boostExpiry);
        // A discount of the whole price is no boost that a tile shows.
        if (discount && *discount >= kWholePrice)
            discount.reset();
        if (discount)
            priceRefreshCounter = 0;
        setTextIfPlaced("txt_price", listPrice(garmentId).tagText(discount));
        showIfPlaced("txt_price", true);
    }
}

void GarmentIconLayout::updatePriceWorker()
{
    updatePrice(clanBoostExpiry());
}

void GarmentIconLayout::countPriceDraw()
{
    // Without a discount nothing is counted. With one, the 100th draw works the price out again,
    // so an expired boost leaves the tile without a notification.
    if (priceRefreshCounter >= 0 && ++priceRefreshCounter >= kDrawsBetweenBoostChecks)
        updatePriceWorker();
}

void GarmentIconLayout::notify(const char*, std::int32_t, const std::vector<UpdatedProperty>& changes)
{
    const auto isBoost = [](const UpdatedProperty& change) {
        return change.name == UserDataObject::PROPERTY_FH_BOOST_TS;
    };
    // The update is queued, not run inside the notification, and changes to other properties are
    // ignored.
    if (std::ranges::any_of(changes, isBoost))
        postWork(this, "update_price", &GarmentIconLayout::updatePriceWorker);
}

} // namespace velloquin
