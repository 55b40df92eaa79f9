#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velloquin {

/// One row of a list of hair accessories: an accessory's header, one of the hair styles it fits, its footer, or a
/// gap. The hair-accessory popup and the accessory store both build from it.
class IAPCellData {
public:
    enum kind : int {
        AccessoryHeader = 998835,
        HairRow = 998836,
        AccessoryFooter = 998837,
        /// Only a tag: the store's token row has no record.
        TokenRow = 998838,
        Gap = 998839,
    };

    explicit IAPCellData(int cellKind) : kind(cellKind) {}

    /// The hair style's name, on hair rows.
    std::string title;
    std::int64_t accessoryId = 0;
    /// The closet level at which the hair style unlocks.
    int level = 0;
    /// The localized level text of a hair row.
    std::string status;
    int kind;
    /// The player has unlocked the accessory.
    bool owned = false;
    /// The hair style's level is above the player's closet level.
    bool locked = false;
    /// The accessory's name, on headers.
    std::string name;
    /// The footer's button or "owned" text.
    std::string buttonText;
};

/// Hair styles with the closet level at which each unlocks.
using HairStyleLevels = std::vector<std::pair<std::string, int>>;

} // namespace velloquin
