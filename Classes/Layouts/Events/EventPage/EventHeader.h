#pragma once

#include "Layouts/Events/EventPage/EventBase.h"

namespace velloquin {

/// The short section of an event that is over.
class EventHeader : public EventBase {
public:
    explicit EventHeader(EventDataObject event) : EventBase("story_header", std::move(event)) {}

    std::string getObjectType() const override { return "EventHeader"; }
    void onEnter() override;

    void setText();
};

} // namespace velloquin
