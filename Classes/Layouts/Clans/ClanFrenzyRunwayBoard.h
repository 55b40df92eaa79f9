#pragma once

#include "Data/Models/Clans/FrenzyPiece.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Layout/WhileAlive.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velloquin {

class DynamicButton;

/// The runway board: the pieces of the rally's three trunks in rows by size, small, medium and large. Every piece
/// shows its closed picture; a claimed one also shows its open picture and loses its border. The rally page shows
/// the clan's claims and opens the prize popup from any piece; the claim popups embed a board without touch and
/// decide for themselves which pieces count as claimed.
class ClanFrenzyRunwayBoard : public PlacableLayout {
public:
    using Size = FrenzyPiece::Size;
    /// Whether a piece, by id, shows as claimed.
    using ClaimedTest = std::function<bool(std::int32_t pieceId)>;

    /// One piece of the board. The board's own record stays valid when the board definition is read again.
    struct Entry {
        engine::Node* node = nullptr;         ///< the place in the layout that holds the piece
        DynamicButton* openImage = nullptr;   ///< "img_open" of its piece layout
        DynamicButton* closedImage = nullptr; ///< "img_close" of its piece layout
        std::shared_ptr<FrenzyPiece> piece;   ///< null without a board definition
    };

    ClanFrenzyRunwayBoard(bool touchEnabled, bool shouldUseClanBoard, ClaimedTest claimedTest);
    ~ClanFrenzyRunwayBoard() override;

    virtual bool getShouldUseClanBoard() const { return shouldUseClanBoard_; }
    virtual void setShouldUseClanBoard(bool use) { shouldUseClanBoard_ = use; }
    virtual bool gettouchEnabled() const { return touchEnabled_; }
    virtual void settouchEnabled(bool enabled) { touchEnabled_ = enabled; }

    /// Hides the trunks' alerts.
    void clearBoard();
    /// The piece of a size by its number from 1; null past the row.
    Entry* getBoardPiece(Size size, int index);
    /// How many pieces the row of a size has.
    int getRowLength(Size size) const;

    /// Opens the popup of the rally's prizes, whose button runs `close`.
    static void showPrizePopup(TapHandler close);

    void activateTrunk(engine::Node* sender);
    void closePopup(engine::Node* sender);

private:
    void buildBoard();
    void setUpDynBtn(DynamicButton* image, engine::Node* node);

    bool touchEnabled_;
    bool shouldUseClanBoard_;
    ClaimedTest claimedTest_;
    std::array<std::vector<Entry>, 3> rows_;
    /// The prize popup may stay up while the list is built again without the board: its button answers while this
    /// lasts. One for the board, however often its pieces are tapped.
    Life life_ = makeLife();
};

} // namespace velloquin
