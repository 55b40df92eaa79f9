#pragma once

#include "Engine/Base/Ref.h"
#include "Layouts/Dressing/BeautyRules.h"

namespace velloquin {

class HairTabController;

/// The sub-tabs of the hair tab.
enum class HairSection { Favorites = 0, Styles = 1, Accessories = 2 };

/// The player's hair, each list in the server's order.
struct HairLists {
    GarmentIds recent;
    GarmentIds unlocked;
    GarmentIds locked;
};

struct HairState {
    /// Made when the sectioned tab first opens.
    engine::Ref<HairTabController> controller;
    HairSection tabSelected = HairSection::Favorites;
    TagFilter tags;
    /// How many styles the plain list shows so far.
    std::size_t groupsListed = 0;
};

} // namespace velloquin
