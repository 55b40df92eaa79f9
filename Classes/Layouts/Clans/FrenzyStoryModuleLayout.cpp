/*
 * Builds the feed card of one event and fills it from the cached event data. The constructor
 * parses the card, stacks its picture and title, and then adds header, goal, entrant or result
 * lines according to the event's status. Stacked parts are kept in `childLayouts_`, where the tag
 * and time methods look up the picture part by name; without it they change nothing. Steps that
 * need the event read it by id, and a failed read leaves the card as it stands. A tap pushes a
 * deep link to the event.
 */
#include "Layouts/Clans/FrenzyStoryModuleLayout.h"

#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Text/Utf8.h"
#include "Layouts/Feed/StackedParts.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Network/ActionManager.h"
#include "Platform/LocalizationManager.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Pictures/PictureFit.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableSprite.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace velloquin {

namespace {

constexpr const char* kCardLayout = "feed_event_available";
constexpr std::uint32_t kStretchedPicture = PictureOptions::kStretchWidth | PictureOptions::kStretchHeight;
/// Past this score per entrant the goal is out of reach.
constexpr float kHighestScoreNeeded = 5.8f;
/// A time text of more characters than this takes the wide tag; characters, not bytes, as "días" shows.
constexpr std::size_t kShortTagLength = 8;

constexpr engine::Color4 kGreyText{180, 180, 180, 255};
constexpr engine::Color4 kRedText{226, 55, 67, 255};
constexpr engine::Color4 kGoldText{203, 170, 67, 255};

// Gives an empty string for a missing key. `atoi` and `atol` turn that into 0, so a picture
// without "cells" would get a button of zero width.
std::string valueOf(const TextMap& map, const std::string& key)
{
    const auto found = map.find(key);
    return found == map.end() ? std::string() : found->second;
}

/// How many representable floats lie between two of the same sign.
std::int64_t floatStepsApart(float a, float b)
{
    std::int32_t bitsA = 0;
    std::int32_t bitsB = 0;
    std::memcpy(&bitsA, &a, sizeof a);
    std::memcpy(&bitsB, &b, sizeof b);
    // Map the sign-magnitude order onto a plain integer line, so that -0 and +0 are neighbours.
    const auto ordered = [](std::int32_t bits) -> std::int64_t {
        // A negative float has its top bit set and so reads as a negative int. Dropping that bit
        // and negating the rest puts larger magnitudes further below zero: -1.0f, bits 0xBF800000,
        // becomes -0x3F800000, the mirror image of 1.0f.
        return bits < 0 ? -static_cast<std::int64_t>(bits & 0x7fffffff) : bits;
    };
    return std::llabs(ordered(bitsA) - ordered(bitsB));
}

std::string goldStar()
{
    return StringUtil::addTagToText(StringUtil::kTagGold, HudTopLayout::getFontSymbol("star_full"));
}

} // namespace

FrenzyStoryModuleLayout::FrenzyStoryModuleLayout(PlacableScrollView* list, int eventId)
    : PlacableLayout("feed"), eventId_(eventId), list_(list)
{
    parseLayout();
    // The order from here on matters. `setupContent` returns at once unless `layoutName` is one of
    // the two card names it accepts, and `setEventData` writes its tags and time into the
    // "feed_img" part that `setupContent` stacks.
    layoutName = kCardLayout;
    setupContent();
    setEventData(eventId);
}

PlacableLayout* FrenzyStoryModuleLayout::getChildLayout(const std::string& name) const
{
    const auto found = childLayouts_.find(name);
    return found == childLayouts_.end() ? nullptr : found->second;
}

// Parts

void FrenzyStoryModuleLayout::addChildLayout(PlacableLayout* part)
{
    // The namespace must be spelled out: the member `stackPart` hides the free function of the
    // same name inside the class.
    velloquin::stackPart(*this, part, childLayouts_);
}

// Stacks the part before the caller has filled it. Parts whose text may change their height are
// created, filled and then passed to `addChildLayout` instead.
PlacableLayout* FrenzyStoryModuleLayout::stackPart(const std::string& layout)
{
    PlacableLayout* part = createAndParseLayout(layout);
    addChildLayout(part);
    return part;
}

void FrenzyStoryModuleLayout::addSmallSpacer()
{
    velloquin::stackSpacer(*this, "feed_spacer_small", childLayouts_);
}

void FrenzyStoryModuleLayout::addEarnedHeader()
{
    PlacableLayout* header = createAndParseLayout("story_header");
    header->setTextColor("txt_title", kGoldText);
    header->setLocalizedText("txt_title", "frenzy_challenge_goal_met");
    header->setChildVisible("btn", false);
    addChildLayout(header);
}

