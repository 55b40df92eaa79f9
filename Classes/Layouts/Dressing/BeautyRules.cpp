/*
 * Answers questions about hair, hair accessories and makeup from their catalogue texts: a super
 * type tells the kind, and a name ties variants of one style or look together. Renaming a garment
 * in the catalogue therefore changes what matches here. The file's last function keeps the list of
 * new marks in local data.
 */
#include "Layouts/Dressing/BeautyRules.h"

#include "Data/Catalogue/Catalogues.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shop/StoreData.h"
#include "Platform/LocalData.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <set>

namespace velloquin {
namespace {

constexpr const char* kNewMarksKey = "new_hair_makeup";

// One shared tag is enough. With nothing ticked everything passes, even an id that the catalogue
// lacks; with something ticked such an id fails.
bool passesTags(GarmentId id, const std::vector<std::int32_t>& ticked)
{
    if (ticked.empty())
        return true;
    const auto garments = readGarments(id);
    if (!garments)
        return false;
    const auto& tags = garments->getFilterTags(id);
    return std::ranges::any_of(ticked, [&tags](std::int32_t tag) { return tags.contains(static_cast<unsigned>(tag)); });
}

} // namespace

bool TagFilter::passesStyle(GarmentId id) const
{
    return passesTags(id, styles);
}

bool TagFilter::passesColor(GarmentId id) const
{
    return passesTags(id, colors);
}

std::string garmentName(GarmentId id)
{
    return garmentValue(id, &GarmentDataManager::getName);
}

std::string garmentSecondaryTitle(GarmentId id)
{
    return garmentValue(id, &GarmentDataManager::getSecondaryTitle);
}

bool isHair(GarmentId id)
{
    return garmentValue(id, &GarmentDataManager::getSuperType) == "hair";
}

bool isHairOfStyle(GarmentId id, std::string_view style)
{
    return isHair(id) && garmentName(id) == style;
}

bool isBlackHair(GarmentId id)
{
    return isHair(id) && garmentSecondaryTitle(id) == "Black";
}

// For an accessory the secondary title holds the name of the hair style that it fits, not a colour
// as for hair.
bool isAccessoryForStyle(GarmentId id, std::string_view style)
{
    return garmentValue(id, &GarmentDataManager::getSuperType) == "hair_accessory" &&
           garmentSecondaryTitle(id) == style;
}

// Keeps the accessory if it already fits the hair, otherwise finds the one of the same name among
// those that fit. The set is in ascending order, so the lowest id wins; 0 means that there is
// none.
GarmentId accessoryVariantFor(GarmentId hairId, GarmentId accessoryId)
{
    const std::set<GarmentId> variants = storeData().getHairAccessoriesForHair(garmentName(hairId));
    if (variants.contains(accessoryId))
        return accessoryId;
    const auto found = std::ranges::find(variants, garmentName(accessoryId), garmentName);
    return found == variants.end() ? 0 : *found;
}

// Scans the catalogue's whole id range and returns the lowest id with the same name and the wanted
// skin. The result may be the id passed in.
GarmentId makeupVariantForSkin(GarmentId makeupId, std::string_view skinSuffix)
{
    const auto garments = readGarments(makeupId);
    if (!garments)
        return kNoGarment;
    const std::string_view look = garments->getName(makeupId);
    for (GarmentId id = garments->getMin(); id <= garments->getMax(); ++id) {
        // The index is checked first because the range can have gaps.
        if (garments->isValidIndex(id) && garments->getSuperType(id) == "makeup" &&
            garments->getSkinColor(id) == skinSuffix && garments->getName(id) == look)
            return id;
    }
    return kNoGarment;
}

// Higher levels come first and equal ones go by name. Two garments alike in both compare false
// either way, as a sort requires.
bool isFavoriteBefore(GarmentId first, GarmentId second, bool hair)
{
    const int firstLevel = hud().getHairMakeUpLevel(hair, !hair, first);
    const int secondLevel = hud().getHairMakeUpLevel(hair, !hair, second);
    return firstLevel != secondLevel ? firstLevel > secondLevel : garmentName(first) < garmentName(second);
}

// "C", "A" and "B" give "A, B & C"; a single name stands alone, and an empty list gives a blank.
std::string joinStyleNames(std::vector<std::string> names)
{
    if (names.empty())
        return " ";
    std::ranges::sort(names);
    const std::string last = std::move(names.back());
    names.pop_back();
    return names.empty() ? last : StringUtil::join(names, ", ") + " & " + last;
}

// Tells whether the name was marked as new and removes the mark, so a second call for it returns
// false. Taking "Bob" from "Bob,Curl," stores "Curl,".
bool takeNewMark(const std::string& name)
{
    const std::vector<std::string> stored = StringUtil::split(loadLocalData("LocalData", kNewMarksKey, true), ",");
    std::set<std::string> names(stored.begin(), stored.end());
    // The stored text ends in a comma, which can split into an empty entry; dropping it also means
    // that an empty name is not found.
    names.erase("");
    if (names.erase(name) == 0)
        return false;

    std::string remaining;
    for (const std::string& other : names)
        remaining += other + ',';
    saveLocalData(remaining, kNewMarksKey, "LocalData", true);
    return true;
}

} // namespace velloquin
