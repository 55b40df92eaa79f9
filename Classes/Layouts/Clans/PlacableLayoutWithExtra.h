#pragma once

#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

/// A row of an option list that knows which option it stands for: its kind, and its place in that kind's list.
class PlacableLayoutWithExtra : public PlacableLayout {
public:
    enum Kind : int { kNone = 0, kLanguage = 1, kRegion = 2, kStatus = 3 };

    using PlacableLayout::PlacableLayout;

    int index = 0;
    int kind = kNone;
};

} // namespace velloquin
