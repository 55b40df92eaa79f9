#pragma once

#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

class PlacableButton;

/// The row at the end of the events feed whose button loads more events; the feed sets its label and handler.
class EventStoryBtnLayout : public PlacableLayout {
public:
    EventStoryBtnLayout() : PlacableLayout("story_btn") {}

    /// Parses every time, as the feed makes a new row for each page.
    void parseLayout() override;
    void onEnter() override;
    std::string getObjectType() const override { return "EventStoryBtnLayout"; }

    /// Null until the row enters the scene.
    PlacableButton* getButton() const { return button_; }

private:
    PlacableButton* button_ = nullptr;
};

} // namespace velloquin
