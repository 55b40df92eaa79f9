/*
 * Links a row to its filter value and sets its icons. The row stores the value's key and looks the
 * value up in the model at each use, so it holds no pointer that could go stale. Parsing leaves
 * the row unselected; the panel then switches glyph, cross and menu arrow as the selection
 * changes.
 */
#include "Layouts/Filters/FilterLayout/FilterLayoutItem.h"

#include "Layouts/Filters/Model/FilterData.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

FilterLayoutItem::FilterLayoutItem(std::string layout, const FilterDataInfo* value) : PlacableLayout(std::move(layout))
{
    if (value)
        valueKey_ = value->key();
}

FilterDataInfo* FilterLayoutItem::getValue() const
{
    return valueKey_ ? filterData().find(*valueKey_) : nullptr;
}

void FilterLayoutItem::parseLayout()
{
    PlacableLayout::parseLayout();
    unselectButton();
    if (hasPlacedElement("txt_icn_left"))
        setGlyph("txt_icn_left", index == kBackRow ? "arrow_left" : "magnifier");
}

void FilterLayoutItem::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
}

void FilterLayoutItem::showGlyph(bool selected)
{
    if (!hasPlacedElement("btn"))
        return;
    // A negative index gets neither arrow nor tick, even though the back row of a sub-list holds
    // its parent value.
    const FilterDataInfo* value = index < 0 ? nullptr : getValue();
    if (value && !value->subValues.empty())
        setGlyph("txt_icn", "arrow_right");
    else if (value && selected)
        setGlyph("txt_icn", "tick");
    else
        setText("txt_icn", "");
}

void FilterLayoutItem::showCross(bool shown)
{
    if (auto* cross = findOptional<PlacableButton>("selected"))
        cross->setVisibleAndEnabled(shown);
}

void FilterLayoutItem::showMenu(bool shown)
{
    if (engine::Node* menu = findOptional("menu"))
        menu->setVisible(shown);
}

} // namespace velloquin
