#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>
#include <map>

namespace velloquin {

/// What the scene for styling an event entry is opened with.
// TODO: not built yet. It has only what a switch of scene sets.
class EventStyleSceneData : public SceneDataBase {
public:
    std::int64_t getEventID() const { return eventId_; }
    void setEventID(std::int64_t id) { eventId_ = id; }
    void setCurrentEventGarmentCount(const std::map<std::int64_t, int>& counts) { garmentCounts_ = counts; }
    void setSourceTab(int tab) { sourceTab_ = tab; }
    void setClearFilter(bool clear) { clearFilter_ = clear; }

private:
    std::int64_t eventId_ = -1;
    std::map<std::int64_t, int> garmentCounts_;
    int sourceTab_ = 0;
    bool clearFilter_ = false;
};

} // namespace velloquin
