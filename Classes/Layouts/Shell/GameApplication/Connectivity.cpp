#include "Platform/Services/Connectivity.h"

#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/FeatureTogglesDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Base/Scheduler.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Framework/ConnectionErrorPopup.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionDataManager/ConnectionTexts.h"
#include "Network/Channel/Credentials.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/CrashReports.h"
#include "Platform/UpdateHelper.h"
#include "UI/MainScene.h"
#include "Utilities/Base64.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {
namespace {

constexpr float kOfflineDialogDelay = 0.01F;
constexpr std::size_t kExceptionTextLimit = 2048;

/// Whether the popups hold a dialog that leads to a reload, shown, covered or waiting to come back.
bool holdsAReloadDialog()
{
    return std::ranges::any_of(sceneStack().getPopupStack(), [](const PushedSceneManager::PopupData& entry) {
        const auto* data = dynamic_cast<const ConfirmationSceneData*>(entry.sceneData.get());
        return data && data->doesReloadGame;
    });
}

} // namespace

bool GameApplication::getInternetConnectivityAlertOpen() const
{
    // Departure: the flag alone answered until the alert's button was pressed, but the dialog can go without it, as
    // when the clan's about tab closes every popup on the return from the background: no restart alert showed again,
    // and a failure that only the restart mends left the game stuck for good. The alert counts while it is scheduled
    // or among the popups. One queued for the next frame is not among them yet: asking again queues it under the same
    // name, which replaces it, so that it still shows once.
    return InternetConnectivityAlertOpen &&
           (engine::scheduler().isScheduled(this, &GameApplication::internetConnectivityPopup) || holdsAReloadDialog());
}

bool GameApplication::areConnectionPopupsOn()
{
    if (readModel<FeatureTogglesDataObject>())
        return isFeatureOn(Feature::UseNewRetryOption);
    return ActionDataManager::singleton()->usesNewRetryOption();
}

void GameApplication::internetConnectivity()
{
    setRunningInternetConnectivityWorker(false);
    if (!getConnectivityStatus()) {
        internetConnectivityWorker();
        return;
    }

    const bool isSignedIn = HudTopLayout::getCachedUserID() > 0;
    if (std::exchange(InternetConnectivityAlertOpen, false) && !isSignedIn)
        ActionDataManager::singleton()->retryFirstPoll(false);
    if (isSignedIn)
        reloadGame();
    else
        loadGame();
}

void GameApplication::internetConnectivityWorker()
{
    if (areConnectionPopupsOn())
        return;
    InternetConnectivityAlertOpen = true;
    engine::scheduler().scheduleOnce(this, &GameApplication::internetConnectivityPopup, kOfflineDialogDelay);
}

void GameApplication::runInternetConnectivityFromCache()
{
    setRunningInternetConnectivityWorker(true);
    postWork(this, "run_internet_connectivity_from_cache", &GameApplication::internetConnectivity);
}

void GameApplication::internetConnectivityPopup(float)
{
    showReloadDialog(localizedBuiltin("Internet Unavailable"),
                     localizedBuiltin("Internet connection unavailable. Please close and re-open."),
                     localizedBuiltin("Retry"), {this, &GameApplication::internetConnectivityConfirmed});
}

void GameApplication::showReloadDialog(const std::string& title, const std::string& message, const std::string& button,
                                       FastDelegate0 onButton)
{
    showConfirmation({.title = title,
                      .body = message,
                      .yesLabel = button,
                      .yesHandler = [onButton = std::move(onButton)] { onButton(); },
                      .doesReloadGame = true},
                     kReplacePrevious);
}

void GameApplication::internetConnectivityShowAlert(const std::string& title, const std::string& message,
                                                    bool goesWhenOnline)
{
    if (!MainScene::gameLayer())
        createMainSceneWithBackground();

    if (!areConnectionPopupsOn()) {
        if (!getInternetConnectivityAlertOpen()) {
            InternetConnectivityAlertOpen = true;
            UpdateHelper::addPreUpdateFunc("reload_game_popup", [=, this] { reloadGamePopup(title, message); });
        }
    } else if (ConnectionErrorPopup* open = ConnectionErrorPopup::connectionPopup;
               open && (open->getErrorType() != ConnectionErrorPopup::ErrorType::RequestFailed || goesWhenOnline)) {
        // The open dialog now also answers this failure, and must wait for the restart.
        if (!goesWhenOnline)
            open->keepWhenOnline();
    } else {
        // Over nothing, or in place of the failed calls' dialog: that one goes once they have gone through again, and
        // this failure would go with it, unanswered. The restart answers both.
        auto data = engine::make<ConnectionErrorPopupSceneData>();
        data->title = title;
        data->body = data->timeoutBody = message;
        data->restartLabel = StringUtil::getUpperString(localizedBuiltin("Restart"));
        data->errorType = ConnectionErrorPopup::ErrorType::ConnectivityLost;
        data->goesWhenOnline = goesWhenOnline;
        data->restartDelegate = {this, &GameApplication::reloadGameConfirmed};
        ConnectionErrorPopup::show(data);
    }
}

void GameApplication::reloadGamePopup(const std::string& title, const std::string& message)
{
    showReloadDialog(title.empty() ? connectionErrorTitle() : title, message.empty() ? pleaseRestartMessage() : message,
                     localizedBuiltin("Restart"), {this, &GameApplication::reloadGameConfirmed});
}

void GameApplication::connectionError()
{
    internetConnectivityShowAlert(connectionErrorTitle(), pleaseRestartMessage());
}

void GameApplication::internetConnectivityShowAlertWithBreadcrumb(const std::string& text)
{
    leaveBreadcrumb(text);
    connectionError();
}

void GameApplication::handleException(const std::string& text)
{
    const std::string safeText = withoutCredentials(text);
    const char* ending = safeText.size() > kExceptionTextLimit ? "[[CROPPED]]" : "[[END]]";
    Pixlog::logEvent("cpp_exception",
                     {{"exception_data", base64_encode(safeText.substr(0, kExceptionTextLimit) + ending)}});
    internetConnectivityShowAlertWithBreadcrumb(safeText);
}

void GameApplication::reloadGameConfirmed()
{
    ConnectionErrorPopup::hide();
    reloadGame();
}

void GameApplication::loadingTimeoutRetryPressed()
{
    Pixlog::logEvent("LoadingTimeoutPressed");
    reloadGame();
}

} // namespace velloquin
