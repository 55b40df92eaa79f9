// The results screen's score section, its prizes, the style score and the reveal that counts them up.

#include "Avatar/GarmentIcon.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/Inbox/UserMessageDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Actions/Actions.h"
#include "Layouts/Events/Results/EventResultsPrizeItemLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/Results/EventResults.h"
#include "Layouts/PopupScenes/Events/Results/EventResultsData.h"
#include "Layouts/PopupScenes/Events/Results/ResultPrizes.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Opacity.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/RatingLayout.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cmath>

namespace velloquin {

using engine::Node;
using namespace engine::actions;

namespace {

// The durations here are in seconds. This one is the wait before the first step of the reveal.
constexpr float kFirstPause = 0.9f;
constexpr float kFade = 0.3f;
constexpr float kPause = 0.9f;
constexpr float kUsualCount = 0.45f;
constexpr float kStarsDuration = 0.5f;
constexpr float kTopLookPrizeRating = 5.8f;
constexpr float kDotGap = 15;
constexpr const char* kDiamondRowLayout = "event_results_prize_item_2";
constexpr const char* kMessageReadEvent = "EVENT_RESULT_MESSAGE_READ";

std::string starGlyph()
{
    return HudTopLayout::getFontSymbol("star_full");
}

// Lets notification banners run again, unless the manager's lock is set, in which case the pause
// stays in place.
void releaseBannerHold()
{
    NotificationManager* notifications = NotificationManager::getInstance();
    if (!notifications->getLockPause())
        notifications->setPaused(false);
}

/// The row itself stays opaque, so that its cell keeps its place while its parts fade.
void setRowOpacity(Node* row, std::uint8_t opacity)
{
    PlacableLayout::runForEachChild(row, [row, opacity](Node* node) {
        if (node != row)
            node->setOpacity(opacity);
    });
}

// A null node, or one that is not a PlacableLayout, gives false, because the cast then yields
// null.
bool isLayout(const Node* node, std::string_view name)
{
    const auto* layout = dynamic_cast<const PlacableLayout*>(node);
    return layout && layout->layoutName == name;
}

} // namespace

// The score section

std::optional<EventDataObject> EventResults::eventToShow()
{
    // The cache is checked before the message: an event that is not cached leaves the popup open,
    // even when the message is empty too.
    auto event = copyModel<EventDataObject>(data()->eventId);
    if (!event)
        return std::nullopt;
    if (data()->messageData.Empty()) {
        sceneStack().popPopup();
        return std::nullopt;
    }
    return event;
}

void EventResults::setupEventElements()
{
    const auto event = eventToShow();
    if (!event)
        return;
    content_->setLocalizedText("txt_campaign_title", didWinPrize() ? "new_high_score" : "not_a_new_high_score",
                               Fit::Shrink);
    showScenery(*event);
    addScoreRows(*event);
    fitDimBackground();
}

// The voting row is what remains of the rating once both bonuses are taken off, so the three rows
// add up to the total. A rating of 5.2 with 0.3 for unworn items and 0.4 for the season gives
// 4.50, +0.30 and +0.40. A tour, or a message read before, shows the values without counting.
void EventResults::addScoreRows(const EventDataObject& event)
{
    const float rating = look_.lookRating;
    const float unworn = look_.bonusLookRating;
    const float season = look_.bonusSeasonRating;
    const bool isTour = event.eventQue == "tour";
    const bool immediately = isTour || data()->messageRead;

    addSectionHeader(localized("look_rating"));
    addSpacer();
    addScoreRow(localized("voting_results"), rating - unworn - season, "%.02f", immediately);
    addScoreRow(localized("unworn_items"), unworn, "+%1.2f", immediately);
    addScoreRow(StringUtil::format("%s %s", event.collection, localized("items")), season, "+%1.2f", immediately);

    // A tour ends here with its own score row and the travel block; it gets neither the total row
    // nor the stars.
    if (isTour) {
        auto* row = PlacableLayout::createAndParseLayout("event_results_score_item");
        row->setText("txt_label", "New Score", Fit::Shrink);
        row->setText("txt_num", StringUtil::format("%s %.02f", HudTopLayout::getFontSymbol("jet"), rating),
                     Fit::Shrink);
        addStep({.node = row, .kind = animData::kShown, .cell = resultsList_->addRow(row)});
        addTravelScore(event, rating);
        return;
    }
    addTotalRow(rating, !immediately, /*pauseAfter=*/false);
    addRatingRow(rating, data()->messageRead, /*asRevealStep=*/true);
    addSpacer();
}

// The start text is the row's own format applied to zero, for instance "+0.00", so the sign and
// the width do not change when the count begins. For a value of zero that text is already the
// final one.
void EventResults::addScoreRow(const std::string& label, float value, const std::string& format, bool immediately)
{
    auto* row = PlacableLayout::createAndParseLayout("event_results_score_item");
    row->setText("txt_label", label, Fit::Shrink);
    addCountingRow(row, value, format, StringUtil::format(format, 0.0), !immediately,
                   value > 0 ? animData::kFadeAndCount : animData::kFadeOnly, /*pauseAfter=*/false);
}

void EventResults::addTotalRow(float rating, bool counted, bool pauseAfter)
{
    auto* row = PlacableLayout::createAndParseLayout("event_results_score_total");
    row->setLocalizedText("txt_label", "total", Fit::Shrink);
    addCountingRow(row, rating, starGlyph() + " %.02f", starGlyph() + " 0.00", counted, animData::kFadeAndCount,
                   pauseAfter);
}

// The step and the start text are recorded even when the row is not counted, because replayReveal
// works from both and can then count a row that first appeared with its final value.
void EventResults::addCountingRow(PlacableLayout* row, float value, const std::string& format,
                                  const std::string& startText, bool counted, animData::Kind kind, bool pauseAfter)
{
    row->setText("txt_num", counted ? startText : StringUtil::format(format, value), Fit::Shrink);
    ScrollCell* cell = resultsList_->addRow(row);
    auto* number = row->findLabel("txt_num");
    if (number)
        startTexts_[number] = startText;
    addStep({.node = row,
             .label = number,
             .toValue = value,
             .kind = kind,
             .format = format,
             .pauseAfter = pauseAfter,
             .cell = cell});
}

// A rating of zero or less, or a layout without the "rating" holder, leaves the row without stars.
// The row itself is added either way.
void EventResults::addRatingRow(float rating, bool animateNow, bool asRevealStep)
{
    auto* row = PlacableLayout::createAndParseLayout("event_results_score_rating");
    ScrollCell* cell = resultsList_->addRow(row);
    Node* holder = row->findOptional("rating");
    if (holder && rating > 0) {
        rating_ = createLayout<RatingLayout>();
        const engine::Size box = holder->getContentSize();
        const engine::Size stars = rating_->getContentSize();
        // The smaller of the two ratios keeps the stars inside the holder without distorting them.
        // A 200 by 40 holder and 100 by 25 stars give min(2, 1.6), so the stars become 160 by 40.
        rating_->setScale(std::min(box.width / stars.width, box.height / stars.height));
        rating_->setAnchorPoint({0, 0});
        holder->addChild(rating_);
        if (animateNow)
            rating_->setStars(rating, true, kStarsDuration);
        else
            rating_->setVisible(false);
    }
    if (asRevealStep) {
        // The step carries the rating for endStep to hand to the stars. showsStars keeps
        // startAnimation from adding a number count for it.
        addStep({.node = row,
                 .toValue = rating,
                 .kind = animData::kFadeAndCount,
                 .showsStars = true,
                 .pauseAfter = true,
                 .cell = cell});
    }
}

// Writes the same figures twice where both places have them: in the list's block and in the
// "campaign" part of the content.
void EventResults::addTravelScore(const EventDataObject& event, float rating)
{
    auto* block = engine::create<EventResultsTravelScoreLayout>();
    resultsList_->addRow(block);
    block->setText("header.txt_title", "Travel Score", Fit::Shrink);
    const std::string jet = HudTopLayout::getFontSymbol("jet");
    const float stars = event.stars;
    const float before = event.previousStars;
    // Points are earned only when this look's rating is the event's best and that best has risen.
    // With a previous 4, and both the best and the rating at 5.2, the rows show 4, 5 and 1.20,
    // since the scores are printed without decimals and the gain with two. With a rating of 4.5
    // against a best of 5.2, the other branch shows the best and no gain.
    if (stars == rating && stars - before > 0) {
        content_->setLocalizedText("campaign.txt_previous_title", "old_high_score", Fit::Shrink);
        block->setLocalizedText("item_1.txt_label", "old_high_score", Fit::Shrink);
        const std::string previous = StringUtil::format("%s %.0f", jet, before);
        content_->setText("campaign.txt_previous_num", previous, Fit::Shrink);
        block->setText("item_1.txt_num", previous, Fit::Shrink);
        content_->setLocalizedText("campaign.txt_points_title", "travel_points_earned", Fit::Shrink);
        block->setText("item_2.txt_label", "New High Score", Fit::Shrink);
        const std::string best = StringUtil::format("%s%.0f", jet, rating);
        content_->setText("campaign.txt_new_num", best, Fit::Shrink);
        block->setText("item_2.txt_num", best, Fit::Shrink);
        block->setChildVisible("total.rating", false);
        block->setLocalizedText("total.txt_label", "travel_points_earned", Fit::Shrink);
        const std::string earned = StringUtil::format("%s%.2f", jet, stars - before);
        content_->setText("campaign.txt_points_num", earned, Fit::Shrink);
        block->setText("total.txt_num", earned, Fit::Shrink);
    } else {
        block->setLocalizedText("item_1.txt_label", "high_score", Fit::Shrink);
        block->setText("item_1.txt_num", StringUtil::format("%s%.0f", jet, stars), Fit::Shrink);
        block->setLocalizedText("total.txt_label", "no_travel_points_earned", Fit::Shrink);
        for (const char* part : {"item_2", "total.rating", "total.txt_num"})
            block->setChildVisible(part, false);
    }
}

// Does nothing when the node is absent or has no height, which also keeps the division below from
// dividing by zero.
void EventResults::fitDimBackground()
{
    Node* dim = content_->findOptional("dim_bg");
    if (!dim || dim->getContentSize().height <= 0)
        return;
    // Scales the dim node to twice the window's height in the content's units: a window 768 high
    // and a node 512 high give a scale of 3, so 1536. It is then centred on the window's middle,
    // converted into the content's coordinates.
    dim->setScale(2 * Placer::winHeight / dim->getContentSize().height);
    dim->setAnchorPoint({0.5f, 0.5f});
    dim->setPosition(content_->convertToNodeSpace({Placer::winWidth / 2, Placer::winHeight / 2}));
}

void EventResults::addSpacer()
{
    // The gap is the spacer layout's own height on every device. The single view's rule of twice that on a tablet
    // is its column's: in this list beside the look it left a band of empty paper under each header.
    auto* spacer = PlacableLayout::createAndParseLayout("event_results_spacer");
    // The width follows the list, so only the layout's height matters for the gap.
    spacer->setContentSize({resultsList_->getContentSize().width, spacer->getContentSize().height});
    resultsList_->addRow(spacer);
}

// A header is a kShown step: it takes no time of its own and appears whole when the reveal reaches
// it, without fading or scrolling the list.
void EventResults::addSectionHeader(const std::string& text)
{
    auto* header = PlacableLayout::createAndParseLayout("modal_subheader");
    header->setText("txt_title", text, Fit::Shrink);
    addStep({.node = header, .kind = animData::kShown, .cell = resultsList_->addRow(header)});
}

// Prizes and the style score

bool EventResults::didWinPrize() const
{
    // The namespace is needed because this method's name hides the free function of the same name.
    // Without data the answer is false.
    return data() && velloquin::didWinPrize(*data());
}

// Adds what follows the score rows: page dots, prizes and style score. A results mode other than
// the player's own gets none of this. The reveal has to start last, because startAnimation builds
// its sequence from the steps recorded so far and a step added later would not be played.
void EventResults::createModules()
{
    const auto event = copyModel<EventDataObject>(data()->eventId);
    if (!event)
        return;
    const bool isTour = event->eventQue == "tour";
    if (data()->resultsMode != static_cast<int>(EventResultsData::Mode::OwnResults)) {
        if (isTour)
            showHideContentContainer(false);
        return;
    }
    if (Node* prize = content_->findOptional("prize")) {
        prize->setLocalZOrder(1000);
        content_->setChildVisible("prize.txt", false);
    }
    if (auto* strip = content_->findOptional<PlacableScrollView>("prize_content")) {
        strip->setScrollDirection(PlacableScrollView::ScrollDirection::Horizontal);
        strip->pagingEnabled = true;
        const engine::Vec2 anchor = strip->getAnchorPoint();
        const engine::Size size = strip->getContentSize();
        // Works out where the strip's middle already lies, so that changing the anchor does not
        // move it. An unscaled strip of 200 by 100 at (50, 20) with anchor (0, 0) has its middle
        // at (150, 70). The anchor and the position must change together, or the strip would jump.
        const engine::Vec2 centre =
            strip->getPosition() + engine::Vec2((0.5f - anchor.x) * size.width * strip->getScaleX(),
                                                (0.5f - anchor.y) * size.height * strip->getScaleY());
        strip->setAnchorPoint({0.5f, 0.5f});
        strip->setPosition(centre);
        strip->setCustomTagf("orig_scale", strip->getScale());
    }
    const float rating = look_.lookRating;
    prizeCount_ = countPrizesWon(data()->eventId, rating);
    addPageDots(prizeCount_);

    // In these cases no reveal is started below, so its last step cannot report the message as
    // read and it is reported here.
    if (isTour || data()->messageRead)
        messageWasRead();
    if (isTour) {
        showHideContentContainer(false);
        return;
    }
    if (didWinPrize())
        addPrizeRows(rating);
    if (data()->getStyleScoreEnabled())
        addStyleScore();
    // The rows already show their final values, so the page dots and the strip's touches are left
    // as they are.
    if (data()->messageRead)
        return;
    // While the reveal runs, the page dots stay hidden and the prize strip does not respond to
    // touch.
    content_->setChildVisible("nav_content", false);
    if (auto* strip = content_->findOptional<PlacableScrollView>("prize_content"))
        strip->setIsTouchEnabled(false);
    startAnimation();
}

// Shares messageReadFired_ with endStep, so the event fires and the banner hold is released once,
// whichever of the two comes first. A replay of the reveal does not repeat it.
void EventResults::messageWasRead()
{
    if (messageReadFired_)
        return;
    messageReadFired_ = true;
    GuidedFlowManager::fireEvent(kMessageReadEvent, std::string("*"));
    releaseBannerHold();
}

void EventResults::addPageDots(int count)
{
    Node* strip = content_->findOptional("nav_content");
    if (!strip || count <= 0)
        return;
    const float stripWidth = strip->getContentSize().width;
    for (int index = 0; index < count; ++index) {
        auto* dot = PlacableLayout::createAndParseLayout("event_results_nav");
        const float width = dot->getContentSize().width;
        // Centres the row of dots in the strip. Three dots 10 wide in a strip of 200 take 50
        // between the first and last middle, so start is 75 and the dots are placed at 70, 95 and
        // 120. If they are anchored at their left edge, their middles are 75, 100 and 125.
        const float start = stripWidth / 2 - (kDotGap * count - kDotGap + (count - 1) * width) / 2;
        dot->setPosition({start + (width + kDotGap) * index - width / 2, 0});
        dot->setChildVisible("nav_on", index == 0);
        strip->addChild(dot);
    }
}

// Reads the event without a check, so it relies on the caller having found it in the cache, as
// createModules does.
void EventResults::addPrizeRows(float rating)
{
    const auto event = copyModel<EventDataObject>(data()->eventId);
    addSectionHeader(localized("prizes_won"));
    if (!getUseNewPrizeLayout())
        addSpacer();

    struct Row {
        float threshold;
        std::int32_t garmentId;
        std::int32_t diamonds;
    };
    // The prizes are flattened first so that the loop below can tell which row is the last one.
    std::vector<Row> rows;
    for (const auto& [threshold, kinds] : event->scorePrizes) {
        // A threshold equal to the rating counts as reached. With a rating of 5.1, prizes at 4 and
        // 5 are listed and those at 5.8 are skipped.
        if (threshold > rating)
            continue;
        for (const auto& [kind, values] : kinds) {
            for (const std::string& value : values) {
                if (!StringUtil::isPresent(value))
                    continue;
                const auto amount = StringUtil::convert<std::int32_t>(value);
                // A kind other than these two leaves both amounts at zero, and addGarmentReward
                // adds no row for that.
                rows.push_back({threshold, kind == "garment" ? amount : 0, kind == "diamonds" ? amount : 0});
            }
        }
    }
    // Starts at -1 so that a first threshold of zero or more gets a header. Rows in succession
    // with the same threshold share one: 4, 4, 5 gives headers before the first and the third row.
    float headedThreshold = -1;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const Row& row = rows[index];
        if (getUseNewPrizeLayout() && row.threshold != headedThreshold) {
            addScoringHeader(row.threshold);
            headedThreshold = row.threshold;
        }
        addGarmentReward(row.threshold, row.garmentId, row.diamonds, index + 1 == rows.size(), true);
    }
    // With a single prize there is nothing to page through, so the dots are hidden.
    if (prizeCount_ < 2)
        content_->setChildVisible("nav_content", false);
    // createModules hid this text; it comes back only here, once prize rows have been added.
    content_->setChildVisible("prize.txt", true);
}

