#include "Avatar/ManifestManager.h"
#include "Chat/ChatClient.h"
#include "Controllers/Store/EarnDiamondsController.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Director.h"
#include "Engine/Http/HttpClient.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/LoginPopupScene.h"
#include "Layouts/PopupScenes/Framework/ConnectionErrorPopup.h"
#include "Layouts/PopupScenes/Store/IAPPlusEarnPopup.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/LoginController.h"
#include "Layouts/Shell/WelcomeScene.h"
#include "Network/ActionDataManager.h"
#include "Network/NetworkManager.h"
#include "Network/WorkQueue.h"
#include "Platform/AssetCache/FileMap.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Platform/Services/AbsentFeatures.h"
#include "Platform/Services/Connectivity.h"
#include "Platform/Services/CrashReports.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/MainScene.h"
#include "Utilities/SimpleFileIO.h"

namespace velloquin {
namespace {

/// A return later than this after the last one starts a new pixel session.
constexpr std::int64_t kPixelSessionSeconds = 899;

/// A file that exists while the game is in the foreground: found at launch, it shows that the last run ended there.
std::string crashMarkerPath()
{
    return getApplicationSupportDirectory() + "fchk.tivro";
}

void writeCrashMarker()
{
    simple_file_io::writeFileAtomically(crashMarkerPath(), "data");
}

void tellSceneAndTopPopup(void (PushedSceneBase::*hook)())
{
    if (const engine::Ref<PushedSceneBase> scene = sceneStack().currentScene)
        (*scene.*hook)();
    if (const engine::Ref<PopupScene> popup = sceneStack().currentPopup)
        (*popup.*hook)();
}

void saveManifests()
{
    if (HudTopLayout::getUserAvatarVersion() == HudTopLayout::kModernVersion)
        ManifestManager::getInstance()->saveMeshManifestToDisk();
    ManifestManager::getInstance()->saveTarManifestToDisk();
}

void suspendChat()
{
    ChatClient* chat = ChatClient::getInstance();
    chat->inClanPopupAtBackground = chat->holdUnreadUntilNewer = sceneStack().isCurrentPopup("ClanPopup");
    chat->setDidEnterBackgroundLatestMessageTimestamp(chat->getLatestMessageTimestamp());
    chat->setUnreadMessagesCount(0);
    chat->stop();
}

/// These popups switch their buttons off before they send the player out of the game.
void enableButtonsOfTopPopup()
{
    if (auto* login = sceneStack().currentPopupAs<LoginPopupScene>())
        login->enableButtons();
    else if (auto* store = sceneStack().currentPopupAs<IAPPlusEarnPopup>()) {
        if (EarnDiamondsController* earn = store->getEarnDiamondsController())
            earn->enableButtons(true, true);
    }
}

/// Covered popups are told of the return when they are on top again, unless they asked to hear of it at once.
void tellCoveredPopups()
{
    std::vector<engine::Ref<PopupScene>> toldNow;
    for (const PushedSceneManager::PopupData& entry : sceneStack().getPopupStack()) {
        if (!entry.instance || entry.instance == sceneStack().currentPopup)
            continue;
        if (entry.instance->hearsReturnWhileCovered)
            toldNow.emplace_back(entry.instance);
        else
            entry.instance->missedForeground = true;
    }
    // Apart from the walk, since a popup that is told may change the stack.
    for (const engine::Ref<PopupScene>& popup : toldNow)
        popup->onApplicationWillEnterForeground();
}

void repeatRequestsOfScene()
{
    if (auto* tabScene = sceneStack().currentSceneAs<LevelOne>())
        tabScene->runRequests();
    else if (PushedSceneBase* scene = sceneStack().currentScene; scene && scene->isDressingScene())
        scene->runRequest();
}

} // namespace

void GameApplication::applicationDidEnterBackground()
{
    GuidedFlowManager::fireEvent("DID_ENTER_BACKGROUND", "*");
    setTimeUserEnteredBackground(engine::Clock::wallSeconds());
    didEnterBackground = true;
    dismissSharingOptions();
    if (ConnectionErrorPopup* popup = ConnectionErrorPopup::connectionPopup)
        popup->onApplicationDidEnterBackground();

    leaveBreadcrumb("applicationDidEnterBackground");
    updatingMemoryCrashLogFile();
    simple_file_io::DeleteFile(crashMarkerPath());
    Pixlog::logAction("Exit");
    launchedFromFacebook = false;
    ActionDataManager::singleton()->debugDumpCallbacks();

    FileMap::requestAbort(true);
    countNextReturnAsLaunch();
    saveManifests();
    engine::director().stopAnimation();
    tellSceneAndTopPopup(&PushedSceneBase::onApplicationDidEnterBackground);
    NetworkManager::GetInstance()->resetLowSpaceWarnings();
    suspendChat();
    engine::HttpClient::instance().clearQueues();
    DeepLinkManager::singleton()->executeCachedPixlogs(true);
    if (!android_is_amazon_build())
        android_stopScreenRecording();
}

void GameApplication::applicationWillEnterForeground()
{
    sceneStack().setLockTouchEnabled(false);
    if (ConnectionErrorPopup* popup = ConnectionErrorPopup::connectionPopup)
        popup->onApplicationWillEnterForeground();
    if (!std::exchange(didEnterBackground, false))
        return;

    leaveBreadcrumb("applicationWillEnterForeground");
    const std::int64_t now = engine::Clock::wallSeconds();
    if (now - std::exchange(launchTime, now) > kPixelSessionSeconds) {
        Pixlog::getInstance()->initialize(kPixlogGameName);
        Pixlog::logAction("Return");
    }
    if (!simple_file_io::FileExists(crashMarkerPath()))
        writeCrashMarker();
    engine::director().startAnimation();
    if (shouldIncrementLaunchedCount())
        ++HudTopLayout::launchCount;
    saveLaunchCount();

    ActionDataManager* requests = ActionDataManager::singleton();
    requests->setStartTime();
    requests->teardown();
    requests->enableCURLRequests();

    if (wasAwayTooLong()) {
        offerIdleReload();
    } else if (wasSignInCutShort()) {
        requests->retryFirstPoll(false);
        internetConnectivity();
    } else {
        resumeAfterBackground();
    }
}

bool GameApplication::wasAwayTooLong() const
{
    const std::int64_t limit = readField(&GameDataObject::inactivityTimeLimit);
    return TimeUserEnteredBackground != 0 && limit != 0 &&
           TimeUserEnteredBackground + limit < engine::Clock::wallSeconds();
}

void GameApplication::offerIdleReload()
{
    leaveBreadcrumb("applicationIdleThresholdExceeded");
    setTimeUserEnteredBackground(0);
    showReloadDialog(localizedBuiltin("inactive_title"), localizedBuiltin("inactive_message"),
                     localizedBuiltin("inactive_btn_title"), {this, &GameApplication::inactiveLimitExceededCallback});
}

// The return has dropped the request for an account or a token, and no screen or flag would send it again.
bool GameApplication::wasSignInCutShort() const
{
    return launchStepDone && !isUserDataLoaded && !welcomeScene && loadingState != LoadingState::Idle &&
           !hud().getRunningGetUserData() && !hud().getRunningInstallGame();
}

void GameApplication::resumeAfterBackground()
{
    if (welcomeScene) {
        ActionDataManager::singleton()->retryFirstPoll(false);
        welcomeScene->onApplicationWillEnterForeground();
    }
    if (!std::exchange(foregroundCheckPending, true))
        hud().keepUpdating();
    hud().updateAllTextures();
    if (loadingState != LoadingState::Idle)
        GuidedFlowManager::fireEvent("CAME_FROM_BACKGROUND", "*");
    hud().onApplicationWillEnterForeground();
}

void GameApplication::runForegroundCheck()
{
    foregroundCheckPending = false;
    foregroundCheckAwaitsNetwork = false;
    if (getConnectivityStatus()) {
        appForegroundProcess();
        return;
    }
    // Not among the return's own steps. With the connection popups on, the offline branch shows nothing of its own, and
    // the alert for the lost connection goes by itself once the network is back: nothing would then tell the screens
    // of the return, and a popup that waits for it (its buttons off while the player was away, or a check that the
    // return gave up) would ignore touch for good. The check runs again when the network is back. Without the popups,
    // the offline dialog's retry reloads the game.
    foregroundCheckAwaitsNetwork = areConnectionPopupsOn();
    postWork(this, "internet_connectivity_worker", &GameApplication::internetConnectivityWorker, 1);
}

void GameApplication::connectivityRegained()
{
    // Away again, the next return runs a check of its own.
    if (didEnterBackground || !std::exchange(foregroundCheckAwaitsNetwork, false))
        return;
    if (!std::exchange(foregroundCheckPending, true))
        hud().keepUpdating();
}

void GameApplication::appForegroundProcess()
{
    ComingFromBackground = true;
    ActionDataManager::singleton()->retryFirstPoll(true);
    hud().resendCutInstallAction();
    reloadWebView();
    enableButtonsOfTopPopup();
    saveLocalData("", "videoKey", "videoFile", true);

    tellSceneAndTopPopup(&PushedSceneBase::onApplicationWillEnterForeground);
    if (loginController && loadingState == LoadingState::Idle)
        loginController->onApplicationWillEnterForeground();
    if (getRunningInternetConnectivityWorker())
        runInternetConnectivityFromCache();
    tellCoveredPopups();
    repeatRequestsOfScene();
    continueLoadingAfterBackground();
}

void GameApplication::continueLoadingAfterBackground()
{
    const bool isIdle = loadingState == LoadingState::Idle;
    const engine::Layer* layer = MainScene::gameLayer();
    if ((layer && layer->getChildren().empty()) || isShowingLoadScene()) {
        ComingFromBackground = false;
        if (!isIdle)
            reloadGame();
        return;
    }

    if (HudTopLayout::getCachedUserID() == 0) {
        ComingFromBackground = false;
        if (welcomeScene)
            welcomeScene->enableButtons();
        hud().setUserDataCompletion({});
    } else if (!isIdle) {
        loadProgress = 0;
        loadingState = LoadingState::Initializing;
        hud().setUserDataCompletion({this, &GameApplication::userDataUpdated});
    }
}

void GameApplication::updatingMemoryCrashLogFile(float)
{
    engine::scheduler().unschedule(this, &GameApplication::updatingMemoryCrashLogFile);
    if (!crashCheckPending)
        return;
    if (!getCrashlyticsDataUpdated()) {
        engine::scheduler().schedule(this, &GameApplication::updatingMemoryCrashLogFile);
        return;
    }

    crashCheckPending = false;
    // A crash has been reported already, by the crash reporter.
    if (simple_file_io::FileExists(crashMarkerPath()) && !getCrashlyticsDidLastCrash()) {
        PixelPairs pairs;
        if (!lastRunningSceneName.empty())
            pairs.add({"psm_running_scene_name", lastRunningSceneName});
        if (!lastPopupName.empty())
            pairs.add({"psm_popup_name", lastPopupName});
        Pixlog::logEvent("failed_shutdown", pairs);
    }
    writeCrashMarker();
}

} // namespace velloquin
