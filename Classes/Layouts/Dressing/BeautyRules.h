#pragma once

// What the catalogue says of hair, hair accessories and makeup.
//
// A hair's name is its style and its secondary title its colour. An accessory has a variant for each style that it
// fits: they share its name, and their secondary title is that style. A makeup look has a variant for each skin.

#include "Layouts/PushedScenes/Dressing/BaseDressScene/DressingTypes.h"

#include <string>
#include <string_view>

namespace velloquin {

/// The tags that the player has ticked in the refine flyout.
struct TagFilter {
    std::vector<std::int32_t> styles;
    std::vector<std::int32_t> colors;

    /// A group with nothing ticked lets everything pass; else one of its tags is enough.
    bool passesStyle(GarmentId id) const;
    bool passesColor(GarmentId id) const;
    bool passes(GarmentId id) const { return passesStyle(id) && passesColor(id); }
};

/// Empty for an id that the catalogue does not know.
std::string garmentName(GarmentId id);
std::string garmentSecondaryTitle(GarmentId id);

bool isHair(GarmentId id);
bool isHairOfStyle(GarmentId id, std::string_view style);
/// Black stands for the whole style.
bool isBlackHair(GarmentId id);
bool isAccessoryForStyle(GarmentId id, std::string_view style);
/// The variant of an accessory that is made for that hair; 0 when there is none.
GarmentId accessoryVariantFor(GarmentId hairId, GarmentId accessoryId);

/// The variant of the makeup's look that is drawn for that skin; kNoGarment when the catalogue has none, or does not
/// know the makeup. The whole id range is searched, its last id too.
GarmentId makeupVariantForSkin(GarmentId makeupId, std::string_view skinSuffix);

/// The order of favourites: the highest unlock level first, then by name.
bool isFavoriteBefore(GarmentId first, GarmentId second, bool hair);

/// Sorted and joined: "Bob, Bun & Crop". A single blank for no names.
std::string joinStyleNames(std::vector<std::string> names);

/// Takes a hair style or makeup look off the player's list of new ones. False when it was not on it.
bool takeNewMark(const std::string& name);

} // namespace velloquin
