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

    /// Sets the label's text where the section's layout has the label.
    void setLabelText(const std::string& path, const std::string& text);

protected:
    /// The page that the section stands on, or null.
    EventPage* page() const;
    /// The event's title, description and restrictions, its ticket cost, cash prize and collection, in the labels that
    /// both info sections name alike.
    void showTerms();

    EventDataObject event_;
};

} // namespace velloquin
