#pragma once

#include "Layouts/PopupScenes/Clans/ClaimPieceBasePopupSceneData.h"

#include <cstdint>

namespace velloquin {

/// The pieces that one rally event brought, or its missed goal.
class ClaimPieceResultPopupSceneData : public ClaimPieceBasePopupSceneData {
public:
    virtual std::int64_t getEventID() const { return eventId_; }
    virtual void setEventID(std::int64_t id) { eventId_ = id; }

private:
    std::int64_t eventId_ = 0;
};

} // namespace velloquin
