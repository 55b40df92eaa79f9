#pragma once

#include "Data/Models/Clans/FrenzyPiece.h"
#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "TouchHandler/TouchEventType.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace velloquin {

class ClanFrenzyRunwayBoard;
class GameJSONValue;

/// What the popups that claim rally pieces share. The popup sends the claim, and once the server has granted it plays
/// its steps from a queue: the won pieces pop into a row face down, flip over one after the other, fly onto the
/// board, and every trunk that fills blinks, empties and adds a prize bag below. Skip ends it all at once in the final
/// state, whose footer button closes the popup and opens the prize summary when prizes were won. Every group of the
/// queue has one member that ends with a continuation, which starts the next group.
class ClaimPieceBasePopup : public GenericPopup {
public:
    using Piece = FrenzyPiece;
    using Pieces = std::vector<std::shared_ptr<Piece>>;

    /// How long the steps take, in seconds.
    struct Durations {
        float animation = 0.5f;
        float autoClose = 1.0f;
        float scale = 0.5f;
        float flip = 0.15f;
        float fade = 0.125f;
    };

    ClaimPieceBasePopup();
    ~ClaimPieceBasePopup() override;

    void onEnter() override;
    void onExit() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    void popupLostFocus() override;
    void popupRegainedFocus() override;

    /// Puts the popup in its final state.
    virtual void finishRunwayRewardLayoutAnimations();
    /// Fills the queue and starts it.
    virtual void startAnimations();

    void claimFrenzyPiece();
    void claimCallback(const GameJSONValue& data, bool success, bool handled);

    void activateSkipAnimations(engine::Node* sender = nullptr);
    void activateSkipAnimationsWorker();
    void closePopupWorker();
    void activateCloseClaimPopup(engine::Node* sender);
    /// Runs the next group of the queue.
    void triggerNextAnimation();
    /// A handle on `triggerNextAnimation` that does nothing once the popup is gone.
    std::weak_ptr<TapHandler> getNextAnimationHandle();
    /// Replaces the handler that the popup runs when the claim is over.
    void setOnExitHandler(TapHandler handler);
    /// Enables or disables the footer's first button and the header's close button.
    void enableButtons(bool enabled);

    const Durations& getDurations() const { return durations_; }
    bool isSkipping() const { return skipping_; }
    const std::vector<long>& getAllPrizesWon() const { return prizesWon_[kAllPrizes]; }
    int getBagCount(Piece::Size size) const { return bagCounts_[static_cast<int>(size)]; }
    const std::set<std::int32_t>& getClaimedPieces(Piece::Size size) const
    {
        return claimedPieces_[static_cast<int>(size)];
    }
    ClanFrenzyRunwayBoard* getBoard() const { return board_; }
    const std::vector<PlacableLayout*>& getRewardRows() const { return rewardRows_; }

protected:
    static constexpr int kAllPrizes = 3;

    // The building blocks of the variants.
    void addFrenzyBoard();
    PlacableLayout* addRunwayRewardLayout(int count, int firstPending, int slots);
    void addRunwayRewardCollectorLayout();
    void setRewardCollectorBag(int bag, int count, const std::string& text, bool visible);
    void addRunwayRewardScaleAction(int slot, float duration, engine::Ref<engine::Action> continuation);
    QueuedAction createRunwayRewardFlipAction(int slot, float duration, engine::Ref<engine::Action> continuation,
                                              int index, float delay);
    QueuedAction createRunwayRewardFadeAction(int slot, float duration, engine::Ref<engine::Action> continuation,
                                              int index);
    /// The timed action followed by the continuation, on that node.
    QueuedAction createAnimationAction(engine::Node* node, engine::Ref<engine::Action> action,
                                       engine::Ref<engine::Action> continuation);
    /// A tween of the named value followed by the continuation, on the popup itself.
    QueuedAction createTweenAction(const std::string& key, float duration, float from, float to,
                                   engine::Ref<engine::Action> continuation);
    void moveRunwayBoardToVisible();
    /// Counts a piece into its trunk: the size when the trunk is now full (and empty again), 3 when not, -1 for a
    /// piece that the board does not know.
    int checkBagCompletion(int pieceId);

    /// A step that starts the next group; retained until the popup goes.
    engine::Ref<engine::Action> continuation();
    /// A call step that the popup retains.
    engine::Ref<engine::Action> retainedCall(std::function<void()> body);
    /// Adds a row at its natural size.
    void addModule(engine::Node* row);

    /// The flips of the pieces from `first` to `last` (counting from 1 in the current reward row), none carrying the
    /// continuation, as one group that ripples from left to right.
    ActionGroup createFlipGroup(int first, int last, float duration, int firstIndex, float firstDelay);
    /// Has the last flip of the group go on with the queue once it has turned. The last that exists, rather than the
    /// last piece's: a piece past the fifth slot has no flip, and the queue would stall waiting for it.
    void carryOnAfterLastFlip(const ActionGroup& flips);

    const Pieces& pendingPieces() const { return pendingPieces_; }
    PlacableLayout* rewardRow() const { return rewardRow_; }
    void setRewardRow(PlacableLayout* row) { rewardRow_ = row; }
    bool anyPrizeWon() const { return !prizesWon_[kAllPrizes].empty(); }

    Durations durations_;

private:
    /// The second half of a piece's flip, kept until its first half ends.
    struct SecondHalf {
        engine::Ref<engine::Action> action;
        engine::Node* openImage = nullptr;
    };

    void checkBag(int index);
    void queueTrunkCompletion(Piece::Size size);
    std::shared_ptr<Piece> boardDescriptor(const Piece& piece) const;
    bool isClaimed(std::int32_t pieceId) const;
    engine::Node* pieceOfSlot(int slot) const;

    ClanFrenzyRunwayBoard* board_ = nullptr;
    int boardCell_ = -1;
    int collectorCell_ = -1;
    std::map<engine::Node*, SecondHalf> flipTable_;
    PlacableLayout* rewardRow_ = nullptr;
    PlacableLayout* collectorRow_ = nullptr;
    std::array<int, 3> bagCounts_{};
    bool skipping_ = false;
    bool closing_ = false;
    /// The server has granted the pending pieces: only then does the final state lay them on the board.
    bool claimGranted_ = false;
    std::vector<engine::Ref<engine::Action>> retainedSteps_;
    std::array<std::vector<long>, 4> prizesWon_;
    int lastProcessedPiece_ = -1;
    std::vector<PlacableLayout*> rewardRows_;
    std::vector<PlacableLayout*> pieceLayouts_;
    Pieces pendingPieces_;
    std::array<std::set<std::int32_t>, 3> claimedPieces_;
    std::shared_ptr<TapHandler> nextAnimationHandle_;
};

} // namespace velloquin
