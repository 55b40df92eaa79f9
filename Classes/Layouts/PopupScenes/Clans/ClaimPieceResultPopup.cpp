/*
 * Shows the result of a finished event as rows of star totals and verdicts, then plays them as a
 * tally before the won pieces flip and fly. Everything is prepared on entering: event and rally
 * numbers are read from the cache, rows are built from them, and the queue is filled with steps
 * that refer to those rows, so this order matters. Tween steps come back by key and rewrite the
 * row texts while they run. The final state sets the same rows directly, so it holds however much
 * of the queue has played.
 */
#include "Layouts/PopupScenes/Clans/ClaimPieceResultPopup.h"

#include "Data/Models/Clans/FrenzyDataObject.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Actions/Actions.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Clans/ClaimPieceResultPopupSceneData.h"
#include "Platform/LocalizationManager.h"
#include "Utilities/StringUtil.h"

#include <bit>
#include <cmath>
#include <cstdlib>

namespace velloquin {

namespace actions = engine::actions;

REGISTER_SCENE(ClaimPieceResultPopup);

namespace {

constexpr float kEqualWithin = 0.000001f;
constexpr std::int32_t kEqualSteps = 4;
constexpr engine::Color4 kBlack{0, 0, 0, 255};

std::string starText()
{
    return StringUtil::addTagToText(StringUtil::kTagGold, HudTopLayout::getFontSymbol("star_full"));
}

std::string starsOf(float value)
{
    return StringUtil::format("%s %.2f", starText(), static_cast<double>(value));
}

// Both numbers get two decimals, so 3 of 5 stars reads 3.00/5.00 after the star symbol.
std::string starsOf(float value, float needed)
{
    return StringUtil::format("%s %.2f/%.2f", starText(), static_cast<double>(value), static_cast<double>(needed));
}

/// How many single-precision values lie between the two, for values of one sign.
std::int64_t stepsBetween(float a, float b)
{
    // Bit patterns of opposite signs can't be subtracted meaningfully, so the distance goes
    // through zero: the steps from each value to zero are added up. With equal signs, neighbouring
    // floats have neighbouring bit patterns, and the 64-bit difference can't overflow.
    if (std::signbit(a) != std::signbit(b))
        return std::abs(static_cast<std::int64_t>(std::bit_cast<std::int32_t>(std::abs(a)))) +
               std::abs(static_cast<std::int64_t>(std::bit_cast<std::int32_t>(std::abs(b))));
    return std::abs(static_cast<std::int64_t>(std::bit_cast<std::int32_t>(a)) - std::bit_cast<std::int32_t>(b));
}

} // namespace

// A score that misses the goal only by float rounding still counts. Both limits must hold: with a
// goal of 5, a score one step (about 0.0000005) lower passes. For small values the four steps are
// the tighter limit; above 16, neighbouring floats lie further apart than the absolute limit, so
// only a score that reaches the goal passes.
bool ClaimPieceResultPopup::isGoalMet(float score, float goal)
{
    if (score >= goal)
        return true;
    return std::abs(score - goal) <= kEqualWithin && stepsBetween(score, goal) <= kEqualSteps;
}

void ClaimPieceResultPopup::onEnter()
{
    // The numbers and the count of earned pieces must be in place before the rows and the queue
    // are made, since both choose their texts and steps by them. Placeholder pieces don't count as
    // earned.
    parseIfEmpty();
    ClaimPieceBasePopup::onEnter();
    setupAlertProgress();
    for (const auto& piece : pendingPieces())
        earnedPieces_ += piece->getPieceType() != Piece::PieceType::EventPlaceholder ? 1 : 0;
    // The rows and the queue are made once, here; the reply only starts the queue.
    buildRows();
    queueStarTally();
    // Shrunk to the rows only now that they are in: the panel kept the generic layout's full height, an empty stretch
    // of paper under the rows on a phone. The hidden rows that show later keep their room.
    resizePopupToContent();
}

void ClaimPieceResultPopup::setupAlertProgress()
{
    // The lock is held to the end because the event and rally are plain pointers into the cache.
    // Whatever isn't found leaves its fields as they were.
    const auto* data = sceneDataAs<ClaimPieceResultPopupSceneData>();
    const ModelsCacheReadLock lock;
    const auto* cache = ModelsCache::singleton();
    if (const auto* event = data ? cache->get<EventDataObject>(data->getEventID()) : nullptr) {
        starsBefore_ = static_cast<float>(event->starsBefore);
        eventStars_ = static_cast<float>(event->eventStars);
        goal_ = static_cast<float>(event->starsNeededToWin);
        title_ = event->moduleHeaderTitle;
    }
    const auto* rally =
        pendingPieces().empty() ? nullptr : cache->get<FrenzyDataObject>(pendingPieces().front()->frenzyId);
    if (rally)
        starsNeeded_ = rally->starsNeeded;
}

void ClaimPieceResultPopup::buildRows()
{
    addSpacer(false);
    addTitle(title_);
    addDivider();
    addResultItem("house_challenge_goal", starsOf(goal_));
    addDivider();
    // The total starts at zero and the progress below at its value before the event; the tweens
    // count both up from there.
    totalScoreRow_ = addResultItem("house_total_score", starsOf(0));
    addDivider();
    addSpacer(true);
    const bool met = isGoalMet(eventStars_, goal_);
    goalAlertRow_ = addResultAlert(met ? "frenzy_challenge_goal_met" : "challenge_goal_not_met", met);
    addSpacer(true);
    addDivider();
    bonusProgressRow_ = addResultItem("bonus_piece_progress", starsOf(starsBefore_, starsNeeded_));
    addDivider();
    addSpacer(true);
    bonusAlertRow_ =
        addResultAlert(earnedPieces_ >= 1 ? "bonus_piece_earned" : "bonus_piece_not_earned", earnedPieces_ >= 1);
    addSpacer(true);
}

void ClaimPieceResultPopup::queueStarTally()
{
    pushAnimationToQueue(
        QueuedAction{actions::sequence({actions::delay(durations_.animation), continuation()}), nullptr});
    pushAnimationToQueue(createTweenAction("score_tween", tweenDuration_, 0, eventStars_, continuation()));
    pushAnimationToQueue(
        createAnimationAction(goalAlertRow_, actions::scaleTo(durations_.animation, 1), continuation()));

    // Without an earned piece the progress runs up in one tween and no reward row is made. The
    // bonus alert has no step here and gets its full size in the final state.
    if (earnedPieces_ < 1) {
        addFrenzyBoard();
        pushAnimationToQueue(createTweenAction("progress_tween", tweenDuration_, starsBefore_,
                                               starsBefore_ + eventStars_, continuation()));
        return;
    }

    // Set as the current row before any step is made, because the pop and flip steps find their
    // pieces by slot in it. It stays hidden until the animations start.
    PlacableLayout* row = addRunwayRewardLayout(earnedPieces_, 0, -1);
    setRewardRow(row);
    row->setVisible(false);
    addModule(row);
    addSpacer(true);
    addFrenzyBoard();

    const int pending = static_cast<int>(pendingPieces().size());
    remainingStars_ = eventStars_;
    float progress = starsBefore_;
    int next = 1;
    // Each round fills the bar once and pops one piece. With 3 stars before, 9 won and 5 needed,
    // the bar runs 3 to 5 (7 left), 0 to 5 (2 left), then 0 to 2. The check for zero also keeps
    // `fmod` from dividing by it.
    while (starsNeeded_ > 0 && progress + remainingStars_ >= starsNeeded_) {
        if (next > pending) {
            // No piece is left to show: the rest of the crossings only use up stars.
            remainingStars_ -= starsNeeded_ - progress;
            progress = 0;
            // Takes all further fills at once: 18 stars left at 5 needed become 3, which ends the
            // loop.
            remainingStars_ = std::fmod(remainingStars_, starsNeeded_);
            continue;
        }
        pushAnimationToQueue(
            createTweenAction("progress_tween", tweenDuration_, progress, starsNeeded_, continuation()));
        // The verdict pops in once, after the first fill.
        if (next == 1)
            pushAnimationToQueue(
                createAnimationAction(bonusAlertRow_, actions::scaleTo(durations_.animation, 1), continuation()));
        addRunwayRewardScaleAction(next, durations_.scale, continuation());
        pushAnimationToQueue(
            QueuedAction{actions::sequence({actions::delay(durations_.animation), continuation()}), nullptr});
        ++next;
        remainingStars_ -= starsNeeded_ - progress;
        progress = 0;
    }
    if (remainingStars_ > 0)
        pushAnimationToQueue(
            createTweenAction("progress_tween", tweenDuration_, progress, remainingStars_, continuation()));
    pushAnimationToQueue(
        QueuedAction{actions::sequence({actions::delay(durations_.animation), continuation()}), nullptr});
    // `next` is one past the last popped piece. The flips form a single group, so just one of them
    // may carry the continuation, attached before the group is moved into the queue.
    ActionGroup flips = createFlipGroup(1, next - 1, durations_.flip, 0, 0);
    carryOnAfterLastFlip(flips);
    pushAnimationToQueue(std::move(flips));
    // Each fade is a group of its own, so the pieces leave one by one. Slots count from 1, the
    // index from 0.
    for (int piece = 1; piece <= next - 1; ++piece)
        pushAnimationToQueue(createRunwayRewardFadeAction(piece, durations_.fade, continuation(), piece - 1));
    addRunwayRewardCollectorLayout();
}

// Reading the cache again refreshes the numbers for the final texts; tweens already queued keep
// the values they were made with.
void ClaimPieceResultPopup::startAnimations()
{
    // A result without a piece lets its verdict stand a while longer, whatever the game data says.
    durations_.autoClose = earnedPieces_ >= 1 ? 1.0f : 2.0f;
    setupAlertProgress();
    ClaimPieceBasePopup::startAnimations();
    if (rewardRow())
        rewardRow()->setVisible(true);
}

// Relies on the remainder that `queueStarTally` leaves: 2 in its example of 3 stars before, 9 won
// and 5 needed.
float ClaimPieceResultPopup::finalProgress() const
{
    // Without an earned piece no stars were used up: the progress is all of them.
    return earnedPieces_ >= 1 ? remainingStars_ : starsBefore_ + eventStars_;
}

void ClaimPieceResultPopup::finishRunwayRewardLayoutAnimations()
{
    ClaimPieceBasePopup::finishRunwayRewardLayoutAnimations();
    if (totalScoreRow_)
        totalScoreRow_->setText("txt_num", starsOf(eventStars_), Fit::Shrink);
    if (bonusProgressRow_)
        bonusProgressRow_->setText("txt_num", starsOf(finalProgress(), starsNeeded_), Fit::Shrink);
    for (PlacableLayout* alert : {goalAlertRow_, bonusAlertRow_}) {
        if (alert)
            alert->setScale(1);
    }
}

// The keys must match those given to the tweens in `queueStarTally`; a value under another key
// changes nothing.
void ClaimPieceResultPopup::updateTweenAction(float value, const std::string& key)
{
    if (key == "score_tween" && totalScoreRow_)
        totalScoreRow_->setText("txt_num", starsOf(value), Fit::Shrink);
    else if (key == "progress_tween" && bonusProgressRow_)
        bonusProgressRow_->setText("txt_num", starsOf(value, starsNeeded_), Fit::Shrink);
}

PlacableLayout* ClaimPieceResultPopup::addResultItem(const std::string& titleKey, const std::string& number)
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("runway_results_item");
    row->setText("txt_title", localized(titleKey), Fit::Shrink);
    row->setText("txt_num", number, Fit::Shrink);
    addModule(row);
    return row;
}

// Starts at scale zero, so the verdict stays unseen until its queue step or the final state scales
// it to 1. A negative one is written in black, a positive one keeps the layout's colour.
PlacableLayout* ClaimPieceResultPopup::addResultAlert(const std::string& key, bool positive)
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("runway_results_alert");
    row->setText("txt_title", localized(key), Fit::Shrink);
    if (!positive)
        row->setTextColor("txt_title", kBlack);
    // It pops in from its middle.
    row->setAnchorPoint({0.5f, 0.5f});
    row->setScale(0);
    addModule(row);
    return row;
}

void ClaimPieceResultPopup::addSpacer(bool alt)
{
    addModule(PlacableLayout::createAndParseLayout(alt ? "generic_spacer_alt" : "generic_spacer"));
}

// The text is shown as it comes, unlike the items and alerts, which take a localization key.
void ClaimPieceResultPopup::addTitle(const std::string& text)
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("generic_title");
    row->setText("txt_message", text, Fit::Shrink);
    addModule(row);
}

void ClaimPieceResultPopup::addDivider()
{
    addModule(PlacableLayout::createAndParseLayout("generic_divider"));
}

} // namespace velloquin
