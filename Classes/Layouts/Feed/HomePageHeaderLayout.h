#pragma once

#include "Data/Models/Feed/StoryDataObject.h"
#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

class EventDataObject;

/// A story's title block, with a status line for the event that the story is about.
class HomePageHeaderLayout : public PlacableLayout {
public:
    explicit HomePageHeaderLayout(StoryDataObject story);

    void onEnter() override;
    std::string getObjectType() const override { return "HomePageHeaderLayout"; }

private:
    void showEventStatus(const EventDataObject& event);

    StoryDataObject story;
};

} // namespace velloquin
