/*
 * Holds one partner item with its picture, names, dates, prices and link as plain values.
 */
#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// One featured item of a partner.
class ShopOnlineFeaturedItemsDataObject final : public Model<ShopOnlineFeaturedItemsDataObject> {
public:
    static constexpr std::string_view kKind = "ShopOnlineFeaturedItemsData";

    std::string imgUrl;
    std::string itemName;
    std::string brandName;
    std::int32_t startDate = 0;
    std::int32_t endDate = 0;
    std::int32_t sortPriority = 0;
    // Text, unlike the numeric id of the model, so a value such as "007" can keep its zeros.
    std::string itemId;
    std::int32_t priceOverride = 0;
    // Independent of priceOverride: the class stores both and chooses neither.
    std::int32_t salePrice = 0;
    std::string url;
    std::int32_t urlVersion = 0;
    bool productionReady = false;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
