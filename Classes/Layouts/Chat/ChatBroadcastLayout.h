#pragma once

#include "Layouts/Chat/ChatTextRow.h"

namespace velloquin {

/// A notice of the game to the whole clan, such as a new member. It looks and behaves as a row of words.
class ChatBroadcastLayout : public ChatTextRow<ChatBroadcastLayout> {
public:
    using ChatTextRow::ChatTextRow;

    std::string getObjectType() const override { return "ChatBroadcastLayout"; }
};

} // namespace velloquin
