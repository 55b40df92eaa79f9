#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>

namespace velloquin {

/// What an event's page opens its expansions with: the event, as the data id.
class EventPageExpansionSceneData : public SceneDataBase {
public:
    std::int64_t getDataId() const { return dataId; }
    void setDataId(std::int64_t id) { dataId = id; }

    std::int64_t dataId = 0;
};

} // namespace velloquin
