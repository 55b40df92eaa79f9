#pragma once

#include "Data/Models/Clans/FrenzyPiece.h"
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace velloquin {

/// What a popup that claims rally pieces opens with: the player's board record and the pending pieces to claim. The
/// pieces are shared with the cached board, so they stay valid when the board definition is read again. The
/// secondary handler rebuilds the opener's rally tab once the claim is over.
class ClaimPieceBasePopupSceneData : public GenericPopupSceneData {
public:
    using Pieces = std::vector<std::shared_ptr<FrenzyPiece>>;

    virtual std::int64_t getUserFrenzyID() const { return userFrenzyId_; }
    virtual void setUserFrenzyID(std::int64_t id) { userFrenzyId_ = id; }
    virtual const Pieces& getPendingPieces() const { return pendingPieces_; }
    virtual void setPendingPieces(const Pieces& pieces) { pendingPieces_ = pieces; }

private:
    std::int64_t userFrenzyId_ = 0;
    Pieces pendingPieces_;
};

} // namespace velloquin
