#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velloquin {

/// The categories that the code gives a meaning to.
namespace filter_category {
inline constexpr const char* kChallenge = "Challenge";
inline constexpr const char* kBrand = "Brand";
inline constexpr const char* kSeason = "Season";
inline constexpr const char* kColor = "Color";
inline constexpr const char* kPattern = "Pattern";
inline constexpr const char* kMaterial = "Material";
inline constexpr const char* kType = "Type";
inline constexpr const char* kOther = "Other";
inline constexpr const char* kDesigner = "Designer";
} // namespace filter_category

/// The values that the code gives a meaning to.
namespace filter_value {
inline constexpr const char* kUnworn = "Unworn";
inline constexpr const char* kPrizes = "Prizes";
inline constexpr const char* kActiveWear = "Active Wear";
inline constexpr const char* kDesigner = "Designer";
inline constexpr const char* kUsed = "Used";
inline constexpr const char* kPreviousSeasons = "Previous Seasons";
} // namespace filter_value

using GarmentIds = std::vector<std::int32_t>;

struct FilterDataInfo;
using FilterValues = std::map<std::string, std::unique_ptr<FilterDataInfo>, std::less<>>;

/// Names a filter value without pointing at it. Values are destroyed when the model is rebuilt and when an event's
/// values are removed, so rows and pills keep a key and ask FilterData::find() each time.
struct FilterValueKey {
    std::string category;
    std::string name;
    std::string parentName;
    bool isSubType = false;

    bool operator==(const FilterValueKey&) const = default;
};

/// One selectable filter value and the garments it stands for.
struct FilterDataInfo {
    /// Its key in the selection: "TypeDresses", or "DressesMaxi" for a sub-value.
    std::string getFilterString() const { return (isSubType ? parentName : category) + name; }
    /// The text that the player sees.
    std::string getLocalizedString() const;

    FilterValueKey key() const { return {category, name, parentName, isSubType}; }
    FilterDataInfo* findSubValue(std::string_view subName) const;

    std::string category;
    /// "Red", "2016 Fall", or a brand's id in decimal.
    std::string name;
    std::string parentName;
    /// An order for the sub-values; while it is empty they are listed by name.
    std::vector<std::string> subValueNames;
    GarmentIds garmentIds;
    FilterValues subValues;
    bool isSubType = false;
    /// The position of its category in FilterData::categories.
    int categoryIndex = -1;
    int reservedIndex = -1;
    /// Seasons and types: how many values the category had before this one.
    int orderIndex = -1;
};

/// One category of filter values.
struct FilterInfo {
    FilterDataInfo* findValue(std::string_view valueName) const;

    std::string name;
    /// The server's id of the category.
    std::string filterId;
    FilterValues values;
    /// The display order; empty for a category that is listed by name.
    std::vector<std::string> valueNames;
};

} // namespace velloquin
