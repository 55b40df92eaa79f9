/*
 * Plays out the claim of a player's pending pieces in the clan frenzy. On entering, the popup
 * copies the claimed pieces and asks the server for the claim; a granted reply records the prizes
 * and starts a queue of animation groups, in which a step carries the queue on by calling
 * animationRunNext. Pieces pop in, flip and fade onto the board, and checkBag counts each one and
 * puts a filled trunk's steps at the front. Skipping and the automatic close share one path, which
 * stops the steps and draws the final state from claimedPieces_ and prizesWon_, so both must stay
 * in step with what has played.
 */
#include "Layouts/PopupScenes/Clans/ClaimPieceBasePopup.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Clans/FrenzyBoardDataObject.h"
#include "Data/Models/Clans/UserFrenzyBoardDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Actions/ActionManager.h"
#include "Engine/Actions/Actions.h"
#include "Layouts/Clans/ClanFrenzyRunwayBoard.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/PopupScenes/Clans/ClaimPieceBasePopupSceneData.h"
#include "Layouts/PopupScenes/Clans/FrenzyPrizeSummaryPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/ButtonSets.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

using engine::Action;
using engine::Node;
using engine::Ref;
namespace actions = engine::actions;

REGISTER_SCENE(ClaimPieceBasePopup);

namespace {

using Size = FrenzyPiece::Size;
// The enum's values serve as indexes into kSizes, kSizeNames, claimedPieces_, prizesWon_ and
// bagCounts_, so these must all keep the order small, medium, large, counted from 0.
constexpr Size kSizes[] = {Size::Small, Size::Medium, Size::Large};
constexpr const char* kSizeNames[] = {"frenzy_prize_size_small", "frenzy_prize_size_medium", "frenzy_prize_size_large"};
/// The reply's lists of won prizes, read in this order, and the size each one is of.
constexpr std::pair<const char*, Size> kWonLists[] = {
    {"large_prizes_won", Size::Large}, {"medium_prizes_won", Size::Medium}, {"small_prizes_won", Size::Small}};

// A reward row has one to five places, each count with a layout of its own, "runway_reward_1" to
// "runway_reward_5".
constexpr int kMaxSlots = 5;
// Results of checkBagCompletion beside the sizes 0 to 2: 3 means that the piece was counted but
// filled no trunk, -1 that the board's definition does not have it. checkBag takes only 0 to 2 as
// a filled trunk.
constexpr int kNotASize = 3;
constexpr int kUnknownPiece = -1;
constexpr float kAlertBlink = 0.4f;
constexpr float kTrunkFade = 1.0f;
constexpr float kAfterTrunk = 1.0f;
constexpr float kBeforeBagCheck = 0.1f;

std::int64_t userId()
{
    return UIHost::current().cachedUserId();
}

/// Every step of a claim runs on the popup or on a node below it.
void stopActionsOfTree(const Node& root)
{
    // Actions are removed node by node, the root first and then each child's tree, so actions on
    // nodes outside the popup keep running.
    engine::actionManager().removeAllActionsFromTarget(&root);
    for (const Node* child : root.getChildren())
        stopActionsOfTree(*child);
}

/// The game data's durations; when it has all five at 0, the flip takes as long as the pop-in.
ClaimPieceBasePopup::Durations readDurations()
{
    ClaimPieceBasePopup::Durations durations;
    // Without game data the struct's own defaults stand and the fallback below is not reached.
    const auto game = readModel<GameDataObject>();
    if (!game)
        return durations;
    // The values go in by position, so their order must match that of the members of Durations.
    durations = {game->frenzyAnimDuration, game->frenzyAnimAutoCloseDuration, game->frenzyAnimScaleDuration,
                 game->frenzyAnimFlipDuration, game->frenzyAnimFadeDuration};
    // One duration other than 0 is enough to keep all five as they are, zeros included.
    if (durations.animation == 0 && durations.autoClose == 0 && durations.scale == 0 && durations.flip == 0 &&
        durations.fade == 0)
        durations = {0.5f, 1.0f, 0.5f, 0.5f, 0.125f};
    return durations;
}

/// Runs over the node and all below it.
void forSubtree(Node* node, const std::function<void(Node*)>& visit)
{
    visit(node);
    // The children are walked in a copy that holds references, so a visit may change the list of
    // children without upsetting the loop.
    for (const Ref<Node>& child : node->copyChildren())
        forSubtree(child.get(), visit);
}

void setBordersVisible(Node* place, bool visible)
{
    if (!place)
        return;
    for (Node* child : place->getChildren()) {
        // Only direct children that are layouts have the border looked up; other nodes under the
        // place are passed over.
        if (auto* layout = dynamic_cast<PlacableLayout*>(child))
            layout->setChildVisible("bdr", visible);
    }
}

} // namespace

// The durations are read once, when the popup is made; game data that changes while it is open
// does not alter a claim under way.
ClaimPieceBasePopup::ClaimPieceBasePopup() : durations_(readDurations()) {}

