#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>

namespace velloquin {

/// What the survey after an entry asks about, and where the player goes once it has been answered or declined.
class EventRatingSceneData : public SceneDataBase {
public:
    std::int64_t getEventId() const { return eventId; }
    void setEventId(std::int64_t id) { eventId = id; }

    /// Called with the pressed button, or null for the back key; the popup does not close itself.
    TapHandler onDone;

private:
    std::int64_t eventId = 0;
};

} // namespace velloquin
