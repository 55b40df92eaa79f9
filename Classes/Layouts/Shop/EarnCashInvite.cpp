/*
 * Puts a cash offer on a shop button and carries the player from the tap to Facebook's invite
 * dialog. The tap opens a confirmation, its yes handler registers showFBInvite as the custom
 * delegate, and that function then chooses a route by the Facebook session and the linked id. The
 * steps are joined by callbacks registered with the platform layer, so each must be set before the
 * call that may lead to it.
 */
#include "Layouts/Shop/EarnCashInvite.h"

#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDetailsDataObject.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/AccountInfoPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/Facebook.h"
#include "Platform/Services/NativeAlerts.h"
#include "Utilities/StringUtil.h"

namespace velloquin {
namespace {

constexpr const char* kButton = "header.btn_action";

/// 0 for a player who has linked no account.
std::int64_t linkedFacebookId()
{
    return readField(HudTopLayout::getCachedUserID(), &UserDetailsDataObject::facebookId);
}

void thankForInvitations()
{
    showInfoAlert(localized("facebook_invites_sent"), localized("post_facebook_invite_text"),
                  localized("localization_close"));
}

void facebookLoggedIn()
{
    // A login under another account than the linked one is undone: with 42 linked and 77 logged
    // in, the player gets the alert and is logged out.
    if (StringUtil::convert<long long>(getFBId()) == linkedFacebookId())
        return openFacebookInviteDialog("", "");
    showInfoAlert("", localized("localization_fb_already_linked"), localized("localization_ok"));
    logoutFromFacebook();
}

void showFBInvite()
{
    if (readModel<GameDataObject>())
        setFacebookString(localized("facebook_invite_text"));
    // Set before the branches, so the thanks are in place whether the dialog opens now or after a
    // login.
    setRequestSentCallback(thankForInvitations);

    if (isLoggedIntoFacebook()) {
        openFacebookInviteDialog("", "");
        closeTopPopup();
    } else if (linkedFacebookId() != 0) {
        // The dialog has to wait for the login's result, so facebookLoggedIn opens it. A linked id
        // of 0 never gets here and goes to the account popup instead.
        setFBLoginCallback(facebookLoggedIn);
        loginToFacebook();
        closeTopPopup();
    } else {
        sceneStack().pushPopup("AccountInfoPopup", "generic", engine::make<AccountInfoPopupSceneData>(),
                               kReplacePrevious);
    }
}

void okConfirmed()
{
    setFBCustomDelegate(showFBInvite);
    showInviteOptions();
}

void earnCashButton()
{
    Confirmation offer{.yesHandler = okConfirmed, .noHandler = closeTopPopup};
    // Without game data the confirmation still opens with both handlers, but its texts keep their
    // defaults.
    if (readModel<GameDataObject>()) {
        offer.title = localized("localization_free_cash");
        offer.body = localized("get_more_cash_popup");
        offer.yesLabel = localized("invite");
        offer.noLabel = localized("localization_close");
    }
    showConfirmation(std::move(offer), {.hidePrevious = true});
}

} // namespace

void setUpEarnCashButton(PlacableLayout& scene)
{
    if (!scene.hasPlacedElement(kButton))
        return;
    scene.onSwallowedTap(kButton, earnCashButton);
    scene.setLocalizedText(kButton, "localization_earn_cash", Fit::Shrink);
    scene.setVisibleAndEnabled(kButton, true);
}

} // namespace velloquin
