// The invitation that the empty friend activity offers: friends who join can be borrowed from.

#include "Controllers/Inbox/InboxController.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDetailsDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/AccountInfoPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/Facebook.h"
#include "Platform/Services/NativeAlerts.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

namespace {

/// Where a sheet of invitation options would point from, on a platform that shows one.
constexpr float kInviteAnchorX = 450;
constexpr float kInviteAnchorY = 420;

/// The player's linked Facebook id; nothing without the details model.
std::optional<std::int64_t> linkedFacebookId()
{
    // No value and 0 mean different things to the callers: no value says the details model could
    // not be read, 0 says it was read and holds no linked id.
    const auto details = readModel<UserDetailsDataObject>(HudTopLayout::getCachedUserID());
    return details ? std::optional(details->facebookId) : std::nullopt;
}

void pushAccountPopup()
{
    sceneStack().pushPopup("AccountInfoPopup", "generic", engine::make<AccountInfoPopupSceneData>());
}

void openInviteDialog()
{
    openFacebookInviteDialog(localized("borrow_garment_invite_viral_text"), localized("facebook_url_to_share_borrow"));
}

} // namespace

// Entry of the invitation. A linked account is asked to confirm first, and so is one whose details
// cannot be read; only an id known to be 0 goes straight to the account popup. A yes carries on in
// okConfirmed, a no in cancelConfirmed.
void InboxController::onFacebookInvite(engine::Node*)
{
    const std::optional<std::int64_t> facebookId = linkedFacebookId();
    if (!facebookId || *facebookId != 0) {
        showConfirmation({.title = localized("add_a_friend"),
                          .body = localized("borrow_garment_invite_popup_text"),
                          .yesLabel = localized("invite"),
                          .noLabel = localized("cancel"),
                          .yesHandler = {this, &InboxController::okConfirmed},
                          .noHandler = {this, &InboxController::cancelConfirmed}});
    } else {
        pushAccountPopup();
    }
}

void InboxController::cancelConfirmed(engine::Node*)
{
    sceneStack().popAllPopup(false, false);
}

void InboxController::okConfirmed(engine::Node*)
{
    // There is no invitation sheet here: the delegate runs at once, and is forgotten.
    setFBCustomDelegate({this, &InboxController::showFBInvite});
    // The delegate has to be registered before this call, which runs it, so a confirmed invitation
    // carries straight on into showFBInvite.
    showInviteOptions(kInviteAnchorX, kInviteAnchorY);
}

void InboxController::showFBInvite()
{
    // The model serves only as a presence test: without it the invitation text is left as it was,
    // and the invitation still goes on.
    if (readModel<GameDataObject>())
        setFacebookString(localized("facebook_invite_text"));
    // Set ahead of the three branches, so that the callback is in place whether the dialog opens
    // now or only after a login through facebookLoggedIn.
    setRequestSentCallback({this, &InboxController::facebookRequestSent});
    if (isLoggedIntoFacebook()) {
        openInviteDialog();
    } else if (const std::optional<std::int64_t> facebookId = linkedFacebookId(); facebookId && *facebookId != 0) {
        // A linked but logged out player logs in first. The callback is registered before the
        // login starts, so that its result finds facebookLoggedIn, which then opens the dialog.
        setFBLoginCallback({this, &InboxController::facebookLoggedIn});
        loginToFacebook();
    } else {
        pushAccountPopup();
    }
}

void InboxController::facebookLoggedIn()
{
    // Desktop ids need all 64 bits.
    if (StringUtil::convert<std::int64_t>(getFBId()) == linkedFacebookId().value_or(0)) {
        openInviteDialog();
    } else {
        // The login belongs to another Facebook account than the linked one. Logging out matters:
        // otherwise the next invitation would find isLoggedIntoFacebook true and open the dialog
        // for the wrong account without this comparison.
        showInfoAlert("", localized("localization_fb_already_linked"), localized("localization_ok"));
        logoutFromFacebook();
    }
}

void InboxController::facebookRequestSent()
{
    // The alert is shown from the work queue and not from here, because this callback may arrive
    // on a thread that must not touch the interface.
    postWork(this, "facebook_request_success", &InboxController::facebookRequestSentSuccess);
}

void InboxController::facebookRequestSentSuccess()
{
    showInfoAlert(localized("localization_invite_sent"), localized("post_facebook_invite_text"),
                  localized("localization_close"));
}

} // namespace velloquin
