#pragma once

#include <array>
#include <string>

namespace desktop {

/// One of the platform's own alerts.
struct Alert {
    std::string title;
    std::string message;
    /// Positive, neutral and negative, which is also the number that answers with each. An empty one is not shown.
    std::array<std::string, 3> buttons;

    bool operator==(const Alert&) const = default;
};

} // namespace desktop