ClaimPieceBasePopup::~ClaimPieceBasePopup() = default;

// Entering

void ClaimPieceBasePopup::onEnter()
{
    // The skip button is set on the scene data before the base class enters. It is the footer's
    // first button, the one that finishRunwayRewardLayoutAnimations later turns into the claim or
    // done button.
    if (auto* data = sceneDataAs<ClaimPieceBasePopupSceneData>())
        data->setupButtonByIndex(1, localized("skip_animations"), {this, &ClaimPieceBasePopup::activateSkipAnimations},
                                 {.disableAllOnTap = true});
    GenericPopup::onEnter();
    // No banner comes over the claim.
    NotificationManager* notifications = NotificationManager::getInstance();
    // While the pause is locked, neither this nor onExit touches it, so the popup does not lift a
    // pause that the lock holds.
    if (!notifications->getLockPause())
        notifications->setPaused(true);
    // Only the footer leads out.
    removeTapHandlers("header.btn");
    setChildVisible("header.btn", false);

    {
        // The pointers from the cache are used only under this lock. What is kept is the popup's
        // own set for each size, taken before the claim is sent: the board starts from the state
        // before the claim, and the steps can then add pieces and empty trunks without changing
        // the cache. With no user or board in the cache, all three sets start empty.
        const ModelsCacheReadLock lock;
        const auto* cache = ModelsCache::singleton();
        const auto* user = cache->get<UserDataObject>(userId());
        const auto* board = user ? cache->get<UserFrenzyBoardDataObject>(user->getUserFrenzyBoardId()) : nullptr;
        for (const Size size : kSizes)
            claimedPieces_[static_cast<int>(size)] = board ? board->getPiecesClaimedBySize(size) : std::set<int>{};
    }
    // This has to come before claimFrenzyPiece, which sends nothing while the list is empty.
    if (const auto* data = sceneDataAs<ClaimPieceBasePopupSceneData>())
        pendingPieces_ = data->getPendingPieces();
    claimFrenzyPiece();
    // The claim popups add their rows only after this, so here the resize finds no rows and does nothing; each shrinks
    // the panel again once its rows are in, as every popup does after filling its list.
    resizePopupToContent();
}

void ClaimPieceBasePopup::onExit()
{
    NotificationManager* notifications = NotificationManager::getInstance();
    if (!notifications->getLockPause())
        notifications->setPaused(false);
    GenericPopup::onExit();
    // With prizes, the summary that follows runs the handler when it leaves.
    const auto* data = sceneDataAs<ClaimPieceBasePopupSceneData>();
    // The handler runs here only when nothing was won. Run in both cases, it would be called a
    // second time for a claim with prizes, since activateCloseClaimPopup hands it on to the
    // summary.
    if (!anyPrizeWon() && data && data->getSecondaryHandler())
        data->getSecondaryHandler()(nullptr);
}

void ClaimPieceBasePopup::actionSequenceFinished(Node* node, Transition transition)
{
    GenericPopup::actionSequenceFinished(node, transition);
}

/// Another popup over the claim holds its steps, wherever in the popup they run.
void ClaimPieceBasePopup::popupLostFocus()
{
    forSubtree(this, [](Node* node) { node->pause(); });
}

void ClaimPieceBasePopup::popupRegainedFocus()
{
    // Undoes popupLostFocus over the same tree, so that held steps go on from where they stopped,
    // before the base class takes the focus back.
    forSubtree(this, [](Node* node) { node->resume(); });
    GenericPopup::popupRegainedFocus();
}

// The claim

void ClaimPieceBasePopup::claimFrenzyPiece()
{
    // With nothing pending, or with no user in the cache, no call is sent. claimCallback then
    // never starts the queue, and the skip button is what leads to the final state.
    if (pendingPieces_.empty())
        return;
    const Piece& first = *pendingPieces_.front();
    ActionParams params;
    {
        const auto user = readModel<UserDataObject>(userId());
        if (!user)
            return;
        // One call covers the whole list, and its type and event come from the first piece alone,
        // so the pending pieces are taken to be of one type. The event is sent only for an event
        // bonus.
        const Piece::PieceType type = first.getPieceType();
        params["type"] = std::to_string(static_cast<int>(type));
        params["frenzy_board_id"] = std::to_string(user->getFrenzyBoardId());
        if (type == Piece::PieceType::EventBonus)
            params["event_id"] = std::to_string(first.eventId);
    }
    callServer(this, "ClaimFrenzyPieces", params, &ClaimPieceBasePopup::claimCallback);
}

