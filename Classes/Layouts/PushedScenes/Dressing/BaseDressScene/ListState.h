#pragma once

// The list on the right of the room, and the filters that decide what it shows.

#include "Engine/Base/Ref.h"
#include "Engine/Math/Geometry.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/DressingTypes.h"

#include <deque>
#include <map>

namespace velloquin {

class FilterHeaderLayout;
class FilterLayoutController;
class GarmentIconLayout;
class PlacableLayout;
class StyleListHeader;
class StyleListRefine;

/// Only the rows that fill the view get tiles when the list is built. Every other garment costs an id here until its
/// row comes into view, and then takes a tile from a row that has left it.
struct ListState {
    using Tile = engine::Ref<GarmentIconLayout>;

    static constexpr int kTilesPerRow = 2;
    static constexpr int kNoBorrowSection = 99999;

    /// Accepted for the list, and waiting for a tile or a place in a row.
    std::deque<GarmentId> pendingGarmentIds;
    /// By the index of the row.
    std::map<int, GarmentIds> rowGarmentIds;
    /// The tiles that show a garment as worn.
    std::map<GarmentId, std::vector<Tile>> prevActiveLayouts;
    /// Tiles of rows that scrolled away, first in, first out.
    std::deque<Tile> layoutPool;
    std::vector<engine::Ref<StyleListHeader>> listHeaders;

    /// The size of a tile, and so of each row that is filled later.
    engine::Size moduleSize;
    /// How many garments the row `countScrollIndex` holds so far.
    int count = 0;
    int countScrollIndex = 0;

    /// Where the shop's garments begin; -1 without them.
    int shopSectionRow = -1;
    /// The rows after this one are the borrow section.
    int borrowFilterRow = kNoBorrowSection;
    /// The jump bar.
    engine::Ref<StyleListRefine> styleRefineLayout;
};

struct FilterState {
    /// The list of filters, in the pull-down or in the garment list itself. Null in the older layout.
    engine::Ref<FilterLayoutController> controller;
    /// The bar of pills.
    engine::Ref<FilterHeaderLayout> header;
    /// The row that names what one touch has filtered.
    engine::Ref<PlacableLayout> oneTouchHeader;

    /// The list follows the live selection, not the one last applied.
    bool realFiltering = false;
    /// A type has been chosen and its list is not built yet.
    bool isFiltering = false;
    /// The whole closet was asked for, or is small enough to show whole.
    bool allBtnPressed = false;
    /// The type chooser is on screen.
    bool loadedTypes = false;
    bool refiningFilters = false;
    /// The garments tab was asked for too early, and is built when this has come.
    bool waitsForAvatar = false;
    bool waitsForCloset = false;

    // For what tutorials hear only once.
    bool firstLoad = true;
    bool sceneLoaded = false;
    bool didRefilter = false;
};

} // namespace velloquin