// Content

void FrenzyStoryModuleLayout::setupContent()
{
    if (layoutName != "feed_event_available" && layoutName != "feed_event_unavailable")
        return;
    const auto event = readModel<EventDataObject>(eventId_);
    if (!event)
        return;

    // The picture part is stacked first and unconditionally once the event is found, because later
    // steps fetch it again as "feed_img" to set the tags and the time.
    PlacableLayout* picturePart = createAndParseLayout("feed_img");
    picturePart->setPositionY(0);
    picturePart->setShouldCacheLayout(false);
    addChildLayout(picturePart);

    engine::Node* holder = picturePart->find("img");
    if (auto* list = dynamic_cast<PlacableScrollView*>(holder))
        list->setScrollDirection(PlacableScrollView::ScrollDirection::Horizontal);
    const TextMap picture{
        {"url", event->imgUrl}, {"version", std::to_string(event->version)}, {"type", "picture"}, {"cells", "4"}};
    buildDynamicButton(picture, holder);

    picturePart->setChildVisible("tap", false);
    picturePart->setText("tag_alt.txt", event->tagLabel, Fit::Shrink);
    picturePart->setChildVisible("credit", false);

    addSmallSpacer();
    PlacableLayout* title = stackPart("feed_title");
    title->setText("txt", event->moduleHeaderTitle, Fit::Shrink);
}

// Puts the picture into `holder` and binds the tap that opens the event. A holder that already
// contains a button keeps it and has the picture shown again, so a repeated call does not add a
// second button.
void FrenzyStoryModuleLayout::buildDynamicButton(const TextMap& picture, engine::Node* holder)
{
    if (!holder)
        return;
    const std::string url = valueOf(picture, "url");
    const int version = std::atoi(valueOf(picture, "version").c_str());

    if (auto* existing = getChildOfType<DynamicButton>(holder)) {
        imageButton_ = existing;
        velloquin::showPictureAgain(*existing, *this, url, version);
    } else {
        auto* button = engine::create<DynamicButton>();
        // The share of the holder's width that one cell takes. `setupContent` asks for 4 cells
        // under a card name that matches neither case below, so the button gets 0.25 * 4 = 1, the
        // full width of the holder.
        float widthFactor = 0.25f;
        if (layoutName == "story_img_single" || layoutName == "phone_story_img_single")
            widthFactor = 1;
        else if (layoutName == "story_img_double" || layoutName == "phone_story_img_double")
            widthFactor = 0.5f;
        const float cells = static_cast<float>(std::atol(valueOf(picture, "cells").c_str()));
        button->displayFlags = kStretchedPicture;
        button->setContentSize({widthFactor * holder->getContentSize().width * cells, holder->getContentSize().height});
        button->addSpinningWheel(false);
        button->setAnchorPoint({0, 0});
        button->setParentLayout(this);
        button->setOldSize(button->getContentSize(), true);
        button->setURLAndVersion(url, version);
        if (auto* list = dynamic_cast<PlacableScrollView*>(holder))
            list->addData(button, false, {}, false, {});
        else
            holder->addChild(button);
        imageButton_ = button;
        // With an empty URL the button still takes its place in the holder, but no download is
        // started.
        if (!url.empty())
            button->startDownload();
    }

    // Only one of the two takes the tap: the card's own "btn" if the layout has it, otherwise the
    // picture button, whose touch has to be switched on for that. With a "btn" 900 high on a card
    // 640 high, the trim is 260.
    if (auto* cardButton = findOptional<PlacableSprite>("btn")) {
        cardButton->setActivateHandler({this, &FrenzyStoryModuleLayout::activateDynamicButton});
        // The card's button reaches only as far as the card does now.
        cardButton->touchHeightTrim = static_cast<int>(cardButton->getContentSize().height - getContentSize().height);
    } else if (imageButton_) {
        imageButton_->setActivateHandler({this, &FrenzyStoryModuleLayout::activateDynamicButton});
        imageButton_->setIsTouchEnabled(true);
    }
}

// The sender is ignored because either button may be bound here; the target is the `eventId_`
// given to the constructor.
void FrenzyStoryModuleLayout::activateDynamicButton(engine::Node*)
{
    DeepLinkManager::singleton()->pushDeepLink({{"Scene", "EventLevelOne"}, {"GoToId", std::to_string(eventId_)}},
                                               true);
}

// The event's data

