// The seven loaders that file the catalogue's garments under filter values, one category each.
#pragma once

#include "Layouts/Filters/Model/FilterDataInfo.h"

#include <span>

namespace velloquin {

/// A loader writes to its own category only and takes the locks it needs, so all of them may run at once.
struct CategoryLoader {
    const char* category;
    void (*load)(FilterInfo& category, int categoryIndex, const GarmentIds& garmentIds);
};

std::span<const CategoryLoader> categoryLoaders();

} // namespace velloquin
