#include "Layouts/Shell/LoginController.h"

#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/FeatureTogglesDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/GenericLoginPopup.h"
#include "Layouts/Shell/AccountReply.h"
#include "Layouts/Shell/AccountRequest.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/StartUpDialogs.h"
#include "Network/ActionDataManager.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/Connectivity.h"
#include "Platform/Services/System.h"
#include "Platform/UUIDManagerCPP.h"
#include "Tutorials/GuidedFlowManager.h"

#include <algorithm>
#include <array>

namespace velloquin {
namespace {

constexpr const char* kInstallRunningKey = "running_initialize_user";
constexpr const char* kLocalDataGroup = "LocalData";

/// The types of "ResponseMetadata" after which the request layer shows a dialog of its own.
enum NoticeType { kBanned = 5, kAskToLinkFacebook = 9, kAskToLinkEmail = 10 };

bool wasEarlierInstallLost()
{
    const std::string mark = loadLocalData(kLocalDataGroup, kInstallRunningKey, false);
    return !mark.empty() && mark != "0";
}

bool shouldAskToSignInAgain(int noticeType)
{
    if (noticeType == kBanned)
        return false;
    if (!readModel<FeatureTogglesDataObject>())
        return true;
    return noticeType != kAskToLinkFacebook && noticeType != kAskToLinkEmail &&
           !isFeatureOn(Feature::NoAccountLoginFlowChange);
}

void askToSignInAgain()
{
    GameApplication::getInstance()->addWelcomeScene(
        {.newUserInstall = true, .loggedOut = true, .showSignOutNotice = false});
}

/// A refused account check, or one that a notice of the server answered, would leave the have-an-account popup that
/// started it with every button off, and only the back key to close it: the popup takes taps again, so that the
/// player may try again or go on as a guest. The running flag stays, and a return to the foreground still checks
/// again.
void giveSignInButtonsBack()
{
    if (auto* popup = sceneStack().currentPopupAs<GenericLoginPopup>())
        popup->enableButtons(true);
}

/// An identity that has an account of its own replaces the guest who is playing.
void dropGuestIfAccountExists(const GameJSONValue& reply)
{
    if (reply["has_account"].GetBool())
        hud().logoutUser(true);
}

} // namespace

void LoginController::setInstallRunning(bool running)
{
    // Not kept for a user: there is none yet.
    saveLocalData(running ? "1" : "0", kInstallRunningKey, kLocalDataGroup, false);
}

void LoginController::initialize()
{
    if (!getConnectivityStatus()) {
        if (!GameApplication::areConnectionPopupsOn())
            showOfflineAlert();
        return;
    }

    setLoggedOut(false);
    if (HudTopLayout::getCachedUserID() != 0)
        GameApplication::getInstance()->userDataLoaded();
    else
        installGuest();
    GuidedFlowManager::fireEvent("CONTROLLER_LOADED", "LoginController");
}

void LoginController::installGuest()
{
    if (!HudTopLayout::getUserUTK().empty()) {
        UUIDManagerCPP::getInstance()->deleteUTKBundle();
        HudTopLayout::setUserUTK("", true);
    }
    if (wasEarlierInstallLost())
        Pixlog::logEvent("user_login", {{"status", "login_lost_user"}});
    setInstallRunning(true);

    if (GameApplication::getInstance()->getUseOldLoginFlow())
        callServer(this, "InstallGame", account_request::installGame(), &LoginController::installGameCallback);
    else
        callServer(this, "InitializeUser", account_request::initializeUser(), &LoginController::installGameCallback);
}

void LoginController::installGameCallback(const GameJSONValue& reply, bool success, bool handled)
{
    if (!success) {
        account_reply::installFailed(reply, handled);
        return;
    }

    setInstallRunning(false);
    account_reply::takeSessionId(reply);
    if (reply.HasMember("UserData")) {
        if (!account_reply::takeUser(reply, "installGameCallback"))
            return;
        HudTopLayout::setSelectedLanguage(HudTopLayout::getLanguageEnumByCode(getCurrentDeviceLocale()));
        hud().setUserLanguage();
        account_reply::takeGameDataDetails(reply);
        account_reply::persistUser();
        setLoaded(true);
        GameApplication::getInstance()->userDataLoaded();
        hud().loadUserData();
    }
    account_reply::takeTransportAndAlerts(reply);
    account_reply::takeInstructionSets(reply);
}

void LoginController::onApplicationWillEnterForeground()
{
    // The return has dropped the calls that were out. One that is out now went after it, on a tap: it is the check.
    if (isCheckingAccount())
        return;
    if (runningEmailAction)
        runEmailAuth();
    else if (runningFacebookAction)
        runFacebookUserAuth();
}

void LoginController::facebookLoggedIn()
{
    if (isCheckingAccount())
        return;
    GameApplication* application = GameApplication::getInstance();
    application->setComingFromBackground(false);
    requestParams = account_request::facebookSignIn();
    application->setLoadingState(LoadingState::Idle);
    setRunningFacebookAction(true);
    postWork(this, "run_facebook_user_auth", &LoginController::runFacebookUserAuth);
}

void LoginController::runFacebookUserAuth()
{
    requestParams["type"] = "facebook";
    hearDroppedSignIn();
    callServer(this, "HasTivroAccount", requestParams, &LoginController::hasTivroAccount);
}

void LoginController::runEmailAuth()
{
    setRunningEmailAction(true);
    postWork(this, "run_email_user_auth_order", &LoginController::runEmailAuthOrder);
}

void LoginController::runEmailAuthOrder()
{
    requestParams["access_token"] = "";
    requestParams["facebook_id"] = "";
    requestParams["type"] = "email";
    hearDroppedSignIn();
    callServer(this, "HasTivroAccount", requestParams, &LoginController::hasTivroEmailAccount);
}

// Not among the controller's own steps. The check's buttons come back when a check is refused, and a return from the
// background sends the check again while the sign-in is running: a tap on the popup while that check is out would
// send a second one, and two sign-ins would follow. From the check to the sign-in's reply, taps are ignored and the
// return sends nothing again. The request layer tells what is out, so that a call it gave up on, the return's above
// all, ends the wait whether it was announced or not.
bool LoginController::isCheckingAccount() const
{
    return std::ranges::any_of(std::to_array({"HasTivroAccount", "FacebookUserAuth", "EmailAuthUser"}),
                               [this](const char* action) { return awaitsReply(this, action); });
}

/// A server notice on another call drops the check or the sign-in too, and no return follows whose hook could send it
/// again: the sign-in ends there as a refused check does, its buttons back, where they stayed off for good. The
/// return's own drop is left to its hook.
void LoginController::hearDroppedSignIn()
{
    droppedSignIn_.listen(this, [this](const DroppedCall& call) {
        if (call.cause != DropCause::Notice ||
            (call.action != "HasTivroAccount" && call.action != "FacebookUserAuth" && call.action != "EmailAuthUser"))
            return;
        droppedSignIn_.stop();
        setRunningEmailAction(false);
        setRunningFacebookAction(false);
        giveSignInButtonsBack();
    });
}

void LoginController::hasTivroAccount(const GameJSONValue& reply, bool success, bool)
{
    if (!success) {
        droppedSignIn_.stop();
        giveSignInButtonsBack();
        return;
    }
    dropGuestIfAccountExists(reply);
    ActionDataManager::singleton()->resume();
    callServer(this, "FacebookUserAuth", requestParams, &LoginController::signUpDataCallbk);
}

void LoginController::hasTivroEmailAccount(const GameJSONValue& reply, bool success, bool)
{
    if (!success) {
        droppedSignIn_.stop();
        giveSignInButtonsBack();
        return;
    }
    dropGuestIfAccountExists(reply);
    callServer(this, "EmailAuthUser", requestParams, &LoginController::signUpDataCallbk);
}

void LoginController::signUpDataCallbk(const GameJSONValue& reply, bool success, bool handled)
{
    droppedSignIn_.stop();
    setRunningEmailAction(false);
    setRunningFacebookAction(false);
    setNewUserInstall(false);
    if (success)
        signInSucceeded(reply);
    else
        signInFailed(reply, handled);
}

void LoginController::signInSucceeded(const GameJSONValue& reply)
{
    setLoggedOut(false);
    account_reply::takeSessionId(reply);
    if (reply.HasMember("message")) {
        continueAsNewGuest();
        hud().loadUserData();
        return;
    }

    account_reply::takeSignedInUser(reply);
}

void LoginController::signInFailed(const GameJSONValue& reply, bool handled)
{
    if (handled) {
        if (shouldAskToSignInAgain(reply["ResponseMetadata"]["type"].GetInt()))
            askToSignInAgain();
    } else if (account_reply::hasMetadataMessage(reply)) {
        continueAsNewGuest();
    } else {
        showAccountFailedAlert(localizedBuiltin("Invalid Account."));
        askToSignInAgain();
    }
}

void LoginController::continueAsNewGuest()
{
    setNewUserInstall(true);
    initialize();
}

} // namespace velloquin
