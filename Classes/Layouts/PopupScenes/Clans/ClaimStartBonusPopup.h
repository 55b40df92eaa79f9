#pragma once

#include "Layouts/PopupScenes/Clans/ClaimPieceBasePopup.h"

namespace velloquin {

class DynamicButton;

/// The welcome of a new rally: the start-bonus pieces pop in, flip over and take their place on the board.
class ClaimStartBonusPopup : public ClaimPieceBasePopup {
public:
    void onEnter() override;
    void startAnimations() override;

    void pieceLoadedCallback(DynamicButton* picture);
};

} // namespace velloquin
