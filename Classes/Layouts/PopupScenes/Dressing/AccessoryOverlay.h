#pragma once

#include "Layouts/PopupScenes/Dressing/FlyoutOverlay.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/DressingTypes.h"

#include <map>

namespace velloquin {

class GarmentIconLayout;
class ScrollCell;

/// The flyout of one hair accessory: every hair that can carry it, shown wearing it and grouped by style. The player's
/// own styles come before the locked ones.
class AccessoryOverlay : public FlyoutOverlay {
public:
    AccessoryOverlay();

    void parseLayout() override;
    void closeAccessoryOverlay() { slideOut(); }

    /// Any variant of the accessory. Set these before parsing.
    GarmentId accessoryId = kNoGarment;
    std::int32_t eventId = -1;
    /// Told of the tile of the combination that the avatar wears.
    FastDelegate1<GarmentIconLayout*> addToActiveLayoutsDelegate;

private:
    struct cellData {
        GarmentId hairId;
        GarmentId variantId;
        bool locked;
    };
    /// By the name of the style.
    using Groups = std::map<std::string, std::vector<cellData>>;

    void didOpen() override { createModules(); }
    void createModules();
    Groups groupByStyle(const GarmentIds& hairIds, bool locked) const;
    void addHeader(const std::string& style, bool locked, int index, int total);
    /// Appends the tile, or puts it into `cell`. Answers the cell that it is in.
    ScrollCell* addHair(const cellData& combination, ScrollCell* cell);
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);

    /// The tiles of each row, by its index.
    std::map<int, std::vector<cellData>> cells;
};

} // namespace velloquin
