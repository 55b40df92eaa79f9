/*
 * Parses the row on entry if it is still empty, then looks up its button.
 */
#include "Layouts/Events/EventStoryBtnLayout.h"

#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

void EventStoryBtnLayout::parseLayout()
{
    PlacableLayout::parseLayout();
}

void EventStoryBtnLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    button_ = findButton("btn");
}

} // namespace velloquin
