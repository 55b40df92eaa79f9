/*
 * Registers the application with the engine, carries out the launch and answers how far the
 * tutorial has come. The launch prepares files, texts, scene and configuration before
 * internetConnectivity chooses between loading, reloading and the offline handling. It also sets
 * the launch time and launch count that later returns from the background build on.
 */
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Director.h"
#include "Engine/Files/FileUtils.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/Hosts/Hosts.h"
#include "Layouts/Shell/LoadScene.h"
#include "Layouts/Shell/LoginController.h"
#include "Layouts/Shell/WelcomeScene.h"
#include "Network/ActionDataManager.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Preferences.h"
#include "Platform/UpdateHelper.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/MainScene.h"
#include "Utilities/ConfigFileLoader.h"

#include <charconv>
#include <limits>

namespace velloquin {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kLastTutorialState = 5;
constexpr int kLastStateOfFirstTutorial = 3;

// The value itself is not needed: its initialiser registers the factory during static
// initialisation, before the engine asks for an application.
[[maybe_unused]] const bool kRegistered =
    engine::Application::setFactory([]() -> engine::Application* { return new GameApplication; });

// States below 1 lie outside the tutorial, just like those above lastState.
bool isTutorialStateUpTo(int lastState)
{
    return GuidedFlowManager::serverNufState >= 1 && GuidedFlowManager::serverNufState <= lastState;
}

/// 0 when the file is missing or damaged.
int storedLaunchCount()
{
    const std::string text = loadLocalData("LocalData", "launchCount", false);
    int count = 0;
    std::from_chars(text.data(), text.data() + text.size(), count);
    // Text without leading digits, or a number too large for an int, leaves the count at 0. The
    // upper bound keeps the increments at launch and on later returns far from overflow.
    return count > 0 && count < std::numeric_limits<int>::max() / 2 ? count : 0;
}

} // namespace

GameApplication::GameApplication()
{
    UpdateHelper::install();
    installShellHosts();
}

GameApplication::~GameApplication() = default;

GameApplication* GameApplication::getInstance()
{
    // The cast holds because the factory registered above creates a GameApplication.
    return static_cast<GameApplication*>(instantiate());
}

engine::Application::ContextAttributes GameApplication::getContextAttributes() const
{
    return {.redBits = 8, .greenBits = 8, .blueBits = 8, .alphaBits = 8, .depthBits = 24, .stencilBits = 8};
}

bool GameApplication::applicationDidFinishLaunching()
{
    // Nothing writes yet, so every temporary file is one that a kill or a crash cut short.
    engine::FileUtils::removeLeftoverTemporaries(getApplicationSupportDirectory());
    engine::director().setAnimationInterval(kFrameSeconds);
    LocalizationManager::mgr.init();
    DeviceInfo::getInstance();
    if (!MainScene::gameLayer())
        createMainSceneWithBackground();
    ConfigFileLoader::mgr.init();

    // Read here for updatingMemoryCrashLogFile, which adds them to the failed_shutdown event when
    // the crash marker is found.
    lastRunningSceneName = getPrefsString("psm_running_scene_name");
    lastPopupName = getPrefsString("psm_popup_name");

    ActionDataManager::singleton()->startPolling(ActionDataManager::kDefaultPollSeconds, false);
    // Polling is set up but paused at once, before the connectivity check below decides how
    // loading begins.
    ActionDataManager::singleton()->pause();
    isGameLoaded = false;
    internetConnectivity();

    // The first return from the background measures its pixel session from this moment.
    launchTime = engine::Clock::wallSeconds();
    // A stored 7 becomes 8, and a missing or damaged file gives 1. It is saved straight away, so a
    // run that ends early still counts.
    HudTopLayout::launchCount = storedLaunchCount() + 1;
    saveLaunchCount();
    launchedFromFacebook = false;
    countNextReturnAsLaunch();
    return true;
}

void GameApplication::saveLaunchCount()
{
    // Not kept for a user: the first launch has none.
    saveLocalData(std::to_string(HudTopLayout::launchCount), "launchCount", "LocalData", false);
}

void GameApplication::countNextReturnAsLaunch()
{
    setLocalBool(kGameInfoGroup, "shouldIncrementLaunchedCount", true);
}

MainScene* GameApplication::createMainScene()
{
    MainScene::launch();
    return MainScene::singleton();
}

MainScene* GameApplication::createMainSceneWithBackground()
{
    MainScene* scene = createMainScene();
    // The old login flow gets no cover. In the new one, showCover leaves a layer that already has
    // children as it is.
    if (!UseOldLoginFlow)
        showCover(getIsUserNewInstall(false));
    return scene;
}

bool GameApplication::isUserInTutorial()
{
    return isTutorialStateUpTo(kLastTutorialState);
}

// The limit depends on the login flow: state 4 counts as completed in the new flow but not in the
// old one, where the tutorial runs up to 5. State 0 counts as completed in both.
bool GameApplication::isFirstNufCompleted() const
{
    return !isTutorialStateUpTo(UseOldLoginFlow ? kLastTutorialState : kLastStateOfFirstTutorial);
}

int GameApplication::getUserTutorialState() const
{
    // The lock has to live until the state has been read. If it was not obtained, or there is no
    // progress data, the answer is -1.
    const ModelsCacheReadLock lock;
    return lock.isLocked() && TutorialProgressData ? TutorialProgressData->state : -1;
}

} // namespace velloquin