void EventResults::addScoringHeader(float threshold)
{
    auto* header = PlacableLayout::createAndParseLayout("event_results_section_header");
    // Compared with a small tolerance because the threshold is a float and may not equal the
    // constant bit for bit. Another threshold, say 5, gets a title that begins with "5.00".
    const std::string title = std::abs(threshold - kTopLookPrizeRating) < 1e-4f
                                  ? localized("top_look_prizes")
                                  : StringUtil::format("%.2f %s", threshold, localized("refine_filters_prizes"));
    header->setText("txt_title", title, Fit::Shrink);
    header->setText("txt_sub", StringUtil::getStarStringForRating(threshold), Fit::Shrink);
    addStep({.node = header, .kind = animData::kFadeOnly, .cell = resultsList_->addRow(header)});
}

// The last row also ends the section: it is followed by a pause in the reveal and by a spacer, and
// without the new prize layout it loses its divider.
bool EventResults::addGarmentReward(float threshold, std::int32_t garmentId, std::int32_t diamonds, bool isLast,
                                    bool animate)
{
    if (garmentId == 0 && diamonds == 0)
        return false;
    auto* row = engine::create<EventResultsPrizeItemLayout>(data()->eventId, threshold, garmentId, diamonds,
                                                            didWinPrize(), getUseNewPrizeLayout());
    ScrollCell* cell = resultsList_->addRow(row);
    if (animate)
        addStep({.node = row, .kind = animData::kFadeOnly, .pauseAfter = isLast, .cell = cell});
    // Without the new prize layout, a garment row hides "info_2" and a diamond row hides "info_1".
    if (!getUseNewPrizeLayout())
        row->setChildVisible(garmentId != 0 ? "info_2" : "info_1", false);
    if (!data()->messageRead && garmentId != 0) {
        // The icon waits for its row's turn in the reveal instead of fading in by itself.
        if (GarmentIcon* icon = row->getGarmentIcon())
            icon->setVisible(false);
    }
    if (isLast) {
        if (!getUseNewPrizeLayout())
            row->setChildVisible("div", false);
        addSpacer();
    }
    return true;
}