void FrenzyStoryModuleLayout::setEventData(long eventId)
{
    // Tag colours and glyph are set for any status, before the status decides which lines are
    // stacked. A status not handled below leaves the card with only its picture, title and tags.
    setEventClockTagColors(eventId);

    std::string status;
    double starsNeeded = 0;
    double eventStars = 0;
    int entrants = 0;
    {
        // The needed values are copied out so that the event is held only within this block.
        // `setTimeLeft` reads it again for itself.
        const auto event = readModel<EventDataObject>(eventId);
        if (!event)
            return;
        if (hasPlacedElement("txt_entered")) {
            setText("txt_entered", localized("entered") + " " + HudTopLayout::getFontSymbol("tick"), Fit::Shrink);
            setChildVisible("txt_entered", event->isEntered != 0);
        }
        status = event->status;
        starsNeeded = event->starsNeededToWin;
        eventStars = event->eventStars;
        entrants = event->enteredUserCount;
    }

    const std::string stars = StringUtil::convert<double>(starsNeeded, 0);
    // Voting shows the same goal lines as an open event but leaves out the score line.
    if (status == "vote") {
        addGoalHeader(stars);
        addGoalText(stars);
        addEntrantsLine(entrants);
        setTimeLeft(eventId);
    } else if (status == "available" || status == "entered") {
        addGoalHeader(stars);
        addGoalText(stars);
        addEntrantsLine(entrants);
        addScoreLine(starsNeeded, entrants);
        setTimeLeft(eventId);
    } else if (status == "completed") {
        PlacableLayout* header = stackPart("story_header");
        header->setText("txt_title", localized("frenzy_feed_earned_goal", goldStar(), eventStars, starsNeeded),
                        Fit::Shrink);
        header->setChildVisible("btn", false);
        addSmallSpacer();
        addResult(eventStars, starsNeeded);
        addSmallSpacer();
        addEntrantsLine(entrants);
        // A completed event has no time left to show, so both time tags are hidden and
        // `setTimeLeft` is not called.
        if (PlacableLayout* picturePart = getChildLayout("feed_img")) {
            picturePart->setChildVisible("tag_1", false);
            picturePart->setChildVisible("tag_2", false);
        }
    }
}

void FrenzyStoryModuleLayout::addGoalHeader(const std::string& stars)
{
    PlacableLayout* header = stackPart("story_header");
    header->setText("txt_title", localized("frenzy_feed_available_goal", goldStar(), stars), Fit::Shrink);
    header->setChildVisible("btn", false);
}

void FrenzyStoryModuleLayout::addGoalText(const std::string& stars)
{
    // The text is set before the part is stacked, since `Fit::GrowHeight` can alter the height
    // that the part needs in the stack.
    PlacableLayout* text = createAndParseLayout("story_txt");
    text->setTextColor("txt", kGreyText);
    text->setText("txt", localized("frenzy_feed_available_meet", HudTopLayout::getFontSymbol("star_full"), stars),
                  Fit::GrowHeight);
    addChildLayout(text);
}

void FrenzyStoryModuleLayout::addEntrantsLine(int entrants)
{
    PlacableLayout* line = stackPart("feed_sub");
    line->setText("txt", localized("frenzy_feed_available_entered", entrants), Fit::Shrink);
}

// Tells whether the goal asks for more stars per entrant than `kHighestScoreNeeded`. No entrants
// counts as more needed, which also avoids dividing by zero. With 10 entrants, 60 stars give 6 and
// return true, while 45 give 4.5 and return false.
bool FrenzyStoryModuleLayout::isMoreNeeded(double starsNeeded, int entrants)
{
    if (entrants == 0)
        return true;
    const float ratio = static_cast<float>(starsNeeded) / static_cast<float>(entrants);
    return ratio > kHighestScoreNeeded;
}

void FrenzyStoryModuleLayout::addScoreLine(double starsNeeded, int entrants)
{
    PlacableLayout* line = createAndParseLayout("feed_sub");
    if (isMoreNeeded(starsNeeded, entrants)) {
        line->setTextColor("txt", kRedText);
        line->setLocalizedText("txt", "frenzy_feed_available_more_needed", Fit::Shrink);
    } else {
        // `entrants` cannot be 0 here, because `isMoreNeeded` returns true for 0 and takes the
        // other branch. Changing that answer would need a guard on this division.
        const float ratio = static_cast<float>(starsNeeded) / static_cast<float>(entrants);
        line->setTextColor("txt", kGreyText);
        line->setText("txt",
                      localized("frenzy_feed_available_score_needed", static_cast<double>(ratio),
                                HudTopLayout::getFontSymbol("star_full")),
                      Fit::Shrink);
    }
    addChildLayout(line);
}

