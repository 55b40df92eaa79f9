/*
 * Asks the player to confirm logging out, and offers to link an e-mail address or Facebook first
 * so that the account can be recovered. Logging out takes a second confirmation, after which
 * logoutUser runs from the scheduler, tears down the scenes and forgets the player before the
 * welcome screen is added. The Facebook link runs in steps through the work queue: the login
 * callback posts the request, and a failed reply posts the dialog that shows failMessage.
 */
#include "Layouts/PopupScenes/Account/LogoutPopupScene.h"

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Account/Links/AccountLinks.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/SignUpPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/Shell/AccountReply.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/ReplyException.h"
#include "Network/ActionManager.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "Platform/Services/Facebook.h"
#include "Platform/Services/Notifications.h"
#include "Platform/UUIDManagerCPP.h"
#include "UI/MainScene.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

REGISTER_SCENE(LogoutPopupScene);

namespace {

constexpr int kFacebookDetailsPriority = 50;

} // namespace

LogoutPopupScene::LogoutPopupScene()
{
    layoutName = "logout";
    setKeypadEnabled(true);
}

LogoutPopupScene::~LogoutPopupScene()
{
    // Removes the login callback bound to this popup, so that an answer from Facebook can't reach
    // it once destroyed.
    clearFacebookDelegatesOf(this);
    setKeypadEnabled(false);
}

void LogoutPopupScene::onEnter()
{
    parseIfEmpty();
    PopupScene::onEnter();
    // Read once per entry: the e-mail and Facebook buttons both show the links as they stood at
    // this moment.
    const account_links::Links links = account_links::currentLinks();

    setLocalizedText("header.txt_title", "are_you_sure", Fit::Shrink);
    setLocalizedText("txt_message", "log_out_progress_will_be_lost", Fit::Shrink);
    if (PlacableButton* close = findButton("footer.btn_action_1")) {
        close->setLabel(localized("localization_close"), Fit::Shrink, TextFlags::UpperCase);
        close->setActivateHandler({this, &LogoutPopupScene::activateBtnClose});
    }
    if (PlacableButton* logout = findButton("footer.btn_action_2")) {
        logout->setLabel(localized("log_out"), Fit::Shrink, TextFlags::UpperCase);
        logout->setActivateHandler({this, &LogoutPopupScene::activateBtnLogout});
    }
    if (PlacableButton* email = findButton("btn_signin")) {
        email->setLabel(localized("link_email"), Fit::Shrink);
        email->setActivateHandler({this, &LogoutPopupScene::activateBtnSignIn});
        // An address that is already linked leaves the button visible as a status line, disabled
        // and relabelled.
        if (links.isEmailLinked()) {
            email->setEnabled(false);
            email->setLabel(localized("linked_email"), Fit::Shrink);
        }
    }
    setUpFacebookButton(links.isFacebookLinked());
}

// Runs on entry and again after a failed link, so it clears the old handlers before setting its
// own. The button is first set up as unlinked, and a linked account then overrides the label and
// disables it.
void LogoutPopupScene::setUpFacebookButton(bool linked)
{
    PlacableButton* facebook = findButton("btn_facebook");
    if (!facebook)
        return;
    facebook->removeAllActivateHandlers();
    facebook->setLabel(localized("link_facebook"), Fit::Shrink, TextFlags::UpperCase);
    facebook->setActivateHandler({this, &LogoutPopupScene::activateBtnFacebookLogin});
    if (linked) {
        facebook->setEnabled(false);
        facebook->setLabel(localized("linked_facebook"), Fit::Shrink);
    }
}

void LogoutPopupScene::activateBtnSignIn(Node* sender)
{
    auto data = engine::make<SignUpPopupSceneData>();
    // The mode tells the sign-up popup to add an address to the current account, and must be set
    // before the data is handed over with the push.
    data->mode = SignUpPopupSceneData::Mode::AddEmail;
    sceneStack().pushPopup("SignUpPopupScene", "signup", data, kReplacePrevious);
    hud().settingsBtnPressed(sender);
}

void LogoutPopupScene::activateBtnFacebookLogin(Node*)
{
    // Nothing is locked while Facebook's login is open, so a login that is abandoned leaves this
    // popup usable as it was.
    setFBLoginCallback({this, &LogoutPopupScene::facebookLoggedIn});
    loginToFacebook();
}