// Lists how the style score came about, then the profile row that counts from the score before the
// look to the score after it. The closet bonus is added to the total, so a rating of 5.2 with a
// bonus of 0.15 counts up to 5.35.
void EventResults::addStyleScore()
{
    const float rating = look_.lookRating;
    const float closet = look_.bonusClosetRating;
    float before = look_.lookScoreBeforeStars;
    float after = look_.lookScoreAfterStars;

    addSectionHeader(localized("style_rating"));
    addSpacer();
    auto* lookRow = PlacableLayout::createAndParseLayout("event_results_score_item");
    lookRow->setLocalizedText("txt_label", "look_rating", Fit::Shrink);
    lookRow->setText("txt_num", StringUtil::format("%.02f", rating), Fit::Shrink);
    addStep({.node = lookRow, .kind = animData::kFadeOnly, .cell = resultsList_->addRow(lookRow)});
    if (readField(&GameDataObject::closetLevelBonusFlag, false) && closet > 0) {
        auto* levelRow = PlacableLayout::createAndParseLayout("event_results_score_item");
        levelRow->setLocalizedText("txt_label", "level_bonus", Fit::Shrink);
        levelRow->setText("txt_num", StringUtil::format("%.02f", closet), Fit::Shrink);
        addStep({.node = levelRow, .kind = animData::kFadeOnly, .cell = resultsList_->addRow(levelRow)});
    }
    addTotalRow(rating + closet, !data()->messageRead, /*pauseAfter=*/true);
    addSectionHeader(localized("new_style_score"));

    // A score of zero before the look is treated as unknown, so the profile never counts up from
    // zero. If only the later score is known, say 4.2, both become 4.2; if neither is, both take
    // the owner's current style stars.
    if (before == 0) {
        if (after == 0)
            before = after = readField(ownerId_, &UserDataObject::styleStars);
        else
            before = after;
    }
    auto* profile = PlacableLayout::createAndParseLayout("event_results_profile");
    const std::string startText = StringUtil::format("%s %.02f", starGlyph(), before);
    profile->setText("txt_style_num",
                     data()->messageRead ? StringUtil::format("%s %.02f", starGlyph(), after) : startText, Fit::Shrink);
    ScrollCell* cell = resultsList_->addRow(profile);
    auto* number = profile->findLabel("txt_style_num");
    if (number)
        startTexts_[number] = startText;
    // The label is passed explicitly because this row's number is called "txt_style_num", while
    // updateTweenAction falls back to "txt_num" only.
    addStep({.node = profile,
             .label = number,
             .fromValue = before,
             .toValue = after,
             .kind = animData::kFadeAndCount,
             .format = starGlyph() + " %.02f",
             .pauseAfterFade = true,
             .countDuration = std::min(10 * std::abs(after - before), 1.0f),
             .cell = cell});
}

