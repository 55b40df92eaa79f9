#pragma once

// The words that all parts of the dressing room share.

#include <cstdint>
#include <vector>

namespace velloquin {

using GarmentId = std::int32_t;
using GarmentIds = std::vector<GarmentId>;

inline constexpr GarmentId kNoGarment = -1;

enum class SceneKind { EventStyle = 0, CreateLook = 1, FashionFix = 2 };

enum class StyleTab { None = 0, Garments = 1, Hair = 2, Makeup = 3, Skin = 4 };

/// Where in the room the player last picked something, for analytics.
enum class GarmentSection { None = 0, Closet = 1, Shop = 2, Borrow = 3, Hair = 4, Makeup = 5, Person = 6 };

/// The sections of the garment list, by the number of their button in the jump bar and the tag of their header.
enum ListSection { kBorrowSection = 1, kShopSection = 2, kOwnedSection = 3 };
/// The pinned group of the sections' titles, which replace each other at the top of the list.
constexpr int kListSectionHeaderGroup = 1;

/// Which of its faces the room shows this player. Fixed once the layout is parsed.
struct Presentation {
    /// The closet filter is a pull-down or one-touch list, not the slide-in panel; the controls are plain buttons.
    bool useNewFilterLayout = true;
    /// The filter rows stand in the garment list itself, and the first tap applies.
    bool oneTouchFiltering = false;
    /// 0 with the panel, 1 with the pull-down, 2 and 3 for style screen versions 3 and 4.
    int filterLayoutKind = 0;
    bool showHairMakeupFilters = true;
};

/// The tag of the list's row that counts down the time left to enter an event.
inline constexpr int kCountDownTimerTag = 28392;

/// The priority of the downloads that the dressing room asks for.
inline constexpr int kDressingDownloadPriority = 20;

} // namespace velloquin
