/*
 * Finds the row around a widget and switches its selected look through child elements looked up by
 * name on each call.
 */
#include "Layouts/Filters/PlacableLayoutWithInfo.h"

#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

PlacableLayoutWithInfo* PlacableLayoutWithInfo::containing(engine::Node* widget)
{
    return widget ? widget->findAncestor<PlacableLayoutWithInfo>() : nullptr;
}

void PlacableLayoutWithInfo::showAlert(bool shown)
{
    if (engine::Node* alert = findOptional("alert"))
        alert->setVisible(shown);
}

void PlacableLayoutWithInfo::showButtonActive(bool active)
{
    if (auto* button = findOptional<PlacableButton>("btn"))
        active ? button->showActiveState() : button->showNormalState();
}

void PlacableLayoutWithInfo::showSelected(bool selected)
{
    isSelected = selected;
    // With an alert present the button keeps its look; with neither element only the flag changes.
    if (hasAlert())
        showAlert(selected);
    else
        showButtonActive(selected);
}

} // namespace velloquin
