#include "Layouts/PopupScenes/Framework/ConnectionErrorPopup.h"

#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Platform/LocalizationManager.h"
#include "Platform/UpdateHelper.h"
#include "UI/MainScene.h"
#include "UI/Widgets/WidgetTree.h"

#include <utility>

namespace velloquin {

REGISTER_SCENE(ConnectionErrorPopup);

namespace {

constexpr const char* kRetryButton = "btn_1";
constexpr const char* kRestartButton = "btn_2";
constexpr float kTickSeconds = 1;

std::string countdownText(int seconds)
{
    if (seconds > 1)
        return localizedBuiltin("con_error_retry_seconds", seconds);
    return localizedBuiltin(seconds == 1 ? "con_error_retry_second" : "con_error_try_now");
}

void announceShowing(bool showing)
{
    engine::eventDispatcher().dispatchCustomEvent(PushedSceneBase::kConnectionErrorEvent, &showing);
}

} // namespace

void ConnectionErrorPopup::show(engine::Ref<ConnectionErrorPopupSceneData> data)
{
    hide();
    sceneStack().pushPopupToLayer("ConnectionErrorPopup", "connection_error", data, true,
                                  MainScene::kConnectionErrorLayer);
}

void ConnectionErrorPopup::hide()
{
    sceneStack().popPopupFromLayer(connectionPopup, MainScene::kConnectionErrorLayer);
}

ConnectionErrorPopup::~ConnectionErrorPopup()
{
    if (connectionPopup == this)
        connectionPopup = nullptr;
}

void ConnectionErrorPopup::onEnter()
{
    connectionPopup = this;
    // Editing keeps touch switched off, and a box that is hidden can no longer switch it back on.
    if (suspendedTextEntry_.emplace().foundAnyBox())
        engine::eventDispatcher().setEnabled(true);
    // A tutorial's step may hold touches back under its lock while it waits for a screen that this failure keeps away.
    if (sceneStack().getLockTouchEnabled() && !engine::eventDispatcher().isEnabled())
        keepTouchesThroughLock();
    PopupScene::onEnter();
    if (data())
        showContent();
    announceShowing(true);
}

void ConnectionErrorPopup::showContent()
{
    setText("txt_title", data()->title, Fit::Shrink, TextFlags::CenterVertically);
    setText("txt_description", "");
    if (data()->retrySeconds > 0 && data()->timeoutSeconds > 0) {
        updateRetryText();
        startRetryTimer();
    } else {
        setText("txt_description", data()->body, Fit::Shrink);
    }

    setText(kRetryButton, data()->retryLabel, Fit::Shrink);
    if (data()->retryLabel.empty()) {
        setVisibleAndEnabled(kRetryButton, false);
        timedOut = true;
    }
    if (data()->retrySeconds > 0)
        onTap(kRetryButton, &ConnectionErrorPopup::retryHandler);
    setText(kRestartButton, data()->restartLabel, Fit::Shrink);
    onTap(kRestartButton, &ConnectionErrorPopup::restartHandler);
}

void ConnectionErrorPopup::onExit()
{
    if (connectionPopup == this)
        connectionPopup = nullptr;
    PopupScene::onExit();
    suspendedTextEntry_.reset();
    // Only a hold that the tutorial still wants: a step that switched touches on while the dialog was up (or whose
    // switch was on its way when the dialog came) is not undone, for no later step would switch them on again.
    if (std::exchange(overrodeTouchLock_, false) && sceneStack().getLockTouchEnabled() && tutorialHoldsTouches)
        engine::eventDispatcher().setEnabled(false);
    announceShowing(false);
}

void ConnectionErrorPopup::keepTouchesThroughLock()
{
    // Not among the dialog's own steps: without it, a failure that keeps a tutorial's next screen away would leave the
    // dialog, and the game, taking no touch for good.
    overrodeTouchLock_ = true;
    engine::eventDispatcher().setEnabled(true);
}

ConnectionErrorPopup::ErrorType ConnectionErrorPopup::getErrorType() const
{
    return data() ? data()->errorType : ErrorType::RequestFailed;
}

bool ConnectionErrorPopup::goesWhenOnline() const
{
    return data() && data()->goesWhenOnline;
}

void ConnectionErrorPopup::keepWhenOnline()
{
    if (data())
        data()->goesWhenOnline = false;
}

void ConnectionErrorPopup::enableAllButtons(bool enabled)
{
    setChildEnabled(kRetryButton, enabled && !timedOut);
    setChildEnabled(kRestartButton, enabled);
}

void ConnectionErrorPopup::startRetryTimer()
{
    schedule(&ConnectionErrorPopup::updateRetryTimer, kTickSeconds, kTickSeconds);
}

void ConnectionErrorPopup::updateRetryTimer(float)
{
    const engine::Ref<ConnectionErrorPopup> keepAlive = this; // A retry that is answered at once closes the dialog.
    if (data()->retrySeconds > 0)
        --data()->retrySeconds;
    if (data()->timeoutSeconds > 0 && --data()->timeoutSeconds == 0)
        onTimeout();
    if (data()->retrySeconds <= 0 && !timedOut)
        retry();
    if (isRunning())
        updateRetryText();
}

void ConnectionErrorPopup::retry()
{
    data()->retrySeconds = 0;
    enableAllButtons(false);
    unschedule(&ConnectionErrorPopup::updateRetryTimer);
    data()->retryDelegate(std::exchange(retryNode, nullptr));
}

void ConnectionErrorPopup::onTimeout()
{
    if (data()->errorType != ErrorType::RequestFailed || std::exchange(timedOut, true))
        return;
    setChildVisible(kRetryButton, false);
    enableAllButtons(false);
    unschedule(&ConnectionErrorPopup::updateRetryTimer);
    data()->retryDelegate(nullptr);
}

void ConnectionErrorPopup::updateRetryText()
{
    if (data()->body.empty())
        return;
    const std::string text = timedOut ? data()->timeoutBody : data()->body + " " + countdownText(data()->retrySeconds);
    if (text != getText("txt_description")) // Setting the same text again would undo its fit.
        setText("txt_description", text, Fit::Shrink, TextFlags::CenterVertically);
}

void ConnectionErrorPopup::updateTryInSeconds(int seconds)
{
    if (!data())
        return;
    data()->retrySeconds = timedOut ? 0 : seconds;
    if (data()->retrySeconds > 0)
        startRetryTimer();
    updateRetryText();
    enableAllButtons(true);
}

void ConnectionErrorPopup::retryHandler(engine::Node* sender)
{
    retryNode = sender;
    data()->retrySeconds = 0;
    updateRetryTimer();
}

void ConnectionErrorPopup::restartHandler()
{
    enableAllButtons(false);
    if (const TapHandler restart = data()->restartDelegate)
        UpdateHelper::addPreUpdateFunc("ConnectionErrorPopup::restartHandler", [restart] { restart(nullptr); });
}

void ConnectionErrorPopup::onApplicationWillEnterForeground()
{
    if (!data())
        return;
    data()->retryDelegate.clear();
    data()->retrySeconds = 0;
    onTimeout();
    updateRetryText();
    enableAllButtons(true);
    updateAllTexturesOnNode(this);
}

} // namespace velloquin
