/*
 * Saves the model's current filters as separated text and selects them again from it. Writing
 * makes one pass over the filters; reading consumes the text from the front, three fields a round,
 * and looks each value up in the model by name. Names and categories are written unescaped, so
 * none may contain the separator.
 */
#include "Layouts/Filters/Model/SavedSelection.h"

#include "Layouts/Filters/Model/FilterData.h"

#include <optional>
#include <utility>

namespace velloquin {

namespace {

constexpr std::string_view kNoParent = " ";

/// Takes the text up to the next separator; nothing when there is none.
std::optional<std::string_view> takeField(std::string_view& text, std::string_view separator)
{
    const std::size_t end = text.find(separator);
    // An empty separator would match at once and consume nothing, so the loop in readSelection
    // could never end.
    if (end == std::string_view::npos || separator.empty())
        return std::nullopt;
    const std::string_view field = text.substr(0, end);
    text.remove_prefix(end + separator.size());
    return field;
}

/// The category ends a record, so it may also end a file that has lost its last separator.
std::optional<std::string_view> takeLastField(std::string_view& text, std::string_view separator)
{
    if (text.empty())
        return std::nullopt;
    if (const auto field = takeField(text, separator))
        return field;
    // With "|" as separator, "Red| |Color" leaves "Color" here; the text is then empty, so the
    // next round finds no name and stops.
    return std::exchange(text, {});
}

FilterDataInfo* findSaved(FilterData& model, std::string_view name, std::string_view parent, std::string_view category)
{
    if (category != filter_category::kType || parent == kNoParent)
        return model.getFilterInfoByName(name, category);
    // A sub-type is sought only under its saved parent; a parent that is gone gives null too.
    const FilterDataInfo* type = model.getFilterInfoByName(parent, category);
    return type ? type->findSubValue(name) : nullptr;
}

} // namespace

std::string writeSelection(const FilterData& model, std::string_view separator)
{
    std::string values;
    std::string subTypes;
    for (const auto& [key, value] : model.currentFilters) {
        const bool hasParent = !value->parentName.empty();
        std::string& text = hasParent && value->category == filter_category::kType ? subTypes : values;
        text.append(value->name).append(separator);
        text.append(hasParent ? std::string_view(value->parentName) : kNoParent).append(separator);
        text.append(value->category).append(separator);
    }
    return values + subTypes;
}

void readSelection(FilterData& model, std::string_view text, std::string_view separator)
{
    while (const auto name = takeField(text, separator)) {
        const auto parent = takeField(text, separator);
        const auto category = takeLastField(text, separator);
        if (!parent || !category)
            break;
        model.select(findSaved(model, *name, *parent, *category));
    }
    // Runs once after all records, also when a broken one ended the loop.
    model.updateFilterCategoryCount();
}

} // namespace velloquin
