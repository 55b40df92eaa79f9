/*
 * Fills in the section when it enters the scene. Most of it comes from the section's own copy of
 * the event, while setupStatus takes the event's type and social mark from the cache and the state
 * from the page. Elements that depend on missing data are hidden or left as the layout has them.
 * The texts are set once on entering, so the time left does not count down here.
 */
#include "Layouts/Events/EventPage/CampaignEventInfo.h"

#include "Data/Models/ModelsCache.h"
#include "Layouts/Events/EventPage/EventPage.h"
#include "Network/ActionManager.h"
#include "Platform/LocalizationManager.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/RatingLayout.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

namespace {

constexpr float kStarsScale = 0.58f;

} // namespace

void CampaignEventInfo::onEnter()
{
    // Comes first, since setupInfo looks up the layout's elements by name.
    parseIfEmpty();
    EventBase::onEnter();
    setupInfo();
}

void CampaignEventInfo::setupInfo()
{
    if (auto* picture = findOptional<DynamicButton>("feature.img")) {
        picture->setURLAndVersion(event_.imgUrl, event_.version);
        picture->setOldSize(picture->getContentSize(), true);
        picture->startDownload();
    }
    showTerms();
    setLabelText("txt_ticket_title", localized("tickets_to_enter"));
    setLabelText("score.txt_points_num", StringUtil::convert(event_.stars));

    setupStatus();
    setChildVisible("txt_season_title", !event_.collection.empty());
    setLabelText("txt_season_year", StringUtil::format("%d", event_.year));
    setChildVisible("txt_season_year", event_.year != 0);
    // Only the open state hides the alert; in any other state, or without a page, it stays as the
    // layout has it.
    const EventPage* owner = page();
    if (owner && owner->getState() == EventPage::State::Open)
        setChildVisible("feature.alert", false);
    setStarRating(event_.stars);
}

void CampaignEventInfo::setupStatus()
{
    const EventPage* owner = page();
    if (!hasPlacedElement("txt_status"))
        return;
    // The page's id takes precedence over the section's own. If the event is not cached, the
    // social tag and the status stay untouched.
    const auto cached = copyModel<EventDataObject>(owner ? owner->getEventId() : event_.id);
    if (!cached)
        return;
    if (cached->social != 2)
        setChildVisible("tag_social", false);
    if (cached->eventType == "instant") {
        setChildVisible("txt_status", false);
        return;
    }
    // Without a page the state is Nothing, which leaves the status text alone.
    const EventPage::State state = owner ? owner->getState() : EventPage::State::Nothing;
    if (state == EventPage::State::Open) {
        setLabelText("txt_status", localized("localization_available_now"));
    } else if (state == EventPage::State::Voting) {
        // Seconds until voting ends, by the server's clock. With an end at 1000 and a time of 940,
        // 60 seconds are shown; from 1000 on, the text says that results are due.
        const std::int64_t left = event_.votingEndDate - ActionManager::singleton()->getLastServerTime();
        setLabelText("txt_status", left < 1 ? localized("localization_results_in")
                                            : localized("localization_vote_ends") + " " +
                                                  StringUtil::secondsToDHMFormatted(static_cast<std::int32_t>(left),
                                                                                    false, false, false));
    }
}

void CampaignEventInfo::setStarRating(float rating)
{
    Node* holder = findOptional("rating");
    if (!holder)
        return;
    RatingLayout::addStill(*holder, rating, kStarsScale);
}

} // namespace velloquin
