#pragma once

#include "Engine/Base/Ref.h"
#include "Layouts/Dressing/BeautyRules.h"

#include <string>

namespace velloquin {

class PlacableLayout;
class StyleListRefine;

/// The sub-tabs of the makeup tab.
enum class MakeupSection { Favorites = 0, All = 1 };

/// Which tiles of a section show as worn while the avatar wears no makeup at all.
enum class BareFaceSelection { None, AllButGoldenEyes, All };

/// The makeup that fits the avatar, section by section, before any filter.
struct MakeupListing {
    GarmentIds favorites;
    GarmentIds recent;
    GarmentIds unlocked;
    GarmentIds locked;
    /// For the headers, which also count the looks that have no variant for this avatar.
    int favoriteCount = 0;
    int recentCount = 0;
    int favoriteLimit = 0;
    bool isModern = false;
};

struct MakeupState {
    MakeupSection tabSelected = MakeupSection::Favorites;
    TagFilter tags;
    /// The skin that the list was built for.
    std::string avatarSuffix;
    /// The bar of the two sub-tabs, and the header that opens the refine flyout.
    engine::Ref<StyleListRefine> refineLayout;
    engine::Ref<PlacableLayout> refineHeader;
};

} // namespace velloquin