void ClaimPieceBasePopup::claimCallback(const GameJSONValue& data, bool success, bool)
{
    // A failed claim keeps the skip button, which still leads to the final state.
    if (!success)
        return;
    // Set before any step starts, because finishRunwayRewardLayoutAnimations counts the remaining
    // pieces only for a granted claim.
    claimGranted_ = true;
    for (const auto& [key, size] : kWonLists) {
        // A list that is missing or not an array counts as no prizes of that size, and an entry
        // that is not a number is left out.
        const GameJSONValue& list = data[key];
        if (!list.IsArray())
            continue;
        for (const GameJSONValue& id : list.elements()) {
            if (!id.IsNumber())
                continue;
            // Each prize goes into its size's list and into the list of all, which therefore runs
            // from large to small. With 7 in the large list and 3 and 4 in the small one, the list
            // of all holds 7, 3, 4.
            prizesWon_[static_cast<int>(size)].push_back(static_cast<long>(id.GetInt64()));
            prizesWon_[kAllPrizes].push_back(static_cast<long>(id.GetInt64()));
        }
    }
    startAnimations();
}

// The queue

Ref<Action> ClaimPieceBasePopup::retainedCall(std::function<void()> body)
{
    // The popup holds a reference of its own to the step, besides the one held by the sequence
    // that the step is put into.
    Ref<Action> step = actions::call(std::move(body));
    retainedSteps_.push_back(step);
    return step;
}

/// One continuation for each group that needs it, rather than one shared step: a step that sits in several running
/// sequences would be stopped by whichever ends first.
Ref<Action> ClaimPieceBasePopup::continuation()
{
    return retainedCall([this] { animationRunNext(); });
}

void ClaimPieceBasePopup::startAnimations()
{
    // Closing goes to the back of the queue, behind all that is queued by now; a filled trunk's
    // steps, put at the front later, still play before it. The step posts the work instead of
    // doing it, because the work removes the popup's running actions, and this step is itself one
    // of them.
    const Ref<Action> close = retainedCall(
        [this] { postWork(this, "ClaimPieceBasePopup::closePopupWorker", &ClaimPieceBasePopup::closePopupWorker); });
    pushAnimationToQueue(QueuedAction{actions::sequence({actions::delay(durations_.autoClose), close}), nullptr});
    animationRunNext();
}

void ClaimPieceBasePopup::triggerNextAnimation()
{
    animationRunNext();
}

std::weak_ptr<TapHandler> ClaimPieceBasePopup::getNextAnimationHandle()
{
    // The handler is made on first use and shared from then on. The popup is its owner and callers
    // get a weak pointer, so a holder that outlives the popup finds it expired instead of calling
    // into a popup that is gone.
    if (!nextAnimationHandle_)
        nextAnimationHandle_ = std::make_shared<TapHandler>([this](Node*) { triggerNextAnimation(); });
    return nextAnimationHandle_;
}

PopupScene::QueuedAction ClaimPieceBasePopup::createAnimationAction(Node* node, Ref<Action> action, Ref<Action> next)
{
    // The step given as next runs only after the action has ended, on the same node. To play the
    // following group it has to call animationRunNext, as a continuation does.
    return {actions::sequence({std::move(action), std::move(next)}), node};
}

PopupScene::QueuedAction ClaimPieceBasePopup::createTweenAction(const std::string& key, float duration, float from,
                                                                float to, Ref<Action> next)
{
    return {actions::sequence({actions::tween(duration, key, from, to), std::move(next)}), nullptr};
}

// Skip and the end

void ClaimPieceBasePopup::closePopupWorker()
{
    // Despite the name, the popup stays open: the queue's end takes the same way as a tap on skip,
    // and the player leaves by the footer button.
    activateSkipAnimations(nullptr);
}

void ClaimPieceBasePopup::activateSkipAnimations(Node*)
{
    // The first call wins, whether it comes from the button or from the end of the queue. A second
    // one would count the remaining pieces again.
    if (std::exchange(skipping_, true))
        return;
    postWork(this, "ClaimPieceBasePopup::activateSkipAnimations", &ClaimPieceBasePopup::activateSkipAnimationsWorker);
}

void ClaimPieceBasePopup::activateSkipAnimationsWorker()
{
    // A departure: the steps stop, and nothing else. Every action of the engine stopped with them, as the popup's steps
    // have it: a banner that had dropped in before the claim came up hung where its drop-in had got to, never showing
    // its new figure nor leaving, and held back every banner after it; the top bar's count stopped between two figures.
    stopActionsOfTree(*this);
    // Drawn only after all steps have stopped, since a fade or flip still running would go on
    // changing the images that are set here.
    finishRunwayRewardLayoutAnimations();
}

