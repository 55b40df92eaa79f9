#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/BinaryDataManager.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/AccountReply.h"
#include "Layouts/Shell/Bars.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/LoginController.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionManager.h"
#include "Platform/CacheFolders.h"
#include "Platform/LocalData.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/Advertising.h"
#include "Platform/Services/Facebook.h"
#include "Platform/Services/Support.h"
#include "Platform/Teardown.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/TipMini.h"

#include <utility>

namespace velloquin {
namespace {

constexpr int kNoVersion = -1;

void clearScreens(GameApplication& application)
{
    sceneStack().popAllPopup(false, true);
    application.removeGameLayerChildren();
    sceneStack().clearHistory();
    GameApplication::showCover(false);
    DeepLinkManager::singleton()->resetPendingState();
}

void forgetVersions()
{
    HudTopLayout::clearCachedUserUIAvatarVersion();
    HudTopLayout::setUserUIVersion(kNoVersion);
    HudTopLayout::setUserAvatarVersion(kNoVersion);
}

} // namespace

void HudTopLayout::logoutUser(bool deletedUser)
{
    GameApplication& application = *GameApplication::getInstance();
    LoginController::setInstallRunning(false);
    bool askInstall = application.getLoadingState() != LoadingState::Idle;
    application.setLoadingState(LoadingState::Initializing);
    if (deletedUser && getCachedUserID() > 0) {
        Pixlog::logEvent("user_login", {{"status", "login_deleted_user"}, {"target_user_id", getCachedUserID()}});
        askInstall = false;
    }
    setILoggedOut(true);
    logoutFromHelpShift();
    logoutFromFacebook();

    clearScreens(application);
    application.abandonSession();
    bars::clearBottomAlerts();
    GarmentManager::singleton()->init();
    removeManifestFile();
    // This is kept for the user, so it must be written while there is one.
    saveLocalData("0", "TutorialProgressState", "LocalData", true);
    forgetUser();

    ActionDataManager::singleton()->teardown();
    platform::tearDown();
    ModelsCache::tearDown();
    GuidedFlowManager::singleton()->removeAllGuidedFlows();
    TipMini::clearAllTips();
    if (!application.hasLoginController() || !application.getLoginController().getLoggedOut())
        BinaryDataManager::getInstance()->clearBinManagers();
    setTapJoyUserID("");
    forgetVersions();

    // Leaving the screen stopped the update, on which a return from the background relies.
    keepUpdating();
    if (askInstall) {
        RunningInstallGame = true;
        sendInstallAction();
    }
}

void HudTopLayout::forgetUser()
{
    account_reply::forgetStoredUser();
    setCachedUserID(0);
    setUserUTK("", true);
    ActionManager::singleton()->setSessionId("");

    facts.promo = facts.emailPermissions = false;
    likes = {};
    wardrobe.chosenGarments.clear();
    setUserGarmentDataID(Wardrobe::kNotFetched);
    linkChosen = {};
    RunningGetUserData = false;
    setIapPromoText("");
    setIapPromoType("");
}

void HudTopLayout::sendInstallAction()
{
    hearDroppedLaunch();
    callServer(this, "GetInstallAction", {}, &HudTopLayout::launchGameCallback);
}

/// A failure reaches here only behind a notice that the server sent in place of the answer, which restarts nothing:
/// the first screen follows it all the same.
void HudTopLayout::launchGameCallback(const GameJSONValue& data, bool success, bool)
{
    // The call sent again on the return may be answered as well as the one that the return seemed to cut.
    if (!std::exchange(RunningInstallGame, false))
        return;
    if (!RunningGetUserData)
        droppedLaunch_.stop();
    GameApplication* application = GameApplication::getInstance();
    if (success)
        application->chooseLoginFlow(data);
    application->addWelcomeScene({.newUserInstall = true, .loggedOut = true});
}

/// A server notice on another call drops the launch's calls too, and no return follows whose hook could send them
/// again: each goes again there, as the return sends it, where the launch waited for good. The return's own drop is
/// left to its hook.
void HudTopLayout::hearDroppedLaunch()
{
    droppedLaunch_.listen(this, [this](const DroppedCall& call) {
        if (call.cause != DropCause::Notice)
            return;
        if (call.action == "GetInstallAction" && RunningInstallGame)
            sendInstallAction();
        else if (call.action == "GetUserData" && RunningGetUserData)
            loadUserData(userDataCompletion_);
    });
}

void HudTopLayout::logoutUserAddWelcomeScene()
{
    logoutUser(false);
    GameApplication::getInstance()->removeGameLayerChildren();
    GameApplication::getInstance()->addWelcomeScene({});
}

} // namespace velloquin
