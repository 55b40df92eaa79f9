/*
 * Shows claimed pieces in rows, then plays them through a queue of animations: the rows appear and
 * scale in, the pieces flip, and they fade one after another. Entering builds the modules from top
 * to bottom and records each row with its piece count in pieceRows_. startAnimations relies on
 * that record, so it must run after the rows are built. The slot calls name no row, so
 * setRewardRow has to select one before them.
 */
#include "Layouts/PopupScenes/Clans/ClaimPiecesCompletedPopup.h"

#include "Engine/Actions/Actions.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/PopupScenes/Clans/ClaimPiecesCompletedPopupSceneData.h"
#include "Platform/LocalizationManager.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

namespace actions = engine::actions;

REGISTER_SCENE(ClaimPiecesCompletedPopup);

namespace {

constexpr int kPiecesPerRow = 5;

} // namespace

void ClaimPiecesCompletedPopup::onEnter()
{
    parseIfEmpty();
    ClaimPieceBasePopup::onEnter();
    setupPendingPiecesBoard();
    // Shrunk to the rows only now that they are in: the panel kept the generic layout's full height, an empty stretch
    // of paper under the rows on a phone. The hidden rows that show later keep their room.
    resizePopupToContent();
}

void ClaimPiecesCompletedPopup::onExit()
{
    ClaimPieceBasePopup::onExit();
}

void ClaimPiecesCompletedPopup::actionSequenceFinished(engine::Node* node, Transition transition)
{
    ClaimPieceBasePopup::actionSequenceFinished(node, transition);
}

void ClaimPiecesCompletedPopup::setupPendingPiecesBoard()
{
    const int count = static_cast<int>(pendingPieces().size());
    addSpacer(false);
    const auto* data = sceneDataAs<ClaimPiecesCompletedPopupSceneData>();
    // Without scene data of this type the message falls back to the earned-pieces text.
    const bool gift = data && data->getForGiftPieces();
    addMessage(
        StringUtil::format(localized(gift ? "frenzy_piece_gift_body" : "localized_frenzy_board_earned_enough"), count));
    addSpacer(false);
    // Twelve pieces give rows starting at 0, 5 and 10 that show 5, 5 and 2; with no pieces no row
    // is added.
    for (int first = 0; first < count; first += kPiecesPerRow) {
        const int shown = std::min(kPiecesPerRow, count - first);
        PlacableLayout* row = addRunwayRewardLayout(kPiecesPerRow, first, shown);
        row->setVisible(false);
        addModule(row);
        pieceRows_.emplace_back(row, shown);
    }
    addSpacer(false);
    addFrenzyBoard();
    addSpacer(false);
    addRunwayRewardCollectorLayout();
    addSpacer(false);
}

void ClaimPiecesCompletedPopup::startAnimations()
{
    for (const auto& [row, shown] : pieceRows_) {
        setRewardRow(row);
        row->setVisible(true);
        for (int slot = 1; slot <= shown; ++slot)
            addRunwayRewardScaleAction(slot, durations_.scale, continuation());
    }
    pushAnimationToQueue(
        QueuedAction{actions::sequence({actions::delay(durations_.animation), continuation()}), nullptr});

    // One flip that ripples through every piece of every row; the last flip that exists carries the queue on.
    ActionGroup flips;
    float delay = 0;
    int index = 0;
    for (const auto& [row, shown] : pieceRows_) {
        setRewardRow(row);
        ActionGroup rowFlips = createFlipGroup(1, shown, durations_.flip, index, delay);
        index += shown;
        // The next row starts half a flip later for each piece before it. With seven pieces, the
        // second row begins at index 5 with a delay of 2.5 flip durations.
        delay += static_cast<float>(shown) * durations_.flip * 0.5f;
        for (QueuedAction& flip : rowFlips)
            flips.push_back(std::move(flip));
    }
    // Called once on the joined group, not per row, or the queue would move on before the later
    // rows had flipped.
    carryOnAfterLastFlip(flips);
    pushAnimationToQueue(std::move(flips));

    int first = 0;
    for (const auto& [row, shown] : pieceRows_) {
        setRewardRow(row);
        // Slots count from 1 within a row, while the last argument counts from 0 over the whole
        // list: slot 1 of the second row is piece 5. Each fade is its own queue entry with its own
        // continuation.
        for (int slot = 1; slot <= shown; ++slot)
            pushAnimationToQueue(createRunwayRewardFadeAction(slot, durations_.fade, continuation(), first + slot - 1));
        first += shown;
    }
    setRewardRow(nullptr);
    ClaimPieceBasePopup::startAnimations();
}

void ClaimPiecesCompletedPopup::addSpacer(bool alt)
{
    addModule(PlacableLayout::createAndParseLayout(alt ? "generic_spacer_alt" : "generic_spacer"));
}

void ClaimPiecesCompletedPopup::addMessage(const std::string& text)
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("generic_msg");
    row->setText("txt_message", text, Fit::GrowHeight);
    addModule(row);
}

} // namespace velloquin
