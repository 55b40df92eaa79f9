/*
 * Launches the session and decides which way the player comes in. loadGame tells a new install
 * from a known user by the cached id and the stored one: a new install asks the server which login
 * flow to use and then gets the welcome, while a known user gets the loading screen and a data
 * load, preceded by a token request if no stored token fits. UseOldLoginFlow chooses between the
 * classic welcome scene and the login controller. A reload comes back through parts of this code,
 * so listeners and scenes are replaced and not added twice.
 */
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/LoadScene.h"
#include "Layouts/Shell/LoginController.h"
#include "Layouts/Shell/WelcomeScene.h"
#include "Network/ActionDataManager.h"
#include "Network/WorkQueue.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Platform/Services/Attribution.h"
#include "Platform/UUIDManagerCPP.h"
#include "UI/MainScene.h"

#include <charconv>

namespace velloquin {
namespace {

/// 0 for a text that is no id.
std::int32_t parseUserId(const std::string& text)
{
    std::int32_t id = 0;
    // Parsing stops at the first character that is no digit, so "42abc" gives 42. With no leading
    // number, or one too large for 32 bits, id is not written and stays 0.
    std::from_chars(text.data(), text.data() + text.size(), id);
    return id;
}

/// Makes the stored token the session's, if it is this user's. It is stored as the id, ":" and the token.
bool restoreStoredToken(const std::string& idText)
{
    const UUIDManagerCPP* store = UUIDManagerCPP::getInstance();
    const std::string stored = store->getUUID("UTK");
    const std::string prefix = idText + ":";
    // For user 42, "42:abc" restores "abc". "43:abc" belongs to another user, "42:" has no token
    // after the prefix, and a text with a dash is refused as well.
    if (store->isNewUUID("UTK") || stored.find('-') != std::string::npos || !stored.starts_with(prefix) ||
        stored == prefix)
        return false;
    HudTopLayout::setUserUTK(stored.substr(prefix.size()), false);
    return true;
}

void restoreStoredPromoCode()
{
    // try_emplace leaves a code that is already in the map, so the stored one does not replace it.
    if (const std::string code = loadQuenbryCode(); !code.empty())
        hud().userVariableMap.try_emplace(HudTopLayout::quenbryKey, code);
}

} // namespace

void GameApplication::loadGame()
{
    listenToTutorialProgress();
    ActionDataManager::singleton()->setRestartDelegate([this](const std::string& title, const std::string& message) {
        internetConnectivityShowAlert(title, message);
    });
    Pixlog::getInstance()->initialize(kPixlogGameName);

    const bool isSignedIn = HudTopLayout::getCachedUserID() != 0;
    // The new-install test wipes stored ids and preferences, so it must stay behind the && that
    // spares a signed-in player.
    const bool isNewInstall = !isSignedIn && getIsUserNewInstall(true);
    const std::string idText =
        isSignedIn ? HudTopLayout::getCachedUserIDAsString() : UUIDManagerCPP::getInstance()->getUUID("UUID");
    const bool hasToken = !isNewInstall && restoreStoredToken(idText);

    adjustTrackOpen();
    ActionDataManager::singleton()->enableCURLRequests();
    hud().setUserDataCompletion({this, &GameApplication::userDataLoaded});
    restoreStoredPromoCode();

    if (isNewInstall) {
        Pixlog::logAction("Install");
        Pixlog::logAction("RT_Install", {}, Pixlog::Endpoint::RealTime);
        callServer(this, "GetInstallAction", {}, &GameApplication::launchGameCallback);
    } else {
        loadKnownUser(idText, hasToken);
    }

    Pixlog::logAction("Launch");
    // From now on, a reload without a user id goes to the login instead of running this launch
    // again.
    launchStepDone = true;
    crashCheckPending = true;
}

void GameApplication::listenToTutorialProgress()
{
    using Tracker = UserTutorialProgressTrackerDataObject;
    // loadGame can run again on a reload. Without the removal, each progress event would then be
    // handled twice.
    engine::eventDispatcher().removeListener(tutorialProgressListener);
    tutorialProgressListener =
        engine::eventDispatcher().addCustomEventListener(Tracker::kProgressEvent, [this](engine::CustomEvent* event) {
            // The cast is unchecked, so whoever sends this event must pass a tracker as its user
            // data.
            setTutorialProgressData(static_cast<Tracker*>(event->getUserData()));
        });
}

// More than a query: when the answer is yes, it also deletes the stored bundles and clears the
// preferences, so that nothing of an earlier player is carried over. The device counts as known
// only if its id is not new and has no dash, such as "42"; "a1-b2" makes it a new install.
bool GameApplication::getIsUserNewInstall(bool logPixel)
{
    UUIDManagerCPP* store = UUIDManagerCPP::getInstance();
    if (!store->isNewUUID("UUID") && store->getUUID("UUID").find('-') == std::string::npos)
        return false;

    store->deleteGameBundleID();
    store->deleteUTKBundle();
    clearPrefs();
    if (logPixel)
        Pixlog::logEvent("user_login", {{"type", "nuf_action"}, {"status", "login_new_install"}});
    return true;
}

void GameApplication::loadKnownUser(const std::string& idText, bool hasToken)
{
    hud().setCachedUserID(parseUserId(idText));
    // The stored text was no usable id, so the player is welcomed as a new one.
    if (HudTopLayout::getCachedUserID() == 0) {
        addWelcomeScene({.newUserInstall = true});
        return;
    }

    announceStep("Initializing", LoadingState::Initializing);
    loadingState = LoadingState::Initializing;
    showLoadingScreen({this, &GameApplication::loadingTimeoutRetryPressed});
    ActionDataManager::singleton()->resume();
    loadUserDataWithToken(hasToken);
}

void GameApplication::loadUserDataWithToken(bool hasToken)
{
    // The two paths meet again: fetchedUTK calls this with true once the server has answered
    // GetUTK, and the user data is loaded then.
    if (hasToken)
        hud().loadUserData({this, &GameApplication::userDataLoaded});
    else
        callServer(this, "GetUTK", {}, &GameApplication::fetchedUTK);
}

void GameApplication::fetchedUTK(const GameJSONValue&, bool success, bool)
{
    if (success)
        loadUserDataWithToken(true);
}

bool GameApplication::chooseLoginFlow(const GameJSONValue& reply)
{
    // Without this member the flow that the device had stays in force, and the false return keeps
    // the caller from setting versions.
    if (!reply.HasMember("InstallAction"))
        return false;
    // "InstallGame" selects the old flow, and any other value the new one. The choice is also
    // saved to the preferences.
    UseOldLoginFlow = reply["InstallAction"].GetString() == "InstallGame";
    setPrefsBool("useOldLoginFlow", UseOldLoginFlow);
    return true;
}

/// A failure that reaches here has been told of by a notice of the server, which restarts nothing: the welcome follows
/// it, in the flow that the device had. Any other failure has restarted the game.
void GameApplication::launchGameCallback(const GameJSONValue& reply, bool success, bool handled)
{
    if (!success && !handled)
        return;
    if (success && chooseLoginFlow(reply)) {
        // The interface and the avatar get the same version here, classic for the old flow and
        // modern for the new.
        const int version = UseOldLoginFlow ? HudTopLayout::kClassicVersion : HudTopLayout::kModernVersion;
        HudTopLayout::setUserUIVersion(version);
        HudTopLayout::setUserAvatarVersion(version);
    }
    removeGameLayerChildren();
    addWelcomeScene({.newUserInstall = true});
}

void GameApplication::addWelcomeScene(Welcome welcome)
{
    if (!UseOldLoginFlow) {
        loadNewGame(welcome);
        return;
    }
    // An earlier welcome scene is taken away before the member is overwritten, so two never stand
    // on the layer.
    removeWelcomeScene();
    welcomeScene = engine::make<WelcomeScene>();
    if (engine::Layer* layer = MainScene::gameLayer())
        layer->addChild(welcomeScene, 0, kStartUpScreenTag);
}

void GameApplication::loadNewGame(Welcome welcome)
{
    LoginController& controller = getLoginController();
    Pixlog::logEvent("user_login", {{"type", "nuf_action"}, {"status", "login_loading_shown"}});
    controller.setNewUserInstall(welcome.newUserInstall);
    if (!welcome.loggedOut) {
        showCover(welcome.newUserInstall);
        controller.initialize();
        return;
    }

    controller.setLoggedOut(true);
    showLoadingScreen({this, &GameApplication::loadingTimeoutRetryPressed});
    const bool notice = welcome.showSignOutNotice;
    // The popup waits for posted work, after the loading screen has been asked for. Only the flag
    // is captured, by value, as the parameter is gone when the work runs.
    postWork(this, notice ? "add_load_new_game_worker" : "add_load_new_game_worker_two", [this, notice] {
        // Tested when the work runs, since the flow or the load scene may have changed after it
        // was posted.
        if (UseOldLoginFlow || !loadScene)
            return;
        if (notice)
            loadScene->showSuccesfullSignout();
        else
            loadScene->showLoginPopup();
    });
}

LoginController& GameApplication::getLoginController()
{
    if (!loginController)
        loginController = engine::make<LoginController>();
    return *loginController;
}

void GameApplication::setNewUserInstall(bool isNew)
{
    // Does not create a controller, unlike getLoginController. Without one the flag is dropped,
    // and loadNewGame sets it anew when it runs.
    if (loginController)
        loginController->setNewUserInstall(isNew);
}

void GameApplication::redeemQuenbryCode()
{
    // extract takes the code out of the map as it reads it, so a second call finds nothing and
    // sends no second claim.
    const auto entry = hud().userVariableMap.extract(HudTopLayout::quenbryKey);
    if (!entry)
        return;
    callServer(this, "ClaimPromo", {{"vq_code", entry.mapped()}});
    saveQuenbryCode("");
}

} // namespace velloquin
