#pragma once

#include "Layouts/PopupScenes/Clans/ClaimPieceBasePopup.h"

#include <string>
#include <utility>
#include <vector>

namespace velloquin {

/// The claim of plain pieces (a goal the house reached) and of pieces given to the player: a message that counts
/// them, the pieces in rows of at most five, the board and the prize bags.
class ClaimPiecesCompletedPopup : public ClaimPieceBasePopup {
public:
    void onEnter() override;
    void onExit() override;
    void startAnimations() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;

    void setupPendingPiecesBoard();
    void addSpacer(bool alt);
    void addMessage(const std::string& text);

    /// Each row of pieces with how many it shows, in list order.
    const std::vector<std::pair<PlacableLayout*, int>>& getPieceRows() const { return pieceRows_; }

private:
    std::vector<std::pair<PlacableLayout*, int>> pieceRows_;
};

} // namespace velloquin
