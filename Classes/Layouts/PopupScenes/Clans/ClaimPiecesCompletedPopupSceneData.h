/*
 * Adds an event id and a gift flag to the base popup data; ClaimPiecesCompletedPopup reads the
 * flag while building its rows, so it must be set before the popup enters.
 */
#pragma once

#include "Layouts/PopupScenes/Clans/ClaimPieceBasePopupSceneData.h"

#include <cstdint>

namespace velloquin {

/// The pieces of a reached goal, or gift pieces.
class ClaimPiecesCompletedPopupSceneData : public ClaimPieceBasePopupSceneData {
public:
    virtual std::int64_t getEventID() const { return eventId_; }
    virtual void setEventID(std::int64_t id) { eventId_ = id; }
    virtual bool getForGiftPieces() const { return forGiftPieces_; }
    virtual void setForGiftPieces(bool gift) { forGiftPieces_ = gift; }

private:
    std::int64_t eventId_ = 0;
    bool forGiftPieces_ = false;
};

} // namespace velloquin
