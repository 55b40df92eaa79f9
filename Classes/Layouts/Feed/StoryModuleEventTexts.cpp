// An event card's status lines, clock tags and prize texts. They are written once, when the card is filled: the
// card's clock does not run.

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Garments/GarmentPackDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Feed/StoryModuleLayout.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Network/ActionManager.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Preferences.h"
#include "UI/UIHost.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cstdlib>

namespace velloquin {

namespace {

/// A clock text of more bytes than this goes into the wide tag.
constexpr std::size_t kShortClockBytes = 8;

/// The time of the latest reply, on the server's clock.
std::int64_t lastReplyTime()
{
    return ActionManager::singleton()->getLastServerTime();
}

std::string glyph(std::string_view name)
{
    return HudTopLayout::getFontSymbol(name);
}

// Pins the value to the 32-bit range before narrowing it: 3,000,000,000 seconds become
// 2,147,483,647 instead of wrapping to a negative number.
std::int32_t clampedSeconds(std::int64_t seconds)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, INT32_MIN, INT32_MAX));
}

std::string duration(std::int64_t seconds, bool expandOneDay)
{
    return StringUtil::secondsToDHMFormatted(clampedSeconds(seconds), true, expandOneDay, false);
}

/// The end that an event's clock counts to: its voting end while in voting, else its entry end.
std::int64_t clockEnd(const EventDataObject& event)
{
    return event.status == "vote" ? event.votingEndDate : event.entryEndDate;
}

bool isFashionFix(const EventDataObject& event)
{
    return event.eventQue == "fashion_fix";
}

/// The catalogue price of a "garment" prize value, which holds a garment id.
std::int64_t garmentPrice(const std::string& value)
{
    // Text that isn't a number reads as 0, and a garment that the catalogue doesn't know is worth
    // 0, so one bad prize leaves the rest of the sum intact.
    const auto garmentId = static_cast<std::int32_t>(std::atol(value.c_str()));
    const auto garments = readGarments(garmentId);
    return garments ? garments->getPrice(garmentId) : 0;
}

/// The worth of the score prizes: the "diamonds" entries of a fashion fix, else the prices of the garments.
std::int64_t scorePrizeWorth(const EventDataObject& event, std::int64_t* diamonds)
{
    // The diamonds parameter may be null and is added to, not set, so the caller must start it at
    // a number. For "diamonds" values of 100 and 50 a fashion fix returns 150 and also adds 150 to
    // diamonds; another event adds the same 150 but returns garment prices alone.
    std::int64_t worth = 0;
    for (const auto& [rating, kinds] : event.scorePrizes) {
        for (const auto& [kind, values] : kinds) {
            for (const std::string& value : values) {
                if (kind == "diamonds") {
                    if (diamonds)
                        *diamonds += std::atol(value.c_str());
                    if (isFashionFix(event))
                        worth += std::atol(value.c_str());
                } else if (kind == "garment" && !isFashionFix(event)) {
                    worth += garmentPrice(value);
                }
            }
        }
    }
    return worth;
}

std::int64_t entryPrize(const EventDataObject& event, const std::string& kind)
{
    const auto found = event.entryPrizes.find(kind);
    return found == event.entryPrizes.end() ? 0 : std::atol(found->second.c_str());
}

} // namespace

