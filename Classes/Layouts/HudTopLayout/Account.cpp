/*
 * Handles the top bar's part in linking an account to Facebook or email, in signing in and in
 * leaving the game. A "yes" to a link question sets a flag in linkChosen, and
 * continueAfterLinkChosen then clears the way for the login. facebookLoggedIn and emailLinking
 * clear their flag again and lead to a SetUserDetails request. Both kinds of request end in
 * signUpDataCallbk, which acts on failures only.
 */
#include "Data/Models/ModelsCache.h"
#include "Layouts/Account/Links/AccountLinks.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/Shell/AccountReply.h"
#include "Layouts/Shell/AccountRequest.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/LoginController.h"
#include "Layouts/Shell/ReplyException.h"
#include "Layouts/Shell/StartUpDialogs.h"
#include "Network/WorkQueue.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/Facebook.h"
#include "Platform/Services/NativeAlerts.h"

namespace velloquin {
namespace {

constexpr int kSignInHeaderTag = 100;

void askToLink(const char* titleKey, const char* messageKey, TapHandler onYes)
{
    showConfirmation({.title = localized(titleKey),
                      .body = localized(messageKey),
                      .yesLabel = localized("yes"),
                      .noLabel = localized("no"),
                      .yesHandler = std::move(onYes),
                      .noHandler = [] { hud().noPopup(); }});
}

} // namespace

void HudTopLayout::facebookNewUserLoginFlow()
{
    askToLink("fb_link_title", "fb_link_message", {this, &HudTopLayout::yesPopup});
}

void HudTopLayout::emailNewUserLoginFlow()
{
    askToLink("email_link_title", "email_link_message", {this, &HudTopLayout::yesEmailPopup});
}

void HudTopLayout::yesPopup()
{
    linkChosen.facebook = true;
    continueAfterLinkChosen();
}

void HudTopLayout::yesEmailPopup()
{
    linkChosen.email = true;
    continueAfterLinkChosen();
}

void HudTopLayout::continueAfterLinkChosen()
{
    // Where the button container exists, only the sign-in header has to go. Without it, the login
    // starts over from the last loading state. All popups close in either case, including the
    // question that led here.
    if (engine::Node* container = findOptional("btn_container"))
        container->removeChildByTag(kSignInHeaderTag);
    else
        resetLoadingStateAndReinitialize();
    sceneStack().popAllPopup();
}

void HudTopLayout::resetLoadingStateAndReinitialize()
{
    GameApplication* application = GameApplication::getInstance();
    application->restoreLastLoadingState();
    // The state is settled before the login controller starts. A restored NotStarted is raised to
    // Initializing, and any other restored state is kept.
    if (application->getLoadingState() == LoadingState::NotStarted)
        application->setLoadingState(LoadingState::Initializing);
    application->getLoginController().initialize();
}

void HudTopLayout::facebookLoggedIn()
{
    linkChosen.facebook = false;
    const std::int64_t linkedId = readField(getCachedUserID(), &UserDetailsDataObject::facebookId);
    // An id of 0 or less counts as no link and is never compared. The stored id is a number and
    // getFBId() is compared as text, so 1234 matches "1234" and brings up the same-account dialog.
    // Any other result goes on to send the link request.
    if (linkedId > 0 && std::to_string(linkedId) == getFBId())
        postWork(this, "show_linked_same_account_facebook_confirmation_popup",
                 &HudTopLayout::showLinkedSameAccountFacebookConfirmationPopup);
    else
        postWork(this, "show_link_facebook_confirmation_popup", &HudTopLayout::sendFacebookUserDetails);
}

void HudTopLayout::showLinkedSameAccountFacebookConfirmationPopup()
{
    account_links::showSameFacebookLoginDialog();
}

void HudTopLayout::sendFacebookUserDetails()
{
    sceneStack().popPopup();
    // The popup is closed first, so it goes even when there are no parameters and no request is
    // sent.
    if (const auto params = account_request::facebookLink("Account Info Popup"))
        callServer(this, "SetUserDetails", *params, &HudTopLayout::signUpDataCallbk);
}

void HudTopLayout::emailLinking()
{
    linkChosen.email = false;
    if (const auto params = account_request::emailLink(EmailAccount, "Sign up Popup Scene"))
        callServer(this, "SetUserDetails", *params, &HudTopLayout::signUpDataCallbk);
}

// The try block spans the whole body, so an exception from reading the reply also reaches the
// catch, which passes the reply on with it.
void HudTopLayout::signUpDataCallbk(const GameJSONValue& data, bool success, bool handled)
try {
    if (success)
        return;
    // The logout comes before the check of `handled`, so it happens on every failure; `handled`
    // only suppresses the alert. The alert prefers the message in the reply and falls back to a
    // localized text.
    logoutFromFacebook();
    if (handled)
        return;
    const std::string message = account_reply::hasMetadataMessage(data) ? account_reply::metadataMessage(data)
                                                                        : localized("localization_login_error");
    showInfoAlert("", message, localized("localization_ok"));
} catch (...) {
    rethrowWithReply("HudTopLayout::signUpDataCallbk()", data);
}

void HudTopLayout::createSignInHeader()
{
    PlacableLayout* header = createAndParseLayout("base_header_signin");
    if (!header)
        return;
    // continueAfterLinkChosen finds the header by this tag when it removes it.
    header->setTag(kSignInHeaderTag);
    header->setText("btn_signin", localizedBuiltin("Already have an account?"));
    header->onSwallowedTap("btn_signin", {this, &HudTopLayout::activateSignInHeader});
    engine::Node* container = findOptional("btn_container");
    if (!container)
        return;
    container->addChild(header);
    // Made while the scene shows the back button, it waits behind that button's place until the button goes: see
    // showBackBtn.
    header->setVisible(!backButtonShown_);
    header->setVisibleAndEnabled("btn_signin", !backButtonShown_);
}

void HudTopLayout::activateSignInHeader()
{
    Pixlog::logEvent("user_login", {{"type", "nuf_action"}, {"status", "login_have_ac_nuf"}, {"source", "hud"}});
    showSignInPopup(localized("sign_into_your_account"), {localized("continue")});
}

void HudTopLayout::showBadVersionAlert()
{
    showInfoAlert(badVersion.title, badVersion.message, "Okay", &forceQuit);
}

void HudTopLayout::forceQuit()
{
    // The app page has to be opened before the exit, while the game is still running.
    android_openAppPage();
    android_exitGame(true);
}

void HudTopLayout::finalizeClearCache()
{
    android_exitGame(true);
}

} // namespace velloquin