// The reveal

void EventResults::addStep(animData step)
{
    steps_.push_back(std::move(step));
}

// Hides the parts of the recorded rows, then queues all steps in one sequence. The tweens carry
// only a key and a value, and updateTweenAction applies them to the step at currentStep_, so each
// step must end with endStep before the next one's tween begins.
void EventResults::startAnimation()
{
    for (const animData& step : steps_) {
        if (auto* row = dynamic_cast<PlacableLayout*>(step.node)) {
            setRowOpacity(row, 0);
            if (isLayout(row, kDiamondRowLayout))
                row->setChildVisible("img", false);
        }
    }
    currentStep_ = 0;

    std::vector<engine::Ref<engine::Action>> sequenceSteps{delay(kFirstPause)};
    for (std::size_t index = 0; index < steps_.size(); ++index) {
        const animData& step = steps_[index];
        // Only kShown is told apart by kind. Whether a step counts is decided by its target value
        // and showsStars: a usual counting row takes 0.3 plus 0.45 seconds, a row with a target of
        // zero only the 0.3.
        if (step.kind != animData::kShown) {
            // The callbacks capture the index and look the step up when they run, so steps_ must
            // keep its order while the sequence plays.
            sequenceSteps.push_back(call([this, index] { scrollToStep(index); }));
            sequenceSteps.push_back(tween(kFade, "fade_in", 0, 255));
            if (step.pauseAfterFade)
                sequenceSteps.push_back(delay(kPause));
            if (step.toValue > 0 && !step.showsStars) {
                const float duration = step.countDuration == 0 ? kUsualCount : step.countDuration;
                sequenceSteps.push_back(tween(duration, "count_up", step.fromValue, step.toValue));
            }
        }
        sequenceSteps.push_back(call([this, index] { endStep(index); }));
        if (step.pauseAfter)
            sequenceSteps.push_back(delay(kPause));
    }
    runAction(sequence(std::move(sequenceSteps)));
}

