#pragma once

#include "Chat/ChatMessage.h"
#include "Layouts/Framework/SceneDataBase.h"

namespace velloquin {

/// What "ChatMessagePopup" is opened with: a prepared message, to which the player adds a few words.
class ChatMessageSceneData : public SceneDataBase {
public:
    /// The popup was closed without sending.
    TapHandler closeCallback;
    TapHandler sentCallback;
    ChatMessage message;
};

} // namespace velloquin
