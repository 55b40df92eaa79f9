#pragma once

#include "Data/Models/Events/EventDataObject.h"
#include "Layouts/Framework/SceneDataBase.h"

namespace velloquin {

/// What the one-time offer of an event's missed top prize is opened with.
class OneTimeOfferPopupData : public SceneDataBase {
public:
    /// A copy: the offer outlives a refresh of the event.
    EventDataObject event;
    /// In diamonds.
    int cost = 0;
    bool canAfford = false;
};

} // namespace velloquin
