#pragma once

#include <string_view>

namespace engine {
class Node;
}

namespace velloquin {

/// Keeps a node alive until the start of the next frame, so that a touch handler may remove the very widget that is
/// calling it. The one-shot function that lets go is named `prefix` followed by `number`.
void keepUntilNextFrame(engine::Node* node, std::string_view prefix, int number);

} // namespace velloquin
