#pragma once

#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

/// The header under the rally page while the player's rally runs: the events goal and the star goal, each with its
/// reward in pieces and its meter. It shows the rally as it stood when it was parsed; the tab builds a new one.
class RunwayProgressLayout : public PlacableLayout {
public:
    RunwayProgressLayout();

    void onEnter() override;
    void parseLayout() override;

private:
    void fillFromRally();
};

} // namespace velloquin