void ClaimPieceBasePopup::finishRunwayRewardLayoutAnimations()
{
    if (board_)
        board_->clearBoard();
    // Of each reward piece only the containers among its children stay visible; the closed and the
    // open image are hidden, wherever their flip or fade had got to.
    for (PlacableLayout* piece : pieceLayouts_) {
        for (Node* child : piece->getChildren())
            child->setVisible(dynamic_cast<PlacableContainer*>(child) != nullptr);
    }
    // A missed goal's placeholder is never put on the board, so it fills no trunk: counted in, it would have emptied
    // a trunk that the server left as it was. Pieces that the server has not granted, because the claim failed or
    // its reply has not come, stay off the board too: counted in, a refused claim showed them claimed, and a reply
    // that came after the skip counted them a second time as its steps played, so that a trunk they had completed
    // no longer filled.
    for (std::size_t index = lastProcessedPiece_ + 1; claimGranted_ && index < pendingPieces_.size(); ++index) {
        if (!pendingPieces_[index]->isPlaceholder)
            checkBagCompletion(pendingPieces_[index]->id);
    }

    // The board is redrawn from claimedPieces_ in two passes: first all open images are hidden,
    // then those of claimed pieces are shown. A trunk that has been filled has an empty set by
    // now, so its row stays covered. The opacity goes back to 255 in both passes, as a fade may
    // have been stopped halfway.
    if (board_) {
        for (const Size size : kSizes) {
            for (int number = 1; number <= board_->getRowLength(size); ++number) {
                ClanFrenzyRunwayBoard::Entry* entry = board_->getBoardPiece(size, number);
                if (entry && entry->openImage) {
                    entry->openImage->setOpacity(255);
                    entry->openImage->setVisible(false);
                }
            }
        }
        const auto definition =
            readModel<FrenzyBoardDataObject>(readField(userId(), &UserDataObject::currentFrenzyBoardId));
        for (const Size size : kSizes) {
            for (const std::int32_t id : claimedPieces_[static_cast<int>(size)]) {
                const auto descriptor = definition ? definition->getNewPiece(id) : nullptr;
                ClanFrenzyRunwayBoard::Entry* entry =
                    descriptor ? board_->getBoardPiece(size, descriptor->index) : nullptr;
                if (entry && entry->openImage) {
                    entry->openImage->setVisible(true);
                    entry->openImage->setOpacity(255);
                }
            }
        }
    }

    if (PlacableButton* button = findButton(button_sets::buttonPath(1, 1))) {
        const std::string label =
            anyPrizeWon() ? localized("claim_prizes") : localized("localized_frenzy_runway_board_done_footer");
        button->setLabel(label, Fit::Shrink, TextFlags::UpperCase);
        // The skip handler has to go first: skipping_ is already set, so a tap that still reached
        // it would do nothing.
        button->removeAllActivateHandlers();
        button->setActivateHandler({this, &ClaimPieceBasePopup::activateCloseClaimPopup});
        button->setActivateHandler({this, &GenericPopup::disableAllButtons});
    }
    // The base class's version is named on purpose, because this class's enableButtons reaches
    // only the first footer button and the header's.
    GenericPopup::enableButtons(true);

    // The final figures are the server's, not bagCounts_, which has counted only the trunks whose
    // steps have played. With two small prizes won, bag 1 shows 2 even if the skip came before
    // either was added.
    for (const Size size : kSizes) {
        const auto& won = prizesWon_[static_cast<int>(size)];
        if (!won.empty())
            setRewardCollectorBag(static_cast<int>(size) + 1, static_cast<int>(won.size()),
                                  localized(kSizeNames[static_cast<int>(size)]), true);
    }
}

void ClaimPieceBasePopup::activateCloseClaimPopup(Node*)
{
    // The popup is compared first, so a tap while another popup lies on top does not use up
    // closing_, and a later tap can still close the claim.
    if (sceneStack().currentPopup.get() != this || std::exchange(closing_, true))
        return;
    enableButtons(false);
    sceneStack().popPopup(true);
    if (!anyPrizeWon())
        return;
    // The summary gets copies of the prize lists, and the exit handler that onExit passes over
    // when there are prizes.
    auto summary = engine::make<FrenzyPrizeSummaryPopupSceneData>();
    summary->allPrizes = prizesWon_[kAllPrizes];
    summary->smallPrizes = prizesWon_[static_cast<int>(Size::Small)];
    summary->mediumPrizes = prizesWon_[static_cast<int>(Size::Medium)];
    summary->largePrizes = prizesWon_[static_cast<int>(Size::Large)];
    if (const auto* data = sceneDataAs<ClaimPieceBasePopupSceneData>())
        summary->setSecondaryHandler(data->getSecondaryHandler());
    summary->setText(localized("frenzy_prize_summary_title"));
    sceneStack().pushPopup("FrenzyPrizeSummaryPopup", "generic", summary,
                           {.removePrevious = false, .hidePrevious = false});
}

void ClaimPieceBasePopup::setOnExitHandler(TapHandler handler)
{
    // The handler is kept in the scene data and read only when the popup closes or exits, so it
    // can be set at any time before that. Without generic scene data it is dropped.
    if (auto* data = sceneDataAs<GenericPopupSceneData>())
        data->setSecondaryHandler(std::move(handler));
}

void ClaimPieceBasePopup::enableButtons(bool enabled)
{
    for (const std::string& path : {button_sets::buttonPath(1, 1), std::string("header.btn")}) {
        if (PlacableButton* button = findButton(path))
            button->setEnabled(enabled, false, true);
    }
}

