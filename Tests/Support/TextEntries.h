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

/// Whether a text entry stands in sight below `within`, or the keyboard is up for one there.
bool showsTextEntry(const engine::Node& within);

} // namespace test
