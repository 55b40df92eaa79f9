#pragma once

#include "Layouts/Framework/PopupScene.h"

#include <cstdint>

namespace velloquin {

/// The clan's chat as a popup of its own, over whatever screen opened it.
// TODO: not built yet. No class answers "ChatPopup", so none is ever on the stack.
class ChatPopup : public PopupScene {
public:
    void addMessage(std::int64_t /*senderId*/, const char* /*senderName*/, const char* /*messageJson*/) {}
    void updateHeaderText() {}
};

} // namespace velloquin
