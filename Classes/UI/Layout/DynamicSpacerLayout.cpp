/*
 * Parses the layout only while it has no children; a filled one stays as it is.
 */
#include "UI/Layout/DynamicSpacerLayout.h"

namespace velloquin {

DynamicSpacerLayout::DynamicSpacerLayout() : PlacableLayout("dynamic_spacer") {}

void DynamicSpacerLayout::parseLayout()
{
    if (getChildrenCount() == 0)
        PlacableLayout::parseLayout();
}

} // namespace velloquin
