#pragma once

namespace engine {
class Node;
}

namespace velloquin {
class TextEditBox;
}

namespace test {

/// The first text entry on screen, below `within` when one is given; null when there is none.
velloquin::TextEditBox* runningTextBox(const engine::Node* within = nullptr);

} // namespace test
