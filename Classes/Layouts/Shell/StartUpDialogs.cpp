/*
 * Holds the alerts, the sign-in popup and the back-key rule that the start-up screens share.
 * Opening the popup sets the application's loading state to idle, and the state is restored here
 * only if the popup could not be opened. quitOnBackKey() leaves a listener registered with the
 * screen.
 */
#include "Layouts/Shell/StartUpDialogs.h"

#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Account/GenericLoginPopupSceneData.h"
#include "Layouts/Shell/GameApplication.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "Platform/Services/NativeAlerts.h"

namespace velloquin {

void showOfflineAlert()
{
    showInfoAlert(localizedBuiltin("Internet connectivity error"),
                  localizedBuiltin("You must be connected to the internet in order to submit"), localizedBuiltin("OK"));
}

void showAccountFailedAlert(const std::string& message)
{
    showInfoAlert(localizedBuiltin("Loading Account Failed"), message, localizedBuiltin("OK"));
}

void showSignInPopup(const std::string& title, const std::vector<std::string>& buttonLabels, bool newUserInstall)
{
    GameApplication* application = GameApplication::getInstance();
    // Read before the state is overwritten: if it was idle already, there is nothing to restore.
    const bool wasLoading = application->getLoadingState() != LoadingState::Idle;
    application->setLoadingState(LoadingState::Idle);

    auto data = engine::make<GenericLoginPopupSceneData>();
    data->setPopupSize(GenericPopupSceneData::PopupHeight::Medium);
    data->setText(title);
    data->newUserInstall = newUserInstall;
    // Incremented before use, so the first label goes to button 1 and the second to button 2.
    int index = 0;
    for (const std::string& label : buttonLabels)
        data->setupButtonByIndex(++index, label, {}, {.showWithoutHandler = true});
    // Nothing else would let the loading go on.
    if (!sceneStack().pushPopup("GenericLoginPopup", "generic", data, kReplacePrevious) && wasLoading)
        application->restoreLastLoadingState();
}

void quitOnBackKey(engine::Node& screen)
{
    auto listener = engine::make<engine::KeyListener>();
    // Other keys return before the flag is touched. A Back that arrives while one is still being
    // handled finds it set and is ignored, so the game is not told to quit twice.
    listener->onKeyReleased = [&screen, busy = false](engine::KeyCode key, engine::Event* event) mutable {
        if (key != engine::KeyCode::Back || std::exchange(busy, true))
            return;
        if (handleBackKey(BackKeyKind::Uncovered, event, &screen))
            android_exitGame(false);
        busy = false;
    };
    engine::eventDispatcher().addListener(listener, &screen);
}

} // namespace velloquin
