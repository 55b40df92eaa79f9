#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <string>

namespace velloquin {

class EventDataObject;

/// One styling event as a block inside another screen's list, such as the article page's: a section chosen by the
/// event's status when the page is built, which shows the event as it was then. It makes no server call.
///
///     auto* page = engine::create<EventPage>(true);
///     page->init(eventId, "", 0, tagText);
///     list->addData(page);
class EventPage : public PlacableLayout {
public:
    enum class State : int { Nothing = 0, ComingSoon = 1, Open = 2, Voting = 3, Ended = 4 };

    explicit EventPage(bool campaign);

    std::string getObjectType() const override { return "EventPage"; }

    /// Builds the section; an event that is not cached leaves the page empty. The node's own init stays as it is.
    using PlacableLayout::init;
    void init(std::int64_t eventId, std::string linkUrl, std::int64_t signUpFlag, std::string tagText);
    void addInfo(const EventDataObject& event, bool campaign);
    void addHeader(const EventDataObject& event);
    /// Grows the page by a section, which is placed below those before it.
    void updateContentSize(PlacableLayout* section);

    std::int64_t getEventId() const { return eventId_; }
    const std::string& getLinkUrl() const { return linkUrl_; }
    std::int64_t getSignUpFlag() const { return signUpFlag_; }
    const std::string& getTagText() const { return tagText_; }
    State getState() const { return state_; }
    float getPageHeight() const { return pageHeight_; }

private:
    void addSection(PlacableLayout* section);

    bool campaign_;
    std::int64_t eventId_ = -1;
    std::string linkUrl_;
    std::int64_t signUpFlag_ = 0;
    std::string tagText_;
    State state_ = State::Nothing;
    float pageHeight_ = 0;
};

} // namespace velloquin