void StoryModuleLayout::setEventData(std::int64_t eventId)
{
    // Both calls look the event up themselves and cope with a missing one. garmentPackText_ must
    // be set before the "available" branch, which appends it to the prize line.
    setEventClockTagColors(eventId);
    garmentPackText_ = getGarmentPackText(eventId);

    std::optional<EventDataObject> event;
    // The event is copied, so this method works on one state throughout, while the text helpers it
    // calls read the model again by id.
    if (const auto cached = readModel<EventDataObject>(eventId))
        event = *cached;
    if (!event)
        return;

    if (hasPlacedElement("txt_entered")) {
        setText("txt_entered", localized("entered") + " " + glyph("tick"), Fit::Shrink);
        setChildVisible("txt_entered", event->isEntered != 0);
    }

    PlacableLayout* picture = childLayout("feed_img");
    const auto hideInPicture = [picture](std::initializer_list<const char*> widgets) {
        if (!picture)
            return;
        for (const char* widget : widgets)
            picture->setChildVisible(widget, false);
    };

    const std::string& status = event->status;
    // Sections appear in the order in which they are stacked, so the order of calls in a branch is
    // the order of lines on the card. A status that matches no branch adds no line.
    if (status == "vote" || status == "entered") {
        addRunwayRallyLine(event->isFrenzy);
        stackLabelSection("feed_sub_dark", getEnteredTimeLeftInfoText(eventId), Fit::Shrink,
                          TextFlags::CenterVertically);
        addBigSpacer();
        setTimeLeft(eventId);
    } else if (status == "available") {
        addRunwayRallyLine(event->isFrenzy);
        // garmentPackText_ brings its own leading space or is empty, so no separator goes in front
        // of it.
        stackLabelSection("feed_sub_dark",
                          localized("total_prize_value") + " " + getPrizeDiamondValueInfoTxt(eventId) +
                              garmentPackText_,
                          Fit::Shrink);
        addSmallSpacer();
        stackLabelSection("feed_info", event->moduleExpansionText, Fit::GrowHeight);
        setTimeLeft(eventId);
        // The key joins event and user, so the mark is kept per user on a shared device: event 12
        // and user 34 give "12___34". Code that sets the preference must build the same string.
        const std::string startedKey =
            std::to_string(eventId) + "___" + std::to_string(UIHost::current().cachedUserId());
        if (getPrefsBool(startedKey)) {
            addSmallSpacer();
            stackLabelSection("feed_sub_alert", localized("style_alert_look_started"), Fit::Shrink);
        }
        addBigSpacer();
    } else if (status == "completed") {
        addRunwayRallyLine(event->isFrenzy);
        stackLabelSection("feed_sub_dark", getEnteredTimeLeftInfoText(eventId), Fit::Shrink);
        addBigSpacer();
        // No clock is set for a completed event, so both clock tags are hidden along with the tap
        // hint.
        hideInPicture({"tap", "tag_1", "tag_2"});
    } else if (status == "coming_soon") {
        stackLabelSection("feed_sub_dark", getComingSoonInfoText(eventId), Fit::Shrink, TextFlags::CenterVertically);
        hideInPicture({"tap", "tag"});
    } else if (status == "hidden") {
        hideInPicture({"tag_1", "tag_2", "tag"});
    }
}

void StoryModuleLayout::addRunwayRallyLine(bool isFrenzy)
{
    if (!isFeatureOn(Feature::FrenzyGame) || !isFrenzy)
        return;
    stackLabelSection("feed_info",
                      glyph("people") + " " +
                          StringUtil::addTagToText(StringUtil::kTagGold, localized("runway_rally_event")),
                      Fit::Shrink);
}

void StoryModuleLayout::setTimeLeft(std::int64_t eventId)
{
    PlacableLayout* picture = childLayout("feed_img");
    if (!picture)
        return;
    const std::string text = getTimeLeftInfoText(eventId);
    // All four are shown first, which undoes what an earlier fill may have hidden; the code below
    // then hides what the text doesn't need.
    for (const char* widget : {"tag_2", "tag_1", "type", "tag"})
        picture->setChildVisible(widget, true);
    // The length is counted in bytes: a text of 8 goes into "tag_1", one of 9 into "tag_2". In
    // UTF-8 a letter outside ASCII takes two bytes or more, so a translated clock can need the
    // wide tag although it looks short.
    if (text.size() <= kShortClockBytes) {
        if (text.empty()) {
            // An empty text means that there is no event or no entry end, hence no time to show.
            picture->setChildVisible("tag", false);
        } else {
            picture->setText("tag_1.txt", text, Fit::Shrink, TextFlags::CenterVertically);
            picture->setChildVisible("tag_2", false);
        }
    } else {
        picture->setText("tag_2.txt", text, Fit::Shrink, TextFlags::CenterVertically);
    }
}

void StoryModuleLayout::setEventClockTagColors(std::int64_t eventId)
{
    PlacableLayout* picture = childLayout("feed_img");
    const auto event = readModel<EventDataObject>(eventId);
    if (!picture || !event)
        return;
    const bool daily = dailyEvent || event->isDaily;
    const bool hasTag = StringUtil::isPresent(event->tagLabel);
    if (hasTag)
        picture->setText("tag_alt.txt", event->tagLabel, Fit::Shrink);
    picture->setChildVisible("tag_alt", hasTag);

    picture->setText("type.txt", event->status == "available" ? glyph("time")
                                 : event->status == "vote"    ? glyph("thumbs_up")
                                                              : glyph("tick"));
    // The variants are numbered from 1: fashion fix, daily, neither. A daily fashion fix shows
    // type_1 and type_2 together; type_3 shows just when the other two don't, so at least one is
    // chosen.
    const bool variants[] = {isFashionFix(*event), daily, !isFashionFix(*event) && !daily};
    for (int number = 1; number <= 3; ++number) {
        const bool shown = variants[number - 1];
        picture->setChildVisible("type.type_" + std::to_string(number), shown);
        picture->setChildVisible("tag_alt.type_" + std::to_string(number), shown && hasTag);
    }
    picture->setChildVisible("type.type_4", false);
    picture->setChildVisible("tag_alt.type_4", false);
}

