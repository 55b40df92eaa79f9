#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <utility>
#include <vector>

namespace velloquin {

class PushedSceneBase;

/// A titled slider of labelled stops.
// TODO: not built yet: the leaderboards' side of it (collapsing, the friends and clan filters, asking for the
// location).
class LocationSelectorLayout : public PlacableLayout {
public:
    /// A key, and the text that the title shows.
    using Stop = std::pair<std::string, std::string>;

    explicit LocationSelectorLayout(PushedSceneBase* owner);

    void setTitleText(const std::string& text) { setText("txt_title", text, Fit::Shrink); }
    void addLocation(Stop stop) { stops_.push_back(std::move(stop)); }
    /// Once, after the stops have been added.
    void showSlider();

    std::string getObjectType() const override { return "LocationSelectorLayout"; }

    /// Takes the index of the stop that the thumb was left on.
    FastDelegate1<int> snapEndedCallback;

private:
    void sliderSnapUpdateCallback(int index);
    void sliderSnapEndedCallback();

    PushedSceneBase* owner_;
    std::vector<Stop> stops_;
    int currentIndex_ = 0;
};

} // namespace velloquin
