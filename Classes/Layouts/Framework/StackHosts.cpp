#include "Layouts/Framework/StackHosts.h"

#include "Layouts/Framework/DeepLinkManager.h"
#include "Layouts/Framework/FrameworkHost.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Framework/ConnectionErrorPopup.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <cmath>

namespace velloquin {

namespace {

/// Points a frame.
constexpr float kBusyScrollSpeed = 300;

bool isListDragged(PushedSceneBase* screen)
{
    const PlacableScrollView* list = screen ? screen->getScrollView() : nullptr;
    return list && list->isDragging();
}

SceneType currentSceneType()
{
    const PushedSceneBase* scene = sceneStack().currentScene;
    return scene ? SwitchSceneManager::getSceneTypeFromName(scene->objectType) : SceneType::None;
}

} // namespace

void StackUIHost::fireGuidedFlowEvent(const std::string& event, engine::Node* payload)
{
    GuidedFlowManager::fireEvent(event, payload);
}

bool StackUIHost::isTabScenePageShowing() const
{
    return sceneStack().currentScene && sceneStack().currentScene->isTabScene() && !sceneStack().currentPopup;
}

void StackUIHost::popTopPopup()
{
    sceneStack().popPopup();
}

std::int64_t StackUIHost::cachedUserId() const
{
    return FrameworkSessionHost::current().getCachedUserID();
}

bool StackNetworkScreenHost::isScreenBusy() const
{
    PushedSceneBase* scene = sceneStack().currentScene;
    PushedSceneBase* popup = sceneStack().currentPopup;
    if (!scene)
        return false;
    if (scene->transitionAnimating || (popup && popup->transitionAnimating) ||
        FrameworkHudHost::current().isMenuSliding())
        return true;
    const PlacableScrollView* list = scene->getScrollView();
    return list && std::abs(list->getVelocity()) > kBusyScrollSpeed && (isListDragged(scene) || isListDragged(popup));
}

void StackNetworkScreenHost::showConfirmation(const Confirmation& confirmation)
{
    velloquin::showConfirmation({.title = confirmation.title,
                                 .body = confirmation.message,
                                 .yesLabel = confirmation.firstButton,
                                 .noLabel = confirmation.secondButton,
                                 .yesHandler = confirmation.onFirstButton,
                                 .noHandler = confirmation.onSecondButton},
                                kReplacePrevious);
}

void StackNetworkScreenHost::popPopup()
{
    sceneStack().popPopup();
}

void StackNetworkScreenHost::popAllPopups()
{
    sceneStack().popAllPopup();
}

std::optional<NetworkScreenHost::ConnectionErrorType> StackNetworkScreenHost::shownConnectionError() const
{
    const ConnectionErrorPopup* popup = ConnectionErrorPopup::connectionPopup;
    if (!popup)
        return std::nullopt;
    const bool retryable = popup->getErrorType() == ConnectionErrorPopup::ErrorType::RequestFailed;
    return retryable ? ConnectionErrorType::Retryable : ConnectionErrorType::RestartOnly;
}

void StackNetworkScreenHost::showConnectionError(const ConnectionError& error)
{
    auto data = engine::make<ConnectionErrorPopupSceneData>();
    data->title = error.title;
    data->body = error.body;
    data->timeoutBody = error.timeoutBody;
    data->retryLabel = error.retryText;
    data->restartLabel = error.restartText;
    data->timeoutSeconds = error.timeoutSeconds;
    data->retrySeconds = error.tryInSeconds;
    if (error.onRetry)
        data->retryDelegate = [onRetry = error.onRetry](engine::Node* button) { onRetry(button != nullptr); };
    data->restartDelegate = error.onRestart;
    ConnectionErrorPopup::show(data);
}

void StackNetworkScreenHost::updateTryInSeconds(int seconds)
{
    if (ConnectionErrorPopup* popup = ConnectionErrorPopup::connectionPopup)
        popup->updateTryInSeconds(seconds);
}

void StackNetworkScreenHost::hideConnectionError()
{
    ConnectionErrorPopup::hide();
}

engine::Node* StackPlatformScreenHost::currentScene() const
{
    return sceneStack().currentScene;
}

engine::Node* StackPlatformScreenHost::currentPopup() const
{
    return sceneStack().currentPopup;
}

void StackPlatformScreenHost::popPopup()
{
    sceneStack().popPopup();
}

bool StackPlatformScreenHost::isDressingSceneCurrent() const
{
    return sceneStack().currentScene && sceneStack().currentScene->isDressingScene();
}

bool StackPlatformScreenHost::isShopGarmentListCurrent() const
{
    return currentSceneType() == SceneType::ShopPage;
}

bool StackPlatformScreenHost::popupOffersNotificationSettings() const
{
    return sceneStack().isCurrentPopup("AccountInfoPopup") || sceneStack().isCurrentPopup("TourPopup");
}

void StackPlatformScreenHost::setLaunchLinkParams(const LinkParams& params)
{
    DeepLinkManager::singleton()->setLaunchLinkParams(params);
}

void StackPlatformScreenHost::addCachedPixlog(const LinkParams& fields)
{
    DeepLinkManager::singleton()->addCachedPixlog(fields);
}

void StackTutorialHost::enableTouchUnderLock()
{
    sceneStack().setLockTouchEnabled(false);
    sceneStack().enableTouchAfterDelay();
    sceneStack().setLockTouchEnabled(true);
}

void StackTutorialHost::disableTouchUnderLock()
{
    sceneStack().setLockTouchEnabled(false);
    sceneStack().touchEnabled(false);
    sceneStack().setLockTouchEnabled(true);
}

} // namespace velloquin
