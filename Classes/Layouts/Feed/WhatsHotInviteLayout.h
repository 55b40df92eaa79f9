#pragma once

#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

/// The card at the end of a list of friends that invites more of them: a confirmation, then the platform's invite
/// dialog, a Facebook login first, or the account popup for a player who has not linked Facebook.
class WhatsHotInviteLayout : public PlacableLayout {
public:
    WhatsHotInviteLayout() : PlacableLayout("hot_list_item_add") {}
    ~WhatsHotInviteLayout() override;

    std::string getObjectType() const override { return "WhatsHotInviteLayout"; }
    void onEnter() override;

    void btnPressed(engine::Node* sender);
    void okConfirmed(engine::Node* sender);
    void cancelConfirmed(engine::Node* sender);
    void showFBInvite();
    void facebookLoggedIn();
    void facebookRequestSent();
};

} // namespace velloquin
