#pragma once

// The plain rows between the cards of a feed or the modules of an article.

#include "UI/Layout/PlacableLayout.h"

#include <string>
#include <utility>

namespace velloquin {

class StorySpaceLayout : public PlacableLayout {
public:
    explicit StorySpaceLayout(std::string layout) : PlacableLayout(std::move(layout)) {}
};

/// Leaving the scene does not tear it down until its owner calls `setisExiting(true)`.
class StorySeperatorLayout : public PlacableLayout {
public:
    explicit StorySeperatorLayout(std::string layout) : PlacableLayout(std::move(layout)) { setisExiting(false); }
};

} // namespace velloquin
