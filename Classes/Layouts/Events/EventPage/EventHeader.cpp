/*
 * Sets the ended event's title and hides its subtitle before the base's onEnter runs.
 */
#include "Layouts/Events/EventPage/EventHeader.h"

namespace velloquin {

void EventHeader::onEnter()
{
    parseIfEmpty();
    setText();
    EventBase::onEnter();
}

void EventHeader::setText()
{
    setLocalizedText("txt_title", "this_event_has_ended", Fit::Shrink);
    setChildVisible("txt_subtitle", false);
}

} // namespace velloquin
