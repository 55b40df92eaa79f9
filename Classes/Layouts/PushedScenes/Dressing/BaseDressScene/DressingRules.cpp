/*
 * Turns plain values and catalogue data into answers for the dressing room, without keeping any
 * state between calls. The choice of presentation comes first and the layout's name is derived
 * from it; the id list functions write and read the same comma-separated text. The functions that
 * read the catalogue give an empty list when it is not available.
 */
#include "Layouts/PushedScenes/Dressing/BaseDressScene/DressingRules.h"

#include "Data/Catalogue/Catalogues.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace velloquin::dressing {

// Without a choice the defaults of Presentation stand. Version 4 with the modern interface and
// real garments gives the one-touch list and kind 3. A classic style at version 3 in the older
// interface gives the panel and kind 0, and a non-classic one at version 1 the pull-down and kind
// 1.
Presentation choosePresentation(std::optional<StyleChoice> choice, bool modernInterface, bool fakeGarments)
{
    Presentation presentation;
    if (!choice)
        return presentation;

    const bool recentScreen = choice->styleScreenVersion == 3 || choice->styleScreenVersion == 4;
    presentation.oneTouchFiltering = recentScreen && modernInterface && !fakeGarments;
    presentation.useNewFilterLayout = presentation.oneTouchFiltering || !choice->isClassicStyle;
    if (presentation.useNewFilterLayout)
        presentation.filterLayoutKind = recentScreen ? choice->styleScreenVersion - 1 : 1;
    return presentation;
}

const char* layoutNameFor(const Presentation& presentation, bool modernInterface)
{
    // Must be asked first, since one-touch filtering also sets useNewFilterLayout.
    if (presentation.oneTouchFiltering)
        return "style";
    // In either interface: the other two layouts have no pull-down.
    if (presentation.useNewFilterLayout)
        return "style_legacy_2";
    return modernInterface ? "style_ultra" : "style_legacy";
}

std::string formatIdList(GarmentIds ids)
{
    std::string text;
    for (const GarmentId id : std::set(ids.begin(), ids.end()))
        text += std::to_string(id) + ',';
    return text;
}

// Reads back what formatIdList writes; the empty entry after the last comma reads as 0 and falls
// out.
GarmentIds parseIdList(std::string_view text)
{
    GarmentIds ids;
    for (const std::string& entry : StringUtil::split(text, ",")) {
        // Read wide and checked before narrowing, so a number too large for an id is dropped
        // instead of turning into another id. "12,abc,7x,5000000000" gives 12 and 7.
        const long long number = std::strtoll(entry.c_str(), nullptr, 10);
        if (number != 0 && std::in_range<GarmentId>(number))
            ids.push_back(static_cast<GarmentId>(number));
    }
    return ids;
}

// Each garment has an entry, so positions are kept: garment 12, built-in shoes and built-in hair
// with catalogue id 5 give "12,,5".
std::string describeGarments(const std::vector<engine::Ref<Garment>>& garments)
{
    std::vector<std::string> entries;
    for (const Garment* garment : garments) {
        if (garment->id >= 0)
            entries.push_back(std::to_string(garment->id));
        else
            entries.push_back(garment->slot == kSlotHair ? std::to_string(garment->catalogueId) : "");
    }
    return StringUtil::join(entries, ",");
}

// Counts through the range, so an id in it need not belong to a garment; users have to check, as
// makeupForOtherSkins does.
GarmentIds catalogueIdRange()
{
    GarmentIds ids;
    if (const auto garments = readGarments()) {
        // The highest id is a garment too: the newest one.
        for (GarmentId id = garments->getMin(); id <= garments->getMax(); ++id)
            ids.push_back(id);
    }
    return ids;
}

GarmentIds makeupForOtherSkins(GarmentId makeupId, std::string_view skin, const GarmentIds& candidates)
{
    GarmentIds variants;
    if (const auto garments = readGarments(makeupId)) {
        const std::string_view name = garments->getName(makeupId);
        std::ranges::copy_if(candidates, std::back_inserter(variants), [&](GarmentId id) {
            // The validity check stands first, so that the other getters are not asked about an
            // unused id.
            return garments->isValidIndex(id) && garments->getSuperType(id) == "makeup" &&
                   garments->getName(id) == name && garments->getSkinColor(id) != skin;
        });
    }
    return variants;
}

void moveToFront(GarmentIds& ids, GarmentId id)
{
    // The others keep their order: moving 9 to the front of 4, 7, 9 gives 9, 4, 7.
    if (const auto found = std::ranges::find(ids, id); found != ids.end())
        std::rotate(ids.begin(), found, found + 1);
}

// A value of 150 with a cap of 100 gives 1, and a negative value gives 0. Testing the cap first
// avoids dividing by zero.
float meterFill(float value, float cap)
{
    return cap > 0 ? std::clamp(value / cap, 0.0f, 1.0f) : 0;
}

std::string shortenFilterName(std::string name, bool phone)
{
    constexpr int kWideCapitals = 4;
    // Capitals are wider, so on a phone a name with four or more of them is cut at 14 instead of
    // 18. Other devices use 28 for either.
    const int phoneLimit = StringUtil::countCapital(name) >= kWideCapitals ? 14 : 18;
    StringUtil::truncateString(name, phone ? phoneLimit : 28);
    return name;
}

} // namespace velloquin::dressing
