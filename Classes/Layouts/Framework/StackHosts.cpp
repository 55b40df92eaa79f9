/*
 * Answers what the UI, network, platform and tutorial layers ask about screens, by reading and
 * driving the shared sceneStack(). The tutorial passes scene data as plain engine::Object; it is
 * cast to SceneDataBase here, and an object of another class counts as no data. The current scene
 * and popup can each be missing, so the queries check for that and answer false, null or None. The
 * connection error dialog is reached through its own static pointer rather than the stack, and the
 * tutorial's touch calls leave a flag on its class that has to follow the state of the touches.
 */
#include "Layouts/Framework/StackHosts.h"

#include "Layouts/Framework/FrameworkHost.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Framework/ConnectionErrorPopup.h"
#include "Layouts/PopupScenes/Framework/DynamicSizePopupData.h"
#include "Layouts/PopupScenes/Tutorials/GenericTipPopup.h"
#include "Layouts/PopupScenes/Tutorials/GenericTipPopupData.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <cmath>

namespace velloquin {

namespace {

/// Points a frame.
constexpr float kBusyScrollSpeed = 300;

// Accepts null, so a caller can pass the current popup without checking that there is one.
bool isListDragged(PushedSceneBase* screen)
{
    const PlacableScrollView* list = screen ? screen->getScrollView() : nullptr;
    return list && list->isDragging();
}

// Goes by the class name of the scene. Types that share one class can't be told apart this way;
// the lookup gives the first that matches.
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

// A popup over the tab scene is enough to make this false.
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

// Busy means that a transition or the menu is moving, or that a list is being flung by the finger.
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
    // The speed is taken from the scene's list, but the drag may be on the popup's. A speed of
    // -350 during a drag counts as busy, since the sign is dropped; 350 with no list dragged does
    // not, and neither does a slow drag at 100.
    return list && std::abs(list->getVelocity()) > kBusyScrollSpeed && (isListDragged(scene) || isListDragged(popup));
}

void StackNetworkScreenHost::showConfirmation(const Confirmation& confirmation)
{
    // The namespace has to be spelled out: inside this method the bare name would find the method
    // itself.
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

// The error type is asked first, so a failed request is Retryable whatever goesWhenOnline() says.
// That second question only splits the other errors into RestartOnly and AwaitsRestart.
std::optional<NetworkScreenHost::ConnectionErrorType> StackNetworkScreenHost::shownConnectionError() const
{
    const ConnectionErrorPopup* popup = ConnectionErrorPopup::connectionPopup;
    if (!popup)
        return std::nullopt;
    if (popup->getErrorType() == ConnectionErrorPopup::ErrorType::RequestFailed)
        return ConnectionErrorType::Retryable;
    return popup->goesWhenOnline() ? ConnectionErrorType::RestartOnly : ConnectionErrorType::AwaitsRestart;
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
    // The test has to come before the wrapping, because a lambda around an empty handler would
    // itself count as set. The handler learns whether a button was pressed: a call with a null
    // node arrives as false.
    if (error.onRetry)
        data->retryDelegate = [onRetry = error.onRetry](engine::Node* button) { onRetry(button != nullptr); };
    data->restartDelegate = error.onRestart;
    ConnectionErrorPopup::show(data);
}

// Without a dialog on screen the number is dropped, not kept for the next one.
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

// The page is recognised by its class name through the table of SwitchSceneManager.
bool StackPlatformScreenHost::isShopGarmentListCurrent() const
{
    return currentSceneType() == SceneType::ShopPage;
}

bool StackPlatformScreenHost::popupOffersNotificationSettings() const
{
    return sceneStack().currentPopup && sceneStack().currentPopup->offersNotificationSettings();
}

// The lock is lifted for the change and put back at once, so that after the call the stack is
// locked again but the tutorial no longer claims the touches.
void StackTutorialHost::enableTouchUnderLock()
{
    sceneStack().setLockTouchEnabled(false);
    sceneStack().enableTouchAfterDelay();
    sceneStack().setLockTouchEnabled(true);
    ConnectionErrorPopup::tutorialHoldsTouches = false;
}

void StackTutorialHost::disableTouchUnderLock()
{
    sceneStack().setLockTouchEnabled(false);
    sceneStack().touchEnabled(false);
    sceneStack().setLockTouchEnabled(true);
    // Set before the dialog is spoken to, so that it already finds the hold in place.
    ConnectionErrorPopup::tutorialHoldsTouches = true;
    // The connection dialog's way out works through the lock; the hold comes when the dialog goes.
    if (ConnectionErrorPopup* dialog = ConnectionErrorPopup::connectionPopup)
        dialog->keepTouchesThroughLock();
}

// Unlike enableTouchUnderLock(), this leaves the lock off. It has to be lifted before touches are
// asked for again.
void StackTutorialHost::releaseTouchLock()
{
    sceneStack().setLockTouchEnabled(false);
    ConnectionErrorPopup::tutorialHoldsTouches = false;
    sceneStack().enableTouchAfterDelay();
}

engine::Node* StackTutorialHost::rootNode(Root root) const
{
    // The bars are not on the stack and end in null here. They are listed instead of covered by a
    // default, so that a compiler can warn when Root gains a value.
    switch (root) {
    case Root::Scene:
        return sceneStack().currentScene.get();
    case Root::Popup:
        return sceneStack().currentPopup.get();
    case Root::Hud:
    case Root::Nav:
    case Root::Menu:
        break;
    }
    return nullptr;
}

// Null when no scene is on its way in.
engine::Node* StackTutorialHost::sceneBeingPushed() const
{
    return sceneStack().nextScene.get();
}

bool StackTutorialHost::isTipOnTop() const
{
    return sceneStack().currentPopupAs<GenericTipPopup>() != nullptr;
}

void StackTutorialHost::popPopup(bool immediate)
{
    sceneStack().popPopup(immediate);
}

void StackTutorialHost::popAllPopups()
{
    sceneStack().popAllPopup(false, true);
}

// Only leaves a flag on the stack; a popup that is already open stays.
void StackTutorialHost::suppressNextPopup()
{
    sceneStack().skipNextPopup = true;
}

void StackTutorialHost::suppressNextScene()
{
    sceneStack().skipNextScene = true;
}

// Finds out whether the switch was taken on by comparing the stack before and after. A locked
// destination returns without a push, so both pointers stay the same and the answer is false.
bool StackTutorialHost::switchScene(const std::string& scene, const std::string& layout,
                                    engine::Ref<engine::Object> sceneData)
{
    const PushedSceneManager& stack = sceneStack();
    // Kept as bare addresses for comparing only. The scenes behind them may be gone after the
    // switch and must not be read through these pointers.
    const PushedSceneBase* shown = stack.currentScene.get();
    const PushedSceneBase* coming = stack.nextScene.get();
    // An object that is not SceneDataBase turns into null here, and the scene is then opened as if
    // no data had been given.
    SwitchSceneManager::switchScene(scene, layout,
                                    engine::Ref<SceneDataBase>(dynamic_cast<SceneDataBase*>(sceneData.get())));
    // A scene taken on comes as the next one, or as the first when none is shown yet.
    return stack.currentScene.get() != shown || (stack.nextScene && stack.nextScene.get() != coming);
}

// Replaces the popup that is open, where showTip() leaves it in place.
void StackTutorialHost::pushPopup(const std::string& popup, const std::string& layout,
                                  engine::Ref<engine::Object> sceneData)
{
    sceneStack().pushPopup(popup, layout, engine::Ref<SceneDataBase>(dynamic_cast<SceneDataBase*>(sceneData.get())),
                           {.removePrevious = true, .hidePrevious = true, .animate = true});
}

// Copies the bubble into popup data field by field, so a field added to TipBubble reaches the
// popup only when it is copied here too.
void StackTutorialHost::showTip(const TipBubble& bubble, bool queued)
{
    auto data = engine::make<GenericTipPopupData>();
    data->text = bubble.text;
    data->yesLabel = bubble.yesLabel;
    data->noLabel = bubble.noLabel;
    data->offset = bubble.offset;
    data->manualClose = bubble.manualClose;
    data->arrowLocation = bubble.arrowLocation;
    // Without a target the data keeps its default rectangle.
    if (bubble.target) {
        // The bubble measures from the target's top edge.
        data->target = *bubble.target;
        // A target at y 100 and 40 high is passed on with y 140; its height stays 40.
        data->target.origin.y += data->target.size.height;
    }
    data->yesHandler = bubble.yesHandler;
    data->noHandler = bubble.noHandler;
    data->isAnswerAwaited = bubble.isAnswerAwaited;
    // The tip points at something on the screen below, so what is open stays open and visible.
    const PopupOptions keepPrevious{.removePrevious = false, .hidePrevious = false, .animate = true};
    if (queued)
        sceneStack().queueNextPopup("GenericTipPopup", "tip_generic", data, keepPrevious);
    else
        sceneStack().pushPopup("GenericTipPopup", "tip_generic", data, keepPrevious);
}

// Does nothing when another popup, or none, is on top.
void StackTutorialHost::enableTipButtons()
{
    if (auto* tip = sceneStack().currentPopupAs<GenericTipPopup>())
        tip->enableButtons(true);
}

// The check keeps this from closing a popup of another kind that has come up over the tip or
// replaced it.
void StackTutorialHost::popTipIfOnTop()
{
    if (isTipOnTop())
        sceneStack().popPopup(true);
}

engine::Ref<engine::Object> StackTutorialHost::createSceneData(const GameJSONValue& json)
{
    return SceneDataBase::createSceneDataFromJson(json);
}

// Reads into the object given, not into a copy. False means that it was null or no scene data, and
// nothing was parsed.
bool StackTutorialHost::parseIntoSceneData(engine::Object* sceneData, const GameJSONValue& json)
{
    auto* data = dynamic_cast<SceneDataBase*>(sceneData);
    if (data)
        data->parseJson(json);
    return data != nullptr;
}

void StackTutorialHost::setButtonHandlers(engine::Object* sceneData, const TapHandler& first, const TapHandler& second,
                                          const TapHandler& third)
{
    auto* data = dynamic_cast<SceneDataBase*>(sceneData);
    // All handlers are replaced together, so an empty one passed in clears what was set before.
    if (!data)
        return;
    data->setBtn1Delegate(first);
    data->setBtn2Delegate(second);
    // A popup of dynamic size has two buttons.
    if (!dynamic_cast<DynamicSizePopupData*>(data))
        data->setBtn3Delegate(third);
}

namespace {

// Data that the screen already has is parsed over in place, so other holders of the same object
// see the change. Only a screen without data gets a new object, and only then is the member "type"
// used here to choose the class.
void injectInto(PushedSceneBase* screen, const GameJSONValue& json)
{
    if (!screen)
        return;
    if (SceneDataBase* data = screen->getSceneData())
        data->parseJson(json);
    else
        screen->setSceneData(SceneDataBase::createSceneDataFromJson(json));
}

} // namespace

void StackTutorialHost::injectSceneData(const GameJSONValue& json)
{
    // A scene on its way in goes first: during a switch the values are meant for it, and the
    // current scene is about to leave.
    PushedSceneBase* scene = sceneStack().nextScene ? sceneStack().nextScene.get() : sceneStack().currentScene.get();
    injectInto(scene, json);
}

void StackTutorialHost::injectPopupData(const GameJSONValue& json)
{
    injectInto(sceneStack().currentPopup.get(), json);
}

// Applies to the scene shown now, not to one on its way in; without a scene the call has no
// effect.
void StackTutorialHost::setResetSceneOnForeground(bool reset)
{
    if (PushedSceneBase* scene = sceneStack().currentScene.get())
        scene->setResetSceneOnForground(reset);
}

} // namespace velloquin
