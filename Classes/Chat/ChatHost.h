#pragma once

#include "Utilities/Installable.h"

namespace velloquin {

struct MessageData;

/// What the chat client needs of the screens above it: the top bar's chat button and badge, the bottom bar's clan
/// badge, the screens that show the room live, and the dialog of a login elsewhere. The shell installs it; the
/// defaults describe a game with no bars and no chat screen. Main thread only.
class ChatHost : public Installable<ChatHost> {
public:
    /// The screens that show the room's messages as they come: the chat's own popup, the clan popup with its chat
    /// tab, and the clan scene with its own.
    enum class Screen { Chat, Clan, ClanHome };

    /// A popup of that class is on the stack, or the clan scene is the current scene.
    virtual bool isShowing(Screen /*screen*/) const { return false; }
    /// The screen's own mark that it shows its chat now; the chat popup always does.
    virtual bool isAlive(Screen /*screen*/) const { return false; }
    /// Hands a live message to the screen's `addMessage`.
    virtual void deliver(Screen /*screen*/, const MessageData& /*message*/) {}
    /// The chat popup's and the clan popup's headers, and the clan scene's chat tab, with the members online.
    virtual void updateHeaders() {}
    /// The clan scene's chat tab, when that scene is current.
    virtual void updateClanSceneChatTab() {}

    virtual void enableChatButton(bool /*enable*/) {}
    /// The top bar's chat badge.
    virtual void showChatBadge(bool /*show*/, int /*count*/) {}
    /// The number on the bottom bar's clan button; 0 hides it.
    virtual void setClanAlert(int /*count*/) {}

    /// The dialog that tells of a login of the same player elsewhere; its button calls
    /// `ChatClient::closeConflictNotificationPopup`.
    virtual void showLoginConflict() {}
    /// Pops the top popup, at the next chance rather than at once.
    virtual void popTopPopup() {}
};

} // namespace velloquin