void LogoutPopupScene::facebookLoggedIn()
{
    // The request isn't sent from inside Facebook's callback but from the work queue, in a step of
    // its own.
    postWork(this, "send_fb_Details", &LogoutPopupScene::sendFacebookUserDetails, kFacebookDetailsPriority);
}

void LogoutPopupScene::sendFacebookUserDetails()
{
    std::optional<ActionParams> params = account_links::facebookLinkDetails("Login Popup Scene");
    // No value means there are no Facebook details to send, so the link ends here without a call.
    if (!params)
        return;
    // This link goes without the push token.
    params->erase("device_token");
    callServer(this, "SetUserDetails", *params, &LogoutPopupScene::signUpDataCallbk);
}

// The try block wraps the whole body, and the parameters are still in scope in its handler, which
// is how the reply can be attached to an exception thrown while reading it.
void LogoutPopupScene::signUpDataCallbk(const GameJSONValue& reply, bool success, bool)
try {
    if (success)
        return;
    // Whether or not the request layer has told the player, the dialog does.
    if (account_reply::hasMetadataMessage(reply)) {
        // The server's own message is preferred, with a general login error as the fallback. It is
        // kept in a member because the dialog is shown later from the work queue, when this reply
        // may no longer exist.
        failMessage = account_reply::metadataMessage(reply);
        setUpFacebookButton(account_links::currentLinks().isFacebookLinked());
    } else {
        failMessage = localized("localization_login_error");
    }
    postWork(this, "show_fail_fb_login", &LogoutPopupScene::showMessagePopup, 1);
} catch (...) {
    rethrowWithReply("LogoutPopupScene::signUpDataCallbk()", reply);
}

void LogoutPopupScene::showMessagePopup()
{
    showConfirmation({.body = failMessage, .yesLabel = localized("localization_ok")}, kReplacePrevious);
}

void LogoutPopupScene::activateBtnLogout(Node*)
{
    // The second question covers this popup, which is hidden rather than replaced and so is still
    // there to receive the answer.
    showConfirmation({.title = localized("are_you_absolutely_sure"),
                      .body = localized("log_out_progress_will_be_lost"),
                      .yesLabel = localized("log_out"),
                      .noLabel = localized("cancel"),
                      .yesHandler = {this, &LogoutPopupScene::okConfirmed},
                      .noHandler = {this, &LogoutPopupScene::cancelConfirmed}},
                     {.hidePrevious = true});
}

void LogoutPopupScene::cancelConfirmed(Node*)
{
    sceneStack().popPopup();
}

void LogoutPopupScene::okConfirmed(Node*)
{
    // Deferred to the scheduler, because logging out destroys the popups, including the
    // confirmation whose button handler is still running at this point.
    schedule(&LogoutPopupScene::logoutUser, 0);
}

void LogoutPopupScene::logoutUser(float)
{
    // Emptying the game layer and the popup stack can release the last other references to this
    // popup. This one keeps it alive until the method returns.
    const engine::Ref<LogoutPopupScene> keepAlive(this);
    // A callback scheduled with interval 0 repeats on each update, so it is cancelled first and
    // the log-out runs once.
    unscheduleAllCallbacks();
    GameApplication* application = GameApplication::getInstance();
    engine::Layer* gameLayer = MainScene::gameLayer();
    // Scenes and popups go before the identity below is wiped, so none of them is left open on a
    // player who no longer exists.
    application->removeGameLayerChildren();
    sceneStack().clearAllData();
    logoutFromFacebook();
    UUIDManagerCPP::getInstance()->deleteGameBundleID();
    UUIDManagerCPP::getInstance()->deleteUTKBundle();
    hud().likes.looks.clear();
    // The cached id becomes 0, the value that the login popup's takeAccount refuses as no account.
    // The UTK and the session id are emptied next, so later calls don't go out as the old player.
    hud().setCachedUserID(0, "", "");
    HudTopLayout::setUserUTK("", true);
    ActionManager::singleton()->setSessionId("");
    clearAllNotifications(true);
    // Departure: the welcome comes last, once the player is forgotten, where it came right after the game layer was
    // emptied: on the newer flow it is the login controller, which would otherwise find the old user id, load that
    // player's data again under the session being dropped, and make no new guest.
    if (gameLayer)
        application->addWelcomeScene({.newUserInstall = false, .loggedOut = false, .showSignOutNotice = true});
}

void LogoutPopupScene::activateBtnClose(Node*)
{
    sceneStack().popPopup();
}

void LogoutPopupScene::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose();
}

} // namespace velloquin