// Compares as floats with some tolerance, so that a total that misses the goal only by rounding
// still counts as met.
bool FrenzyStoryModuleLayout::isGoalMet(double eventStars, double starsNeeded)
{
    const float earned = static_cast<float>(eventStars);
    const float needed = static_cast<float>(starsNeeded);
    if (std::fabs(earned - needed) <= 0.001f)
        return true;
    // Covers large totals, where neighbouring floats lie too far apart for the fixed tolerance.
    // Near 5000 a step is about 0.0005, so a total 3 steps short differs by about 0.0015 and fails
    // the test above, yet passes this one.
    if (std::signbit(earned) == std::signbit(needed) && floatStepsApart(earned, needed) <= 4)
        return true;
    return earned > needed;
}

// Uses the tolerant `isGoalMet` rather than a plain comparison, so the result line can say the
// goal was met although the raw total is a hair below it.
void FrenzyStoryModuleLayout::addResult(double eventStars, double starsNeeded)
{
    if (isGoalMet(eventStars, starsNeeded)) {
        addEarnedHeader();
        return;
    }
    PlacableLayout* line = stackPart("feed_sub");
    line->setLocalizedText("txt", "frenzy_feed_goal_not_met", Fit::Shrink);
}

// Tags and time

void FrenzyStoryModuleLayout::setEventClockTagColors(long eventId)
{
    PlacableLayout* picturePart = getChildLayout("feed_img");
    if (!picturePart)
        return;
    const auto event = readModel<EventDataObject>(eventId);
    if (!event)
        return;

    // The label is written again here as well as in `setupContent`, and its tag is hidden when
    // there is no label.
    const bool hasTag = StringUtil::isPresent(event->tagLabel);
    if (hasTag) {
        picturePart->setText("tag_alt.txt", event->tagLabel, Fit::Shrink);
        picturePart->setChildVisible("tag_alt", true);
    } else {
        picturePart->setChildVisible("tag_alt", false);
    }

    // Every status other than "available" and "vote" gets the tick, "entered" and "completed"
    // included.
    const char* glyph = event->status == "available" ? "time" : event->status == "vote" ? "thumbs_up" : "tick";
    picturePart->setGlyph("type.txt", glyph);

    const bool fashionFix = event->eventType == "fashion_fix";
    // Entry n - 1 decides whether type_n is shown. A daily event that is not a fashion fix shows
    // type_2, one that is neither shows type_3, and a daily fashion fix shows both type_1 and
    // type_2. The fourth is always hidden.
    const bool kinds[] = {fashionFix, event->isDaily, !event->isDaily && !fashionFix, false};
    for (int kind = 1; kind <= 4; ++kind) {
        const bool shown = kinds[kind - 1];
        picturePart->setChildVisible(StringUtil::format("type.type_%d", kind), shown);
        picturePart->setChildVisible(StringUtil::format("tag_alt.type_%d", kind), kind < 4 && shown && hasTag);
    }
}

void FrenzyStoryModuleLayout::setTimeLeft(long eventId)
{
    PlacableLayout* picturePart = getChildLayout("feed_img");
    if (!picturePart)
        return;
    const std::string text = getTimeLeftInfoText(eventId);
    // All four are switched on first, because the branches below only hide parts; an earlier call
    // may have left "tag" or "tag_2" hidden.
    for (const char* part : {"tag_2", "tag_1", "type", "tag"})
        picturePart->setChildVisible(part, true);
    // Exactly 8 characters still go to "tag_1"; 9 or more go to "tag_2".
    if (engine::utf8::length(text) > kShortTagLength) {
        picturePart->setText("tag_2.txt", text, Fit::Shrink);
    } else if (!text.empty()) {
        picturePart->setText("tag_1.txt", text, Fit::Shrink);
        picturePart->setChildVisible("tag_2", false);
    } else {
        picturePart->setChildVisible("tag", false);
    }
}

// Gives an empty text when the event is not cached or has no entry end date, and `setTimeLeft`
// then hides the tag.
std::string FrenzyStoryModuleLayout::getTimeLeftInfoText(long eventId) const
{
    const auto event = readModel<EventDataObject>(eventId);
    if (!event)
        return {};
    // Voting counts down to the end of the vote, any other status to the end of entries.
    const std::int64_t end = event->status == "vote" ? event->votingEndDate : event->entryEndDate;
    const std::int64_t seconds = end - ActionManager::singleton()->getLastServerTime();
    // This test applies during voting too, even though the countdown then runs to `votingEndDate`.
    if (event->entryEndDate == 0)
        return {};
    // An end already past counts as 0 seconds: an end of 4000 at server time 4100 gives -100,
    // which is raised to 0.
    return StringUtil::secondsToDHMFormatted(static_cast<std::int32_t>(std::max<std::int64_t>(seconds, 0)), true, true,
                                             false);
}

} // namespace velloquin
