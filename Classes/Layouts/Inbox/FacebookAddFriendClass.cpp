/*
 * Runs the friend invitation as a chain of callbacks, each step arming the next before it hands
 * control to a dialog or to Facebook. Confirming leads through the invite options to
 * `showFBInvite()`, which opens the dialog at once, logs in first, or sends the player to the
 * account popup. After a login the Facebook id must match the linked one before the dialog opens.
 * The class has no fields of its own: its progress lives in the process-wide Facebook slots and in
 * the work queue.
 */
#include "Layouts/Inbox/FacebookAddFriendClass.h"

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

/// The Facebook id linked to the player's account; 0 without one, or without the details model.
std::int64_t linkedFacebookId()
{
    return readField(HudTopLayout::getCachedUserID(), &UserDetailsDataObject::facebookId);
}

void openInviteDialog()
{
    openFacebookInviteDialog(localized("borrow_garment_invite_viral_text"), localized("facebook_url_to_share_borrow"));
}

} // namespace

FacebookAddFriendClass::~FacebookAddFriendClass()
{
    // Both clean-ups are needed: the slots hold delegates to this object, and the queue may still
    // hold the notice posted by `facebookRequestSent()`. Either could otherwise call into a
    // destroyed node.
    clearFacebookDelegatesOf(this);
    WorkQueue::getInstance()->removeWorkers(this);
}

void FacebookAddFriendClass::startAddFriend()
{
    // The dialog keeps the invitation alive for as long as its buttons can call it.
    const engine::Ref<FacebookAddFriendClass> self = this;
    showConfirmation({.title = localized("add_a_friend"),
                      .body = localized("borrow_garment_invite_popup_text"),
                      .yesLabel = localized("invite"),
                      .noLabel = localized("cancel"),
                      .yesHandler = [self](Node* button) { self->okConfirmed(button); },
                      .noHandler = [self](Node* button) { self->cancelConfirmed(button); }},
                     {.hidePrevious = true});
}

void FacebookAddFriendClass::cancelConfirmed(Node*)
{
    sceneStack().popAllPopup(false, false);
}

void FacebookAddFriendClass::okConfirmed(Node*)
{
    // The anchor of the invitation sheet is only computed on systems that have one; this one runs the delegate at
    // once instead, and forgets it.
    setFBCustomDelegate({this, &FacebookAddFriendClass::showFBInvite});
    showInviteOptions();
}

void FacebookAddFriendClass::showFBInvite()
{
    if (readModel<GameDataObject>())
        setFacebookString(localized("facebook_invite_text"));
    // Set before the branches, so that the report of a sent request finds its receiver whether the
    // dialog opens now or after the login.
    setRequestSentCallback({this, &FacebookAddFriendClass::facebookRequestSent});
    if (isLoggedIntoFacebook()) {
        openInviteDialog();
    } else if (linkedFacebookId() != 0) {
        // The callback is in place before the login starts, so a login that completes at once is
        // not missed.
        setFBLoginCallback({this, &FacebookAddFriendClass::facebookLoggedIn});
        loginToFacebook();
    } else {
        // Without a linked account there is no id to compare a login with, so no login is tried
        // and no callback is armed to resume the invitation.
        sceneStack().pushPopup("AccountInfoPopup", "generic", engine::make<AccountInfoPopupSceneData>(),
                               kReplacePrevious);
    }
}

void FacebookAddFriendClass::facebookLoggedIn()
{
    // Desktop ids need all 64 bits.
    if (StringUtil::convert<std::int64_t>(getFBId()) == linkedFacebookId()) {
        openInviteDialog();
    } else {
        showInfoAlert("", localized("localization_fb_already_linked"), localized("localization_ok"));
        // Ends the session of the wrong account; otherwise the next `showFBInvite()` would find it
        // logged in and skip the comparison.
        logoutFromFacebook();
    }
}

void FacebookAddFriendClass::facebookRequestSent()
{
    // Only queues the notice, since the report may come on a thread that must not touch the
    // interface.
    postWork(this, "facebook_request_success", &FacebookAddFriendClass::facebookRequestSentSuccess);
}

void FacebookAddFriendClass::facebookRequestSentSuccess()
{
    showInfoAlert(localized("localization_invite_sent"), localized("post_facebook_invite_text"),
                  localized("localization_close"));
}

} // namespace velloquin
