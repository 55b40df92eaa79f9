/*
 * Parses a row and adjusts its size, then has the subclass fill the parsed elements.
 */
#include "Layouts/Dressing/StyleListRow.h"

#include "UI/Widgets/WidgetTree.h"

namespace velloquin {

void StyleListRow::parseLayout()
{
    PlacableLayout::parseLayout();
    setContentSizeForNexus9(this);
    showContent();
}

void StyleListRow::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
}

} // namespace velloquin
