#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Engine/Base/Application.h"
#include "Engine/Base/Ref.h"
#include "Engine/Forward.h"
#include "Utilities/Delegate.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace velloquin {

class LoadingScreen;
class LoadScene;
class LoginController;
class MainScene;
class UserTutorialProgressTrackerDataObject;
class WelcomeScene;

/// The steps between the launch and the first scene.
enum class LoadingState : int {
    NotStarted = -1,
    /// A sign-in or language dialog holds the steps back.
    Idle = 0,
    Initializing = 1,
    Garments = 2,
    Filters = 3,
    Brands = 4,
    Stores = 5,
    Finished = 6,
};

/// The application object: it launches the game, loads it up to the first scene, takes it to the background and back,
/// and reloads it within the running process. Main thread only, but for the flags that are atomic.
class GameApplication final : public engine::Application, public engine::Object {
public:
    /// The user's data has been taken in, so loading may finish.
    static inline bool readyToLoadApp = false;

    GameApplication();
    ~GameApplication() override;
    /// Never null.
    static GameApplication* getInstance();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    ContextAttributes getContextAttributes() const override;
    void deviceTokenReceived() {}

    static MainScene* createMainScene();
    MainScene* createMainSceneWithBackground();
    std::uint32_t getMainSceneBGColor() const { return 0; }

    // The new-user tutorial

    static bool isUserInTutorial();
    bool isFirstNufCompleted() const;
    /// -1 until the server has reported any progress.
    int getUserTutorialState() const;
    UserTutorialProgressTrackerDataObject* getTutorialProgressData() const { return TutorialProgressData; }
    void setTutorialProgressData(UserTutorialProgressTrackerDataObject* data) { TutorialProgressData = data; }

    // Signing in

    bool getUseOldLoginFlow() const { return UseOldLoginFlow; }
    void setUseOldLoginFlow(bool useOld) { UseOldLoginFlow = useOld; }
    /// When it answers true it has also reset the stored identifiers and preferences.
    static bool getIsUserNewInstall(bool logPixel);
    void setNewUserInstall(bool isNew);
    /// Creates the controller on first need.
    LoginController& getLoginController();
    bool hasLoginController() const { return loginController != nullptr; }
    /// Takes the login flow from a "GetInstallAction" reply; false when it names none.
    bool chooseLoginFlow(const GameJSONValue& reply);
    /// The tag of the first screen, the welcome or the loading screen, on the game layer.
    static constexpr int kStartUpScreenTag = 0;
    /// The address that the last sign-in by e-mail was tried with, for the next try in this run.
    const std::string& getLoginEmail() const { return loginEmail; }
    void setLoginEmail(std::string email) { loginEmail = std::move(email); }

    /// How the newer flow lets a player without a session in.
    struct Welcome {
        bool newUserInstall = false;
        /// A dialog asks how to go on, instead of a guest account being made at once.
        bool loggedOut = false;
        bool showSignOutNotice = true;
    };
    /// The welcome scene of the older flow, or the login controller of the newer one.
    void addWelcomeScene(Welcome welcome);

    // Loading

    /// What the loading bar divides `getLoadProgress()` by; one more than the progress ever reaches.
    static constexpr int getMaxLoadCount() { return 411; }
    float getLoadProgress() const { return loadProgress; }
    LoadingState getLoadingState() const { return loadingState; }
    void setLoadingState(LoadingState state);
    void restoreLastLoadingState();
    bool getInitialGotUserDataUpdated() const { return InitialGotUserDataUpdated; }
    /// The first scene has been reached, and no loading screen has come up since.
    bool getIsGameLoaded() const { return isGameLoaded; }
    bool isShowingLoadScene() const;

    void loadGame();
    /// Goes on from the user's data to the catalogues and the game data.
    void userDataLoaded();
    /// The HUD calls it every frame while `isUserDataLoaded` is set.
    void update(float dt);
    /// Sends the promo code that waits among the user variables, if any.
    void redeemQuenbryCode();
    /// Lets go of what belongs to a session whose models are about to be freed.
    void abandonSession();

    /// Hangs the bare cover picture on the game layer, when that is empty.
    static void showCover(bool newInstall);
    /// Takes the bare cover picture off the game layer.
    static void removeGameLayerSprites();
    void removeGameLayerChildren();

    // Connectivity, errors and the reload

    /// Whether failures show the connection-error popup, rather than a plain dialog.
    static bool areConnectionPopupsOn();
    /// Loads or reloads the game when the device is online.
    void internetConnectivity();
    /// The device has a network again: the check of a return that found none runs at the next frame.
    void connectivityRegained();
    /// The alert that offers a restart. Only the alert for a lost connection goes when the connection returns: any
    /// other stands for a failure that only the restart gets past.
    void internetConnectivityShowAlert(const std::string& title, const std::string& message,
                                       bool goesWhenOnline = false);
    /// The same with the standard texts.
    void connectionError();
    void internetConnectivityShowAlertWithBreadcrumb(const std::string& text);
    /// Reports a caught exception and offers a restart.
    void handleException(const std::string& text);
    /// Tears the game down at the start of the next frame and loads it again.
    void reloadGame();

    /// Whether an alert for the connection, offering a restart or a retry, is on its way or among the popups.
    bool getInternetConnectivityAlertOpen() const;
    void setInternetConnectivityAlertOpen(bool open) { InternetConnectivityAlertOpen = open; }
    bool getRunningInternetConnectivityWorker() const { return RunningInternetConnectivityWorker; }
    void setRunningInternetConnectivityWorker(bool running) { RunningInternetConnectivityWorker = running; }

