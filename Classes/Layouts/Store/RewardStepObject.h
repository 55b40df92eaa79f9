#pragma once

#include <string>

namespace velloquin {

/// One step of the diamond rewards program, as the partners' deals describe it.
struct RewardStepObject {
    std::string title;
    std::string description;
    std::string imageUrl;
    /// The layout file of the step's section.
    std::string layout;
    std::string linkUrl;
};

} // namespace velloquin
