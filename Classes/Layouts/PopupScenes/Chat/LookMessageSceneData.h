#pragma once

#include "Chat/ChatMessage.h"
#include "Layouts/Framework/SceneDataBase.h"

namespace velloquin {

/// The look that the chat's composer is to share.
class LookMessageSceneData : public SceneDataBase {
public:
    TapHandler closeCallback;
    /// Runs once the message has been sent.
    TapHandler sentCallback;
    ChatMessage message;
};

} // namespace velloquin
