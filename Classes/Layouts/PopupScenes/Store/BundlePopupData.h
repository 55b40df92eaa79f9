#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace velloquin {

/// A garment and the other one of its set, with their prices, for the popup that sells them together.
class BundlePopupData : public SceneDataBase {
public:
    BundlePopupData(std::vector<std::int32_t> ids, std::vector<std::int32_t> garmentPrices)
        : garmentIds(std::move(ids)), prices(std::move(garmentPrices))
    {}

    std::vector<std::int32_t> garmentIds;
    std::vector<std::int32_t> prices;
};

} // namespace velloquin
