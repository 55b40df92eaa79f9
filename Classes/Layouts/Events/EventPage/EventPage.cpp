/*
 * Builds a page from one cached event: init copies the model, turns its status into a state and
 * adds an info section or a header to match. addSection parses a section before measuring it,
 * places it at the height reached so far and then grows the page, so sections stack in the order
 * they are added. The EventBase helpers that fill a section's labels are defined here too, and
 * page() leads from a section back to the page holding it.
 */
#include "Layouts/Events/EventPage/EventPage.h"

#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Events/EventPage/CampaignEventInfo.h"
#include "Layouts/Events/EventPage/EventHeader.h"
#include "Layouts/Events/EventPage/EventInfo.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace velloquin {

namespace {

// Compared exactly, case included, so "Result" and "results" need an entry each.
constexpr std::array<std::string_view, 4> kEndedStatuses{"Result", "results_viewed", "completed", "results"};

} // namespace

EventPage::EventPage(bool campaign) : campaign_(campaign)
{
    // The page is as large as its sections, and has none yet.
    stretchToScreen = false;
    setContentSize({});
}

EventPage* EventBase::page() const
{
    // Null while addSection is still parsing the section, which becomes a child only afterwards.
    return dynamic_cast<EventPage*>(getParent());
}

void EventBase::setLabelText(const std::string& path, const std::string& text)
{
    if (hasPlacedElement(path))
        setText(path, text, Fit::Shrink);
}

void EventBase::showTerms()
{
    setLabelText("txt_title", event_.moduleHeaderTitle);
    setLabelText("txt_description", event_.moduleExpansionTitle);
    setLabelText("txt_restrictions", event_.moduleExpansionText);
    setLabelText("txt_ticket_num", StringUtil::FormatWithCommas<long>(event_.ticketCost));
    setLabelText("txt_cash_num", StringUtil::FormatWithCommas<long>(event_.getPrizeCash()));
    setLabelText("txt_season_title", event_.collection);
}

/// The page is made with engine::create, which already hands it to the release pool.
void EventPage::init(std::int64_t eventId, std::string linkUrl, std::int64_t signUpFlag, std::string tagText)
{
    eventId_ = eventId;
    linkUrl_ = std::move(linkUrl);
    signUpFlag_ = signUpFlag;
    tagText_ = std::move(tagText);

    const auto event = copyModel<EventDataObject>(eventId);
    // Without a model, or with a status matched below by neither branch, the state stays Nothing
    // and the page keeps its empty size.
    if (!event)
        return;
    const std::string& status = event->status;
    if (status == "available" || status == "vote" || status == "coming_soon") {
        state_ = status == "available" ? State::Open : status == "vote" ? State::Voting : State::ComingSoon;
        addInfo(*event, campaign_);
    } else if (std::ranges::find(kEndedStatuses, status) != kEndedStatuses.end()) {
        state_ = State::Ended;
        addHeader(*event);
    }
}

void EventPage::addInfo(const EventDataObject& event, bool campaign)
{
    if (campaign)
        addSection(engine::create<CampaignEventInfo>(event));
    else
        addSection(engine::create<EventInfo>(event));
}

void EventPage::addHeader(const EventDataObject& event)
{
    addSection(engine::create<EventHeader>(event));
}

void EventPage::addSection(PlacableLayout* section)
{
    if (!section)
        return;
    section->parseLayout();
    section->setPositionY(pageHeight_);
    updateContentSize(section);
    addChild(section);
}

void EventPage::updateContentSize(PlacableLayout* section)
{
    const engine::Size page = getContentSize();
    const engine::Size added = section->getContentSize();
    pageHeight_ += added.height;
    // Widths take the maximum and heights add up: 300x200 followed by 320x100 gives 320x300.
    setContentSize({std::max(page.width, added.width), page.height + added.height});
}

} // namespace velloquin