// Rows

void ClaimPieceBasePopup::addModule(Node* row)
{
    if (PlacableScrollView* list = getScrollView())
        list->addData(row, false, {}, false, {});
}

void ClaimPieceBasePopup::addFrenzyBoard()
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("runway_board_2");
    addModule(row);
    // The board's row has just been added, so it is the last cell. Its index is kept for scrolling
    // back to the board before a piece fades in, and holds only as long as no row is put in before
    // it.
    if (PlacableScrollView* list = getScrollView())
        boardCell_ = list->getCellCount() - 1;
    // Without this slot the row stays in the list but board_ is not set. The methods that draw on
    // the board test for that, and the claim can still reach its final state.
    Node* slot = row->findOptional<Node>("board");
    if (!slot)
        return;
    // The board asks isClaimed about its pieces, and that reads claimedPieces_, so the board has
    // to be added after onEnter has filled the sets.
    auto board =
        engine::make<ClanFrenzyRunwayBoard>(false, false, [this](std::int32_t pieceId) { return isClaimed(pieceId); });
    const engine::Size slotSize = slot->getContentSize();
    const engine::Size boardSize = board->getContentSize();
    board->setAnchorPoint({0.5f, 0.5f});
    // Width and height are scaled apart, so the board fills the slot even if the proportions
    // differ: 400 by 200 in a slot of 300 by 100 gives 0.75 and 0.5. An empty board is not scaled,
    // which avoids a division by 0.
    if (boardSize.width > 0 && boardSize.height > 0)
        board->setScale(slotSize.width / boardSize.width, slotSize.height / boardSize.height);
    board->setPosition((slotSize.width - boardSize.width) * 0.5f, (slotSize.height - boardSize.height) * 0.5f);
    slot->addChild(board.get());
    board_ = board.get();
}

bool ClaimPieceBasePopup::isClaimed(std::int32_t pieceId) const
{
    // The size is not asked for, so the id is looked up in all three sets. Once a trunk has been
    // filled and its set emptied, its pieces count as unclaimed again.
    return std::ranges::any_of(claimedPieces_, [pieceId](const auto& claimed) { return claimed.contains(pieceId); });
}

std::shared_ptr<FrenzyPiece> ClaimPieceBasePopup::boardDescriptor(const Piece& piece) const
{
    // The piece is found by its size and index, not by its id. The result is a shared pointer, so
    // it can be used after the lock is released; it is null when the user, the board or the piece
    // is not there, and callers have to test it.
    const ModelsCacheReadLock lock;
    const auto* cache = ModelsCache::singleton();
    const auto* user = cache->get<UserDataObject>(userId());
    const auto* definition = user ? cache->get<FrenzyBoardDataObject>(user->getFrenzyBoardId()) : nullptr;
    return definition ? definition->getNewPiece(piece.size, piece.index) : nullptr;
}

PlacableLayout* ClaimPieceBasePopup::addRunwayRewardLayout(int count, int firstPending, int slots)
{
    // A slots value of 0 or more takes precedence over count, and the result is held to the
    // layouts that exist: a count of 7 with slots at -1 gives five places, a count of 0 gives one.
    const int shown = std::clamp(slots >= 0 ? slots : count, 1, kMaxSlots);
    PlacableLayout* row = PlacableLayout::createAndParseLayout(StringUtil::format("runway_reward_%d", shown));
    const std::string mystery = readField(&GameDataObject::mysteryPieceImage, std::string());
    for (int slot = 1; slot <= shown; ++slot) {
        Node* place = row->findOptional<Node>(StringUtil::format("piece_%d", slot));
        if (!place)
            continue;
        PlacableLayout* piece = PlacableLayout::createAndParseLayout("runway_board_piece");
        place->addChild(piece);
        pieceLayouts_.push_back(piece);
        if (firstPending >= static_cast<int>(pendingPieces_.size()))
            continue;
        // Each place uses up the next pending piece, so a row that starts at 5 shows pieces 5, 6,
        // 7 and so on. A placeholder uses up its turn too but gets no images, which keeps the
        // later places matched to their pieces.
        const std::shared_ptr<Piece>& pending = pendingPieces_[firstPending++];
        const auto descriptor = pending && !pending->isPlaceholder ? boardDescriptor(*pending) : nullptr;
        if (!descriptor)
            continue;
        const engine::Vec2 centre = piece->getContentSize().center();
        if (auto* closed = piece->findOptional<DynamicButton>("img_close")) {
            closed->setAnchorPoint({0.5f, 0.5f});
            closed->setPosition(centre);
            closed->setURLAndVersion(mystery, DynamicButton::kNoVersion, false);
            closed->startDownload();
        }
        if (auto* open = piece->findOptional<DynamicButton>("img_open")) {
            open->setAnchorPoint({0.5f, 0.5f});
            open->setPosition(centre);
            // Downloaded only when its flip starts.
            open->setURLAndVersion(descriptor->openImage, DynamicButton::kNoVersion, false);
        }
    }
    // The row is built and remembered, but not put into the list; that is left to the caller. The
    // steps of a piece look in rewardRow_, which is not set here either.
    rewardRows_.push_back(row);
    return row;
}

