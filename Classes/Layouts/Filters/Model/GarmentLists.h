// Set operations on lists of garment ids.
#pragma once

#include "Layouts/Filters/Model/FilterDataInfo.h"

namespace velloquin {

void appendIds(GarmentIds& list, const GarmentIds& more);
/// The ids that both lists hold, ascending and without repeats.
GarmentIds commonIds(const GarmentIds& first, const GarmentIds& second);
/// `list` in its own order, less the ids of `excluded`, in whatever order those come.
GarmentIds idsWithout(GarmentIds list, const GarmentIds& excluded);
/// Puts the ids in ascending order, as a sort does.
void sortIds(GarmentIds& ids);

} // namespace velloquin
