/*
 * Finds filter values by name, giving null when there is none, and chooses the text that the
 * player sees for a value.
 */
#include "Layouts/Filters/Model/FilterDataInfo.h"

#include "Platform/LocalizationManager.h"

namespace velloquin {

namespace {

FilterDataInfo* findIn(const FilterValues& values, std::string_view name)
{
    const auto found = values.find(name);
    return found == values.end() ? nullptr : found->second.get();
}

} // namespace

std::string FilterDataInfo::getLocalizedString() const
{
    // A substring is enough to match. "2016 Fall" in "Season" is shown as it stands, while "Red"
    // in "Color" is looked up as "filter_Red".
    const bool namesItself = category.find(filter_category::kChallenge) != std::string::npos ||
                             category.find(filter_category::kSeason) != std::string::npos;
    return namesItself ? name : localized("filter_" + name);
}

FilterDataInfo* FilterDataInfo::findSubValue(std::string_view subName) const
{
    return findIn(subValues, subName);
}

FilterDataInfo* FilterInfo::findValue(std::string_view valueName) const
{
    return findIn(values, valueName);
}

} // namespace velloquin