void ClaimPieceBasePopup::addRunwayRewardCollectorLayout()
{
    // The row and its three bags are added hidden. setRewardCollectorBag shows the row with the
    // first bag, so the cell is in its place from the start.
    PlacableLayout* row = PlacableLayout::createAndParseLayout("runway_reward_collector");
    row->setText("txt_title", localized("prize_bags_won"), Fit::Shrink);
    for (int bag = 1; bag <= 3; ++bag)
        row->setChildVisible(StringUtil::format("bag_%d", bag), false);
    row->setVisible(false);
    addModule(row);
    collectorRow_ = row;
    if (PlacableScrollView* list = getScrollView())
        collectorCell_ = list->getCellCount() - 1;
}

void ClaimPieceBasePopup::setRewardCollectorBag(int bag, int count, const std::string& text, bool visible)
{
    // Bags are numbered from 1, one more than the size's index. A popup without a collector row
    // passes here without effect, so the trunk steps and the final state need not ask whether
    // there is one.
    if (!collectorRow_)
        return;
    collectorRow_->setVisible(true);
    if (PlacableScrollView* list = getScrollView(); list && collectorCell_ >= 0)
        list->moveCellToVisibility(collectorCell_, true, false);
    const std::string path = StringUtil::format("bag_%d", bag);
    collectorRow_->setChildVisible(path, visible);
    collectorRow_->setText(path + ".txt_number", count, Fit::Shrink);
    collectorRow_->setText(path + ".txt_bag", text, Fit::Shrink);
}

void ClaimPieceBasePopup::moveRunwayBoardToVisible()
{
    if (PlacableScrollView* list = getScrollView(); list && boardCell_ >= 0)
        list->moveCellToVisibility(boardCell_, false, false);
}

// Steps of a piece

Node* ClaimPieceBasePopup::pieceOfSlot(int slot) const
{
    // The piece is the first child of its place in the current reward row. Null means no row, no
    // such place or an empty place, and the steps built on it are then left out.
    if (!rewardRow_)
        return nullptr;
    Node* place = rewardRow_->findOptional<Node>(StringUtil::format("piece_%d", slot));
    return place && !place->getChildren().empty() ? place->getChildren().front() : nullptr;
}

void ClaimPieceBasePopup::addRunwayRewardScaleAction(int slot, float duration, Ref<Action> next)
{
    // A slot beyond the number of pending pieces queues nothing, and neither does a missing or
    // empty piece.
    if (slot > static_cast<int>(pendingPieces_.size()))
        return;
    Node* piece = pieceOfSlot(slot);
    Node* place = piece ? piece->getParent() : nullptr;
    if (!piece || !place)
        return;
    const engine::Size box = place->getContentSize();
    const engine::Size own = piece->getContentSize();
    if (own.width <= 0 || own.height <= 0)
        return;
    // The smaller ratio keeps the proportions and lets the whole piece fit: 200 by 125 in a place
    // of 100 by 100 gives 0.5, not 0.8. The position then moves by half the size lost, here by 50
    // and 31.25.
    const float fit = std::min(box.width / own.width, box.height / own.height);
    piece->setAnchorPoint({0.5f, 0.5f});
    piece->setPosition(piece->getPositionX() - (own.width - fit * own.width) * 0.5f,
                       piece->getPositionY() - (own.height - fit * own.height) * 0.5f);
    // Scaled to 0 at once, so the piece cannot be seen until its turn in the queue. It then
    // overshoots by a fifth and settles: with a fit of 0.5 and a duration of 0.4, up to 0.6 in 0.1
    // seconds and back to 0.5 in 0.05. The settling is a group of its own, so next has to carry
    // the queue on to it.
    piece->setScale(0);
    pushAnimationToQueue(createAnimationAction(piece, actions::scaleTo(duration * 0.25f, fit * 1.2f), next));
    pushAnimationToQueue(createAnimationAction(piece, actions::scaleTo(duration * 0.125f, fit), continuation()));
}

