#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>

namespace velloquin {

/// What the event results popup is opened with from a story: the event, and nothing else.
class EventPageExpansionSceneData : public SceneDataBase {
public:
    std::int64_t eventId = 0;
};

} // namespace velloquin
