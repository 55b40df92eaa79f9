#pragma once

#include "Data/Models/Events/EventDataObject.h"
#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

class EventPage;

/// A section of an EventPage, with its own copy of the event, so that it shows the event as it was when it was made.
class EventBase : public PlacableLayout {
public:
    EventBase(std::string layout, EventDataObject event) : PlacableLayout(std::move(layout)), event_(std::move(event))
    {}

protected:
    /// The page that the section stands on, or null.
    EventPage* page() const;

    EventDataObject event_;
};

} // namespace velloquin
