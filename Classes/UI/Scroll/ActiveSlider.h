#pragma once

namespace engine {
class Node;
}

namespace velloquin {

/// The base through which a slider says that it is being dragged. Lists and tab scenes leave that touch alone.
struct ActiveSlider {
    static inline engine::Node* currentActiveSlider = nullptr;
};

} // namespace velloquin