// Runs just before a row fades in, so that a row outside the visible part of the list is brought
// into view first.
void EventResults::scrollToStep(std::size_t index)
{
    if (resultsList_ && steps_[index].cell)
        resultsList_->moveCellToVisibility(steps_[index].cell, false, false);
}

void EventResults::updateTweenAction(float value, const std::string& key)
{
    // Once the last step has ended, no row is waiting for a tween, so the values go to the base
    // class, as do unknown keys.
    if (currentStep_ >= steps_.size())
        return ModalPopupScene::updateTweenAction(value, key);
    const animData& step = steps_[currentStep_];
    if (key == "fade_in") {
        if (auto* row = dynamic_cast<PlacableLayout*>(step.node)) {
            setRowOpacity(row, toOpacity(value));
            // The diamond picture and the garment icon were switched off as whole nodes, so the
            // first tick of the fade has to switch them on again.
            if (isLayout(row, kDiamondRowLayout))
                row->setChildVisible("img", true);
            if (auto* prize = dynamic_cast<EventResultsPrizeItemLayout*>(row); prize && prize->getGarmentIcon())
                prize->getGarmentIcon()->setVisible(true);
        }
    } else if (key == "count_up") {
        PlacableLabel* label = step.label;
        // A step without a label of its own counts in the row's "txt_num"; a row that has none is
        // left unchanged.
        if (!label) {
            if (auto* row = dynamic_cast<PlacableLayout*>(step.node))
                label = row->findLabel("txt_num");
        }
        if (label)
            label->setLabelString(StringUtil::format(step.format, value));
    } else {
        ModalPopupScene::updateTweenAction(value, key);
    }
}