PopupScene::QueuedAction ClaimPieceBasePopup::createRunwayRewardFlipAction(int slot, float duration, Ref<Action> next,
                                                                           int, float delay)
{
    // An empty action is the sign that this slot has no flip; callers have to test for it before
    // queueing.
    if (!rewardRow_ || slot > static_cast<int>(pendingPieces_.size()))
        return {};
    auto* piece = dynamic_cast<PlacableLayout*>(pieceOfSlot(slot));
    auto* closed = piece ? piece->findOptional<DynamicButton>("img_close") : nullptr;
    auto* open = piece ? piece->findOptional<DynamicButton>("img_open") : nullptr;
    if (!closed || !open)
        return {};

    open->startDownload();
    // The open image waits edge-on at 270 degrees. The closed one turns from 0 to 90, is hidden,
    // and the open one turns the last 90 to 360, so the two halves look like one card turning
    // over.
    open->setRotation3D({0, 270, 0});
    Ref<Action> secondHalf = actions::rotateBy3D(duration * 0.5f, {0, 90, 0});
    if (next)
        secondHalf = actions::sequence({secondHalf, next});
    retainedSteps_.push_back(secondHalf);
    // The second half runs on another node, so it cannot be part of the closed image's sequence.
    // It is looked up in the table only when the first half ends, which lets carryOnAfterLastFlip
    // replace it until then.
    flipTable_[closed] = {secondHalf, open};

    const Ref<Action> turnOver = retainedCall([this, closed] {
        const auto found = flipTable_.find(closed);
        if (found == flipTable_.end())
            return;
        // Copied before the entry is erased, as the erase would leave a reference dangling. With
        // the entry gone, the second half cannot be started twice.
        const SecondHalf half = found->second;
        flipTable_.erase(found);
        half.openImage->runAction(half.action);
    });
    return {actions::sequence(
                {actions::delay(delay), actions::rotateBy3D(duration * 0.5f, {0, 90, 0}), actions::hide(), turnOver}),
            closed};
}

PopupScene::ActionGroup ClaimPieceBasePopup::createFlipGroup(int first, int last, float duration, int firstIndex,
                                                             float firstDelay)
{
    ActionGroup group;
    for (int slot = first; slot <= last; ++slot) {
        // Each flip starts half a flip after the one before, just as that one is edge-on. For
        // slots 1 to 3 with a duration of 0.5 and no first delay, the delays are 0, 0.25 and 0.5,
        // and the last flip ends after 1 second. The flips get no next step, so the group by
        // itself does not carry the queue on.
        const float delay = firstDelay + static_cast<float>(slot - first) * duration * 0.5f;
        QueuedAction flip = createRunwayRewardFlipAction(slot, duration, nullptr, firstIndex + slot - first, delay);
        if (flip.first)
            group.push_back(std::move(flip));
    }
    return group;
}

void ClaimPieceBasePopup::carryOnAfterLastFlip(const ActionGroup& flips)
{
    if (flips.empty())
        return;
    // The last flip of the group has the longest delay and so ends last; a continuation on any
    // other would start the next group while cards were still turning. It has to be added before
    // that flip is half done, because the entry leaves the table then.
    const auto found = flipTable_.find(flips.back().second.get());
    if (found == flipTable_.end())
        return;
    found->second.action = actions::sequence({found->second.action, continuation()});
    retainedSteps_.push_back(found->second.action);
}

PopupScene::QueuedAction ClaimPieceBasePopup::createRunwayRewardFadeAction(int slot, float duration, Ref<Action> next,
                                                                           int index)
{
    // All the tests come before the first push, so an empty result means that nothing at all was
    // queued for this piece.
    if (!board_ || !rewardRow_ || slot > static_cast<int>(pendingPieces_.size()) || index < 0 ||
        index >= static_cast<int>(pendingPieces_.size()))
        return {};
    // The slot says where the piece lies in the reward row, the index which pending piece it is. A
    // slot above 5 falls back to the row's last place.
    const int shownSlot = std::clamp(slot, 1, kMaxSlots);
    auto* piece = dynamic_cast<PlacableLayout*>(pieceOfSlot(shownSlot));
    const std::shared_ptr<Piece>& pending = pendingPieces_[index];
    const auto descriptor = pending ? boardDescriptor(*pending) : nullptr;
    ClanFrenzyRunwayBoard::Entry* entry =
        descriptor ? board_->getBoardPiece(descriptor->size, descriptor->index) : nullptr;
    auto* rewardOpen = piece ? piece->findOptional<DynamicButton>("img_open") : nullptr;
    if (!entry || !entry->openImage || !rewardOpen)
        return {};

    // The groups play in the order in which they are pushed: the list scrolls to the board, the
    // reward is held for the duration and next runs, the reward fades out, and the piece fades in
    // on the board.
    pushAnimationToQueue(QueuedAction{actions::sequence({actions::delay(0), retainedCall([this] {
                                                             moveRunwayBoardToVisible();
                                                             animationRunNext();
                                                         })}),
                                      nullptr});
    pushAnimationToQueue(createAnimationAction(rewardOpen, actions::delay(duration), next));
    pushAnimationToQueue(createAnimationAction(
        rewardOpen, actions::sequence({actions::fadeOut(duration), actions::hide()}), continuation()));
    Node* place = entry->node;
    DynamicButton* boardOpen = entry->openImage;
    const Ref<Action> uncover = retainedCall([boardOpen, place] {
        // The opacity is set to 0 before the image is shown; otherwise the piece would flash up in
        // full before its fade. The borders go now and come back when the trunk is emptied.
        boardOpen->setOpacity(0);
        setBordersVisible(place, false);
    });
    pushAnimationToQueue(createAnimationAction(
        boardOpen, actions::sequence({uncover, actions::show(), actions::fadeIn(duration)}), continuation()));
    // This last step is returned, not queued: the caller has to push it. Without it the piece
    // would not be counted and lastProcessedPiece_ would not move on.
    return {actions::sequence({actions::delay(kBeforeBagCheck), retainedCall([this, index] { checkBag(index); })}),
            nullptr};
}

