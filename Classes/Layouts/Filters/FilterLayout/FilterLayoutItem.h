#pragma once

#include "Layouts/Filters/Model/FilterDataInfo.h"
#include "UI/Layout/PlacableLayout.h"

#include <optional>
#include <string>

namespace velloquin {

/// One row of the filter panel's value list. It is emptied when it scrolls out of view, and built again on its return.
class FilterLayoutItem : public PlacableLayout {
public:
    static constexpr int kBackRow = -1;
    /// The tag of the "menu" arrow.
    static constexpr int kMenuTag = 5;

    /// `value` is null for the back row of the "Wearing" list.
    FilterLayoutItem(std::string layout, const FilterDataInfo* value);

    /// Null also when the model no longer has the value.
    FilterDataInfo* getValue() const;
    bool standsFor(const FilterValueKey& key) const { return valueKey_ == key; }

    /// Both set the right-hand glyph: an arrow to the sub-values, or else a tick when selected.
    void selectButton() { showGlyph(true); }
    void unselectButton() { showGlyph(false); }
    /// Shows or hides the cross that deselects the value.
    void showCross(bool shown);
    void showMenu(bool shown);

    void parseLayout() override;
    void onEnter() override;

    /// The value's position in its list, or kBackRow.
    int index = -2;
    /// The label, by which an owner finds the row.
    std::string text;
    bool isBackRow = false;

private:
    void showGlyph(bool selected);

    std::optional<FilterValueKey> valueKey_;
};

} // namespace velloquin