std::string StoryModuleLayout::getGarmentPackText(std::int64_t eventId) const
{
    const auto event = readModel<EventDataObject>(eventId);
    if (!event || event->garmentPackId <= 0)
        return {};
    // A pack whose model is missing still counts as one that can be bought.
    const auto pack = readModel<GarmentPackDataObject>(event->garmentPackId);
    // A pack bought 3 times with a limit of 3 is used up and gets no text; a limit of 0 counts as
    // used up from the start.
    if (pack && pack->purchaseNum >= pack->purchaseLimit)
        return {};
    return " " + localized("garment_pack_event_feed", glyph("gift"));
}

std::string StoryModuleLayout::getEnteredTimeLeftInfoText(std::int64_t eventId)
{
    const auto event = readModel<EventDataObject>(eventId);
    if (!event)
        return {};
    const bool entered = event->isEntered != 0;
    const std::string base = localized(entered ? "entered" : "not_entered");
    // The time to the results is added for a user who has entered, while it is still ahead. With
    // voting ending at 5,000 and a last reply at 1,400, the text shows 3,600 seconds; at 0 or less
    // the base word stands alone.
    const std::int64_t left = event->votingEndDate - lastReplyTime();
    if (left > 0 && entered)
        return StringUtil::format("%s %s %s %s", base, glyph("time"), localized("results_in"), duration(left, false));
    return base;
}

std::string StoryModuleLayout::getComingSoonInfoText(std::int64_t eventId)
{
    const auto event = readModel<EventDataObject>(eventId);
    if (!event)
        return {};
    return StringUtil::format("%s %s", localized("localization_available_in"),
                              duration(event->comingSoonDate - lastReplyTime(), false));
}

std::string StoryModuleLayout::getTimeLeftInfoText(std::int64_t eventId)
{
    const auto event = readModel<EventDataObject>(eventId);
    // An entry end of 0 means that the event has no clock, even while it is in voting.
    // setTimeLeft() hides the tag on this empty text.
    if (!event || event->entryEndDate == 0)
        return {};
    // An end already past is held at 0: an end of 1,000 against a reply at 1,060 gives 0, not -60.
    return duration(std::max<std::int64_t>(clockEnd(*event) - lastReplyTime(), 0), true);
}

std::string StoryModuleLayout::getPrizeDiamondValueInfoTxt(std::int64_t eventId)
{
    const auto event = readModel<EventDataObject>(eventId);
    if (!event)
        return {};
    std::int64_t diamonds = 0;
    // With score diamonds 300, entry diamonds 50, cash 1,000 and garments 700, an ordinary event
    // totals 2,050. A fashion fix with the same diamonds and cash totals 1,350, since the worth
    // returned here is the same 300 again.
    const std::int64_t garmentsValue = scorePrizeWorth(*event, &diamonds);
    diamonds += entryPrize(*event, "diamonds");
    const std::int64_t cash = entryPrize(*event, "cash");
    if (garmentsValue == 0 && cash == 0 && diamonds == 0)
        return {};
    // A fashion fix's garments are its diamonds, which are counted once.
    const std::int64_t total = cash + diamonds + (isFashionFix(*event) ? 0 : garmentsValue);
    return StringUtil::format("%s", StringUtil::FormatWithCommas(total));
}

std::string StoryModuleLayout::getPrizeCashValueTimeLeftInfoText(std::int64_t eventId)
{
    const auto event = readModel<EventDataObject>(eventId);
    if (!event)
        return {};
    const bool fix = isFashionFix(*event);
    const std::string cash = StringUtil::FormatWithCommas(event->getPrizeCash());
    const std::string value = StringUtil::FormatWithCommas(scorePrizeWorth(*event, nullptr));
    const std::string prefix = localized(fix ? "in_prizes_fix" : "in_prizes");

    if (event->entryEndDate != 0) {
        const std::string left = duration(std::max<std::int64_t>(clockEnd(*event) - lastReplyTime(), 0), false);
        // Each %s takes one argument in turn: six for a fashion fix, which leaves out the prizes'
        // worth, and nine for other events. A new part changes both the pattern and the list.
        if (fix)
            return StringUtil::format("%s %s %s %s %s %s", glyph("cash"), cash, localized("cash"), glyph("time"), left,
                                      localized("left"));
        return StringUtil::format("%s %s %s %s %s %s %s %s %s", glyph("diamond"), value, prefix, glyph("cash"), cash,
                                  localized("cash"), glyph("time"), left, localized("left"));
    }
    if (fix)
        return StringUtil::format("%s %s %s %s", prefix, glyph("cash"), cash, localized("cash"));
    return StringUtil::format("%s %s %s %s %s %s", glyph("diamond"), value, prefix, glyph("cash"), cash,
                              localized("cash"));
}

} // namespace velloquin
