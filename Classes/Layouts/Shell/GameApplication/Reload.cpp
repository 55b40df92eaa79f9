/*
 * Restarts the session without ending the program. reloadGame queues the work to run ahead of an
 * update instead of inside its caller, which can be the loading screen that the teardown removes.
 * runReload then clears the old session, reopens the server channel and goes one of three ways: a
 * data load for a known user, the login if the launch step is done, or else the whole launch.
 */
#include "Avatar/GarmentDownloadManager.h"
#include "Chat/ChatClient.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/LoginController.h"
#include "Network/ActionDataManager.h"
#include "Network/NetworkManager.h"
#include "Network/WorkQueue.h"
#include "Platform/Services/AbsentFeatures.h"
#include "Platform/UpdateHelper.h"
#include "Store/StoreCheckout.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/TipMini.h"

namespace velloquin {
namespace {

/// Whether the session has a token to go on with. One in its stored form loses the id in front.
bool keepSessionToken()
{
    const std::string token = HudTopLayout::getUserUTK();
    if (token.empty() || token.find('-') != std::string::npos)
        return false;
    // For user 42, "42:abc" becomes "abc", while a token without that prefix is kept as it is.
    if (const std::string prefix = HudTopLayout::getCachedUserIDAsString() + ":"; token.starts_with(prefix))
        HudTopLayout::setUserUTK(token.substr(prefix.size()), false);
    return true;
}

void restartServerChannel()
{
    ActionDataManager* requests = ActionDataManager::singleton();
    requests->teardown();
    requests->setStartTime();
    requests->setDisabled(false);
    // The poll comes last, when the channel has its new start time and is enabled again.
    requests->retryFirstPoll(false);
}

} // namespace

void GameApplication::reloadGame()
{
    UpdateHelper::addPreUpdateFunc("GameApplication::reloadGame", [this] { runReload(); });
}

void GameApplication::abandonSession()
{
    // awaitCatalogues and canFinishLoading both need this flag, so no load can complete until it
    // is set again.
    readyToLoadApp = false;
    stopLoadingSteps();
    setTutorialProgressData(nullptr);
    filterData().clearFilterData();
    TipMini::clearAllTips();

    ChatClient* chat = ChatClient::getInstance();
    chat->inClanPopupAtBackground = chat->holdUnreadUntilNewer = false;
    chat->setDidEnterBackgroundLatestMessageTimestamp(0);
    chat->stop();

    NetworkManager::GetInstance()->cancelAllCallbacks();
    GarmentDownloadManager::getInstance()->cancelAllDownloads();
    StoreCheckout::getInstance()->forgetRunningPurchase();
}

void GameApplication::tearDownForReload()
{
    ActionDataManager::singleton()->resetConnectionError();
    isUserDataLoaded = false;
    closeWebView();
    closeFaq();
    setInternetConnectivityAlertOpen(false);
    engine::eventDispatcher().setEnabled(true);
    // Left set, this would send runLoadingStep to the background refresh, which unschedules the
    // steps instead of advancing them.
    ComingFromBackground = false;
    foregroundCheckAwaitsNetwork = false;

    abandonSession();
    WorkQueue::getInstance()->removeAllWorkers();
    ModelsCache::tearDown();
    GuidedFlowManager::singleton()->removeAllGuidedFlows();
    // The screens go first, so that what they tell the hub as they leave does not reach the next one.
    removeGameLayerChildren();
    HudTopLayout::teardown();
}

void GameApplication::runReload()
{
    isReloading = true;
    tearDownForReload();

    // Read after the hub's teardown, so the id that is still there then decides the way taken
    // below.
    const std::int32_t userId = HudTopLayout::getCachedUserID();
    hud().setCachedUserID(userId);
    hud().setUserDataCompletion({this, &GameApplication::userDataLoaded});
    pendingDataKeys.clear();
    loadProgress = 0;
    // Assigned directly and not through setLoadingState, so previousLoadingState keeps its value.
    loadingState = LoadingState::Initializing;
    restartServerChannel();

    if (userId != 0) {
        // Without a usable token, this asks the server for one before it loads the data.
        loadUserDataWithToken(keepSessionToken());
        hud().getCurrentLocale(true);
        showLoadingScreen({this, &GameApplication::reloadGame});
    } else if (launchStepDone) {
        showCover(true);
        getLoginController().initialize();
    } else {
        // The launch was offline and never looked for a stored player, whom a new guest would replace.
        showCover(false);
        loadGame();
    }

    ActionDataManager::singleton()->logError({}, ActionDataManager::ErrorCode::RestartGame);
    isReloading = false;
}

} // namespace velloquin
