// Set operations on lists of garment ids.
#pragma once

#include "Layouts/Filters/Model/FilterDataInfo.h"

namespace velloquin {

void appendIds(GarmentIds& list, const GarmentIds& more);
/// The ids that both lists hold, ascending and without repeats.
GarmentIds commonIds(const GarmentIds& first, const GarmentIds& second);
/// `list` in its own order, less the ids of an ascending list.
GarmentIds idsWithout(GarmentIds list, const GarmentIds& sortedExcluded);

} // namespace velloquin
