/*
 * Keeps one partner deal as plain values with defaults, so a fresh object is neither exclusive nor
 * production ready.
 */
#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// One deal of a partner.
class ShopOnlineDealsDataObject final : public Model<ShopOnlineDealsDataObject> {
public:
    static constexpr std::string_view kKind = "ShopOnlineDealsData";

    std::string imgUrl;
    std::int32_t version = 0;
    std::string title;
    std::string brandTitle;
    std::string subTitle;
    std::string url;
    std::int32_t startDate = 0;
    // Stored independently of startDate; nothing in the class keeps it from lying before that.
    std::int32_t endDate = 0;
    bool exclusive = false;
    std::int32_t sortPriority = 0;
    bool productionReady = false;
    std::string tag;
    // A flag of its own: it does not follow from diamondRewardsInfo holding a text.
    bool diamondRewards = false;
    std::string diamondRewardsInfo;
    std::string code; ///< The promotion code.
    std::string specialDealText;
    std::string rulesLink;
    bool doNotTranslate = false;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