// Completes a step: stars begin to fill, and a kShown row, whose parts startAnimation had made
// transparent, becomes opaque in one go.
void EventResults::endStep(std::size_t index)
{
    const animData& step = steps_[index];
    if (step.showsStars && rating_) {
        rating_->setVisible(true);
        rating_->setStars(step.toValue, true, kStarsDuration);
    }
    if (step.kind == animData::kShown) {
        if (auto* row = dynamic_cast<PlacableLayout*>(step.node)) {
            setRowOpacity(row, 255);
            row->setVisible(true);
        }
    }
    // The end of the last step is when the message counts as read, provided it was not reported
    // before.
    if (index + 1 == steps_.size() && !messageReadFired_) {
        messageReadFired_ = true;
        releaseBannerHold();
        GuidedFlowManager::fireEvent(kMessageReadEvent, std::string("*"));
    }
    // Moves the tweens on to the next row. After the last step the index equals the number of
    // steps, which updateTweenAction takes as finished.
    currentStep_ = index + 1;
}

// Puts the stars and the counted numbers back to their start before running the reveal again;
// startAnimation itself resets only the rows' opacity, the diamond pictures and the current step.
void EventResults::replayReveal()
{
    for (const animData& step : steps_) {
        if (step.showsStars && rating_) {
            rating_->resetStars();
            rating_->setStars(0);
        }
    }
    // The map's keys are plain pointers that do not keep the labels alive, so the rows must still
    // exist when a replay starts.
    for (const auto& [label, text] : startTexts_)
        label->setLabelString(text);
    startAnimation();
}

} // namespace velloquin
