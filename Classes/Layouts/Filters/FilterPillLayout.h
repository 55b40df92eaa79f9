#pragma once

#include "Layouts/Filters/Model/FilterDataInfo.h"
#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

/// One selected value in the pill bar: its text, which can be tapped, and a cross that removes it.
class FilterPillLayout : public PlacableLayout {
public:
    FilterPillLayout(const FilterDataInfo& value, unsigned maxLength, TapHandler onSelect, TapHandler onDeselect);

    /// An autoreleased pill, sized to its text. Both handlers are called with the pill.
    static FilterPillLayout* create(const FilterDataInfo* value, unsigned maxLength, TapHandler onSelect,
                                    TapHandler onDeselect);

    const FilterValueKey& getValueKey() const { return value; }
    void removeAllCallbacks();
    /// Lays the pill out around its text.
    void onTextSizeUpdate();

    std::string getObjectType() const override { return "FilterPillLayout"; }
    /// The value's filter string.
    std::string getObjectDataType() const override;

private:
    std::string displayText() const;
    void selectHandler();
    void deselectHandler();

    TapHandler selectDelegate;
    TapHandler deselectDelegate;
    /// The longest text, in bytes, that is shown uncut.
    unsigned maxLength;
    FilterValueKey value;
    bool removed = false;
};

} // namespace velloquin
