#pragma once

#include "Engine/Scene/Node.h"

namespace velloquin {

/// Invites the player's Facebook friends to the game, so that they can lend garments: a confirmation, then the
/// invite dialog, after a Facebook login with the linked account, or the account popup to link one first. A sent
/// request is confirmed with a notice.
///
/// Its hosts keep one for their whole life and only call `startAddFriend()`. The platform's Facebook slots are
/// process-wide: the last flow to start owns them, and an invitation that goes clears those still bound to it.
class FacebookAddFriendClass : public engine::Node {
public:
    ~FacebookAddFriendClass() override;

    void startAddFriend();

private:
    void okConfirmed(engine::Node* button);
    void cancelConfirmed(engine::Node* button);
    void showFBInvite();
    void facebookLoggedIn();
    /// May be reported on any thread.
    void facebookRequestSent();
    void facebookRequestSentSuccess();
};

} // namespace velloquin
