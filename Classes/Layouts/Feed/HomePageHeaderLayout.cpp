/*
 * Shows a story's title with either its attribution or, if the story names a known event, a status
 * line with the time to the event's next date. The title block works from its own copy of the
 * story, while the event is read from the cache on entry. The times are worked out once at that
 * point and do not count down.
 */
#include "Layouts/Feed/HomePageHeaderLayout.h"

#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Network/ActionManager.h"
#include "Platform/LocalizationManager.h"
#include "Utilities/StringUtil.h"

#include <cstdlib>
#include <utility>

namespace velloquin {

namespace {

constexpr const char* kFirstLine = "status_1.txt_status_title";
constexpr const char* kSecondLine = "status_2.txt_status_title";

/// The time from now on the server's clock until `date`.
std::string durationUntil(std::int64_t date)
{
    // For a date of 10000 and a server time of 6400 this is 3600, one hour. The difference must
    // fit 32 bits, about 68 years, and is negative for a date gone by.
    const auto seconds = static_cast<std::int32_t>(date - ActionManager::singleton()->getServerTime());
    return StringUtil::secondsToDHMFormatted(seconds, false, false, false);
}

} // namespace

HomePageHeaderLayout::HomePageHeaderLayout(StoryDataObject story)
    : PlacableLayout("story_header"), story(std::move(story))
{}

void HomePageHeaderLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    setText("txt_title", story.primaryHeader, Fit::Shrink);
    setText("txt_subtitle", story.primaryAttribution, Fit::Shrink);
    // A missing attribution can arrive as the text "null", which would otherwise be shown as it
    // is.
    setChildVisible("txt_subtitle", story.primaryAttribution != "null");

    // The event's id is held as text; empty or non-numeric text becomes 0, and the cache is asked
    // for that id.
    const auto event = copyModel<EventDataObject>(std::atol(story.eventData.c_str()));
    if (!event) {
        setChildVisible(kFirstLine, false);
        setChildVisible(kSecondLine, false);
        return;
    }
    // The status takes the place of the attribution.
    setChildVisible("txt_subtitle", false);
    showEventStatus(*event);
}

// Chooses the line and the date by status: the entry end for "available", the voting end for
// "vote" and the entry start for "coming_soon".
void HomePageHeaderLayout::showEventStatus(const EventDataObject& event)
{
    const auto showLine = [this](const char* path, const std::string& text) {
        setText(path, text, Fit::Shrink);
        setChildVisible(path, true);
    };
    setChildVisible(kFirstLine, false);
    if (event.status == "available") {
        setChildVisible(kSecondLine, false);
        // An end date of 0 means that there is none to count to, so both lines stay hidden.
        if (event.entryEndDate != 0)
            showLine(kFirstLine, localized("localization_results_for") + ": " + durationUntil(event.entryEndDate));
    } else if (event.status == "vote") {
        showLine(kSecondLine, localized("event_results_in", durationUntil(event.votingEndDate)));
    } else if (event.status == "coming_soon") {
        showLine(kSecondLine, localized("localization_results_in") + ": " + durationUntil(event.entryStartDate));
    } else if (event.status == "completed") {
        // A completed event shows the label without a time, and an instant one shows nothing.
        if (event.eventType != "instant")
            showLine(kSecondLine, localized("localization_results_in"));
        else
            setChildVisible(kSecondLine, false);
    } else {
        // Any other status leaves the second line as the layout has it.
    }
}

} // namespace velloquin
