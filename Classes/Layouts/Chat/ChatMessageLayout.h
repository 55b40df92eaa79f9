#pragma once

#include "Layouts/Chat/ChatTextRow.h"

namespace velloquin {

/// A message of a clan mate or of the player, and the row of words above a shared picture, look or advice request.
class ChatMessageLayout : public ChatTextRow<ChatMessageLayout> {
public:
    using ChatTextRow::ChatTextRow;

    std::string getObjectType() const override { return "ChatMessageLayout"; }
};

} // namespace velloquin