// Trunks

int ClaimPieceBasePopup::checkBagCompletion(int pieceId)
{
    const auto definition =
        readModel<FrenzyBoardDataObject>(readField(userId(), &UserDataObject::currentFrenzyBoardId));
    const auto descriptor = definition ? definition->getNewPiece(pieceId) : nullptr;
    if (!descriptor)
        return kUnknownPiece;
    const int size = static_cast<int>(descriptor->size);
    if (size < 0 || size > 2)
        return kUnknownPiece;
    // The popup's own set is changed, not the cache. With a trunk of four and three pieces
    // claimed, a new fourth fills it: the set is emptied for the next round and the size is
    // returned. An id that is already in the set changes nothing, but one counted again after the
    // emptying would start the new round, so each pending piece may pass here only once.
    std::set<std::int32_t>& claimed = claimedPieces_[size];
    claimed.insert(descriptor->id);
    if (static_cast<int>(claimed.size()) < Piece::getSizeMax(descriptor->size))
        return kNotASize;
    claimed.clear();
    return size;
}

void ClaimPieceBasePopup::checkBag(int index)
{
    const std::shared_ptr<Piece>& pending = pendingPieces_[index];
    const auto descriptor = pending ? boardDescriptor(*pending) : nullptr;
    const int result = descriptor ? checkBagCompletion(descriptor->id) : kUnknownPiece;
    // Noted before any further step is queued, so a skip during the trunk's steps goes on with the
    // next piece and does not count this one twice. It is noted for an unknown piece as well.
    lastProcessedPiece_ = index;
    if (result >= 0 && result < kNotASize)
        queueTrunkCompletion(kSizes[result]);
    // Runs after the trunk's steps are at the front, so the blink is what plays next; if no trunk
    // was filled, the queue simply goes on.
    animationRunNext();
}

/// The trunk blinks, its pieces leave the board and a bag is added, before the rest of the queue. Groups put at the
/// front go before each other, so they are put there last first.
void ClaimPieceBasePopup::queueTrunkCompletion(Size size)
{
    const int row = static_cast<int>(size);
    // Pushed first, so it plays last: a pause of one second after the bag has been added. When the
    // board or its alert is not there, this pause is all that a filled trunk gets.
    pushAnimationToQueueFront(QueuedAction{actions::sequence({actions::delay(kAfterTrunk), continuation()}), nullptr});
    Node* alert = board_ ? board_->findOptional<Node>(StringUtil::format("alert_%d", row + 1)) : nullptr;
    if (!alert)
        return;

    pushAnimationToQueueFront(QueuedAction{retainedCall([this, row] {
                                               // The count goes up when the step plays, not when it
                                               // is queued, so the bag's figure changes only after
                                               // the pieces have left the board.
                                               bagCounts_[row] += 1;
                                               setRewardCollectorBag(row + 1, bagCounts_[row],
                                                                     localized(kSizeNames[row]), true);
                                               animationRunNext();
                                           }),
                                           alert});

    ActionGroup leaving;
    for (int number = 1; number <= Piece::getSizeMax(size); ++number) {
        ClanFrenzyRunwayBoard::Entry* entry = board_->getBoardPiece(size, number);
        if (!entry || !entry->openImage)
            continue;
        Node* place = entry->node;
        std::vector<Ref<Action>> steps{actions::fadeOut(kTrunkFade),
                                       retainedCall([place] { setBordersVisible(place, true); })};
        // The pieces fade together as one group, and only the first one carries the queue on. With
        // a continuation on each, a trunk of four would move the queue on four times.
        if (leaving.empty())
            steps.push_back(continuation());
        leaving.emplace_back(actions::sequence(steps), entry->openImage);
    }
    pushAnimationToQueueFront(std::move(leaving));

    // Three rounds of fading out and in at 0.4 seconds each make 2.4 seconds. The alert is hidden
    // again before the continuation, so it is gone when the pieces start to fade.
    std::vector<Ref<Action>> blink{actions::show()};
    for (int time = 0; time < 3; ++time) {
        blink.push_back(actions::fadeOut(kAlertBlink));
        blink.push_back(actions::fadeIn(kAlertBlink));
    }
    blink.push_back(actions::hide());
    blink.push_back(continuation());
    pushAnimationToQueueFront(QueuedAction{actions::sequence(blink), alert});
}

} // namespace velloquin
