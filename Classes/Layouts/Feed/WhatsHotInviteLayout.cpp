/*
 * Shows an invite card and leads its tap through a confirmation dialog and the system's invite
 * options to a Facebook invite. Each step registers the callback that starts the next one, so
 * control returns to the card from dialogs and from Facebook at later times. A player who is not
 * logged in is sent to log in when an account is linked, and to the account popup otherwise. The
 * Facebook callbacks hold a plain pointer to the card, which is why its destructor has to clear
 * them.
 */
#include "Layouts/Feed/WhatsHotInviteLayout.h"

#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDetailsDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/AccountInfoPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/AbsentFeatures.h"
#include "Platform/Services/Facebook.h"
#include "Platform/Services/NativeAlerts.h"
#include "UI/Layout/Placer.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

namespace {

/// Where the invite options point from on systems before 8.0.
constexpr engine::Vec2 kFixedInviteAnchor{450, 420};

// Gives 0 when the field cannot be read, which the invite flow treats the same as having no linked
// account.
std::int64_t linkedFacebookId()
{
    return readField(HudTopLayout::getCachedUserID(), &UserDetailsDataObject::facebookId, std::int64_t{0});
}

} // namespace

WhatsHotInviteLayout::~WhatsHotInviteLayout()
{
    // Without this, a login or invite that finishes after the card is gone would call into a
    // destroyed object.
    clearFacebookDelegatesOf(this);
}

void WhatsHotInviteLayout::onEnter()
{
    // The widgets must exist before the tap is bound to "btn" below. A card that enters again
    // keeps the content it already has.
    parseIfEmpty();
    PlacableLayout::onEnter();
    onTap("btn", &WhatsHotInviteLayout::btnPressed);
}

void WhatsHotInviteLayout::btnPressed(engine::Node*)
{
    Confirmation confirmation;
    // Without game data the dialog still opens, but with its texts left empty.
    if (readModel<GameDataObject>()) {
        confirmation.title = localized("localization_free_cash");
        confirmation.body = localized("get_more_cash_popup");
        confirmation.yesLabel = localized("invite");
        confirmation.noLabel = localized("localization_close");
    }
    // The hub rebuilds its strips, and this card with them, on a reload that may come while the dialog is up: the
    // dialog keeps the card alive for as long as its buttons can call it.
    const engine::Ref<WhatsHotInviteLayout> self = this;
    confirmation.yesHandler = [self](engine::Node* button) { self->okConfirmed(button); };
    confirmation.noHandler = [self](engine::Node* button) { self->cancelConfirmed(button); };
    showConfirmation(std::move(confirmation), {.removePrevious = false, .hidePrevious = true});
}

void WhatsHotInviteLayout::cancelConfirmed(engine::Node*)
{
    sceneStack().popPopup();
}

void WhatsHotInviteLayout::okConfirmed(engine::Node* node)
{
    engine::Vec2 anchor = kFixedInviteAnchor;
    if (node && isSystemVersionGreaterThanOrEqualTo("8.0")) {
        const engine::Rect box = node->getWorldBoundingBox();
        // The node's y grows upwards while the anchor's is measured from the top of the window.
        // With a box at x 100, width 60 and top edge 200 in a window 768 high, the anchor is (130,
        // 568): the middle of the button's top edge.
        anchor = {box.origin.x + box.size.width / 2, Placer::winHeight - box.maxY()};
    }
    // Must be registered before the options appear, since choosing Facebook there comes back
    // through it. The confirmation dialog stays open until that step.
    setFBCustomDelegate({this, &WhatsHotInviteLayout::showFBInvite});
    showInviteOptions(anchor.x, anchor.y);
}

void WhatsHotInviteLayout::showFBInvite()
{
    if (readModel<GameDataObject>())
        setFacebookString(localized("facebook_invite_text"));
    setRequestSentCallback({this, &WhatsHotInviteLayout::facebookRequestSent});
    if (isLoggedIntoFacebook()) {
        openFacebookInviteDialog(localized("default_viral_facebook_post_text"),
                                 localized("facebook_url_to_share_borrow"));
        sceneStack().popPopup();
    } else if (linkedFacebookId() != 0) {
        // Registered before the login starts, so its result finds the handler. The invite dialog
        // then opens from there, not from here.
        setFBLoginCallback({this, &WhatsHotInviteLayout::facebookLoggedIn});
        loginToFacebook();
        sceneStack().popPopup();
    } else {
        sceneStack().pushPopup("AccountInfoPopup", "generic", engine::make<AccountInfoPopupSceneData>(),
                               kReplacePrevious);
    }
}

void WhatsHotInviteLayout::facebookLoggedIn()
{
    // The player may log in with another Facebook account than the linked one. If the linked id is
    // 1001 and the login gives 1002, an alert is shown and the session is ended, so that no invite
    // goes out from the wrong account.
    if (StringUtil::convert<std::int64_t>(getFBId()) == linkedFacebookId()) {
        openFacebookInviteDialog("", "");
    } else {
        showInfoAlert("", localized("localization_fb_already_linked"), localized("localization_ok"));
        logoutFromFacebook();
    }
}

void WhatsHotInviteLayout::facebookRequestSent()
{
    showInfoAlert(localized("facebook_invites_sent"), localized("post_facebook_invite_text"),
                  localized("localization_close"));
}

} // namespace velloquin