    // The background

    bool getComingFromBackground() const { return ComingFromBackground; }
    void setComingFromBackground(bool coming) { ComingFromBackground = coming; }
    bool getdidEnterBackground() const { return didEnterBackground; }
    void setdidEnterBackground(bool did) { didEnterBackground = did; }
    std::int64_t getTimeUserEnteredBackground() const { return TimeUserEnteredBackground; }
    void setTimeUserEnteredBackground(std::int64_t seconds) { TimeUserEnteredBackground = seconds; }
    bool getDidReceiveResultFromActivity() const { return DidReceiveResultFromActivity; }
    void setDidReceiveResultFromActivity(bool did) { DidReceiveResultFromActivity = did; }

    bool isUserDataLoaded = false;
    /// Loading has found the user's model, so a promo code can be redeemed at once.
    bool userDataReady = false;
    bool launchStepDone = false;
    /// Set while the reload tears the game down and starts it again.
    bool isReloading = false;
    /// A return to the foreground waits for the next frame's connectivity check.
    bool foregroundCheckPending = false;
    std::atomic<bool> launchedFromFacebook = false;

private:
    static constexpr const char* kPixlogGameName = "tivro_android";

    static void saveLaunchCount();
    static void countNextReturnAsLaunch();

    // Signing in
    void listenToTutorialProgress();
    void loadKnownUser(const std::string& idText, bool hasToken);
    void launchGameCallback(const GameJSONValue& reply, bool success, bool handled);
    void loadNewGame(Welcome welcome);
    void loadUserDataWithToken(bool hasToken);
    void fetchedUTK(const GameJSONValue& reply, bool success, bool handled);

    // The game data
    void userDataUpdated();
    void requestGameData();
    std::string takePendingDataKey();
    void modelAddedFromStringCb();
    void addGarmentDataWorker();
    void garmentDataLoaded(const GameJSONValue& reply, bool success, bool handled);
    void clearCache();

    // The loading steps
    void restartLoadingSteps();
    void stopLoadingSteps();
    void updateForGarmentData(float dt = 0);
    void runLoadingStep(float dt);
    void refreshAfterBackground();
    void awaitCatalogues();
    void loadFilters();
    void loadBrands();
    void awaitStores();
    void awaitUserModels();
    static void processGarmentResponse();
    void announceStep(const char* text, LoadingState state);
    void sendLoadingStatePixlog(const char* text, LoadingState state);
    bool canFinishLoading() const;
    void finishLoading();

    // The game layer
    /// Replaces what is on the game layer by the loading screen of the flow in use.
    void showLoadingScreen(FastDelegate0 retry);
    void updateLoadingSceneBar(const std::string& text);
    void removeWelcomeScene();
    void removeLoadScene();

    // Connectivity and the reload
    void internetConnectivityWorker();
    void runInternetConnectivityFromCache();
    void internetConnectivityPopup(float);
    void internetConnectivityConfirmed() { internetConnectivity(); }
    /// A dialog whose one button is the only way on.
    static void showReloadDialog(const std::string& title, const std::string& message, const std::string& button,
                                 FastDelegate0 onButton);
    void reloadGamePopup(const std::string& title, const std::string& message);
    void reloadGameConfirmed();
    void inactiveLimitExceededCallback() { reloadGame(); }
    void loadingTimeoutRetryPressed();
    void runReload();
    void tearDownForReload();

    // The background
    bool wasAwayTooLong() const;
    void offerIdleReload();
    void resumeAfterBackground();
    bool wasSignInCutShort() const;
    void runForegroundCheck();
    void appForegroundProcess();
    void continueLoadingAfterBackground();
    void updatingMemoryCrashLogFile(float dt = 0);

    std::atomic<bool> UseOldLoginFlow = false;
    engine::Ref<LoginController> loginController;
    std::string loginEmail;
    /// Owned by the model cache.
    UserTutorialProgressTrackerDataObject* TutorialProgressData = nullptr;
    engine::CustomListener* tutorialProgressListener = nullptr;

    // Each is set while it is on the game layer.
    engine::Ref<LoadScene> loadScene;
    engine::Ref<LoadingScreen> loadingScene;
    engine::Ref<WelcomeScene> welcomeScene;

    LoadingState loadingState = LoadingState::NotStarted;
    LoadingState previousLoadingState = LoadingState::Idle;
    LoadingState lastLoadingPixelState = LoadingState::NotStarted;
    float loadProgress = 0;
    bool isGameLoaded = true;
    bool InitialGotUserDataUpdated = false;
    /// The "Data" of the stored game-data reply.
    GameJSONValue gameDataValue;
    std::vector<std::string> pendingDataKeys;

    bool InternetConnectivityAlertOpen = false;
    bool RunningInternetConnectivityWorker = false;

    /// Of the launch or the last return to the foreground, in seconds since the epoch.
    std::int64_t launchTime = 0;
    std::int64_t TimeUserEnteredBackground = 0;
    bool didEnterBackground = false;
    /// The connectivity check of the last return found no network: it runs again once the network is back.
    bool foregroundCheckAwaitsNetwork = false;
    bool ComingFromBackground = false;
    std::atomic<bool> DidReceiveResultFromActivity = false;

    bool crashCheckPending = false;
    /// What was on screen when the previous run ended.
    std::string lastRunningSceneName;
    std::string lastPopupName;
};

} // namespace velloquin
