/*
 * Runs a screen from entry to destruction: its slides and fades, touch, the back key and
 * connection-error events. A transition looks up its widget by name, starts a label of a loaded
 * animation on it and hands `done` to `reportAfter`, which keeps it in `animationCallbacks` until
 * `animationCompleted` runs it as an action on the screen. `animations` holds what has started and
 * has neither completed nor been killed; pausing, resuming and killing work on that list. With
 * `animateTransition` clear, `onEnter` skips the transition and calls `actionSequenceFinished`
 * itself.
 */
#include "Layouts/Framework/PushedSceneBase.h"

#include "Engine/Actions/Actions.h"
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Framework/ConnectionErrorPopup.h"
#include "Network/WorkQueue.h"
#include "UI/Animation/AnimationManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <utility>

namespace velloquin {

using engine::Node;
using engine::Ref;

namespace {

constexpr const char* kSlideFile = "animation_modal";

struct Slide {
    const char* label;
    /// Where the node starts, in windows from its place.
    engine::Vec2 start;
    // Handed to `done` along with the screen when the slide ends.
    Transition transition;
};

/// In the order of SlideType.
constexpr Slide kSlides[] = {
    {"modal_slide_up_in", {0, -1}, Transition::In},     {"modal_slide_left_in", {-1, 0}, Transition::In},
    {"modal_slide_up_out", {0, 0}, Transition::Out},    {"modal_slide_left_out", {0, 0}, Transition::Out},
    {"modal_slide_right_out", {0, 0}, Transition::Out}, {"modal_slide_right_in", {1, 0}, Transition::In},
};

/// The slides are authored for nodes that hang from their top left corner, and a popup's dim does not.
void anchorAtTopLeft(Node& node)
{
    // Moves the position along with the anchor, so the node stays where it was. A 200 by 100 node
    // anchored at (0.5, 0.5) and placed at (300, 400) ends up at (200, 450). One already anchored
    // at its top left corner shifts by zero, so repeated slides do not make it drift.
    const engine::Vec2 anchor = node.getAnchorPoint();
    const engine::Size size = node.getContentSize();
    node.setAnchorPoint(engine::kAnchorTopLeft);
    node.setPosition(node.getPosition() + engine::Vec2(-anchor.x * size.width, (1 - anchor.y) * size.height));
}

} // namespace

PushedSceneBase::PushedSceneBase() = default;

PushedSceneBase::~PushedSceneBase()
{
    // The data goes first, so that textures kept in use by it alone can count as unused in the
    // next call.
    sceneData_.reset();
    engine::textureCache().removeUnusedTextures();
    // The animations' completion callbacks capture this screen as a bare pointer, so they must not
    // outlive it.
    killAnimations();
    stopListeningForConnectionErrors();
}

void PushedSceneBase::onEnter()
{
    PlacableLayout::onEnter();
    if (animateTransition)
        onEnterTransition();
    else
        actionSequenceFinished(this, Transition::In);

    if (PlacableScrollView* list = getScrollView())
        list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);

    // Popups are left out here; for other screens touch comes back after the stack's default
    // delay.
    const bool isPopup = popupTraits().has_value();
    if (!isPopup)
        sceneStack().enableTouchAfterDelay();
}

void PushedSceneBase::onExit()
{
    PlacableLayout::onExit();
    stopListeningForConnectionErrors();
}

void PushedSceneBase::postOnEnter()
{
    // A dialog that opened before this screen began to listen sent its event too early to be
    // heard, so the hook is called directly.
    if (ConnectionErrorPopup::connectionPopup)
        connectionErrorWillShow();
}

void PushedSceneBase::actionSequenceFinished(Node*, Transition)
{
    // Both parameters are ignored, so an exit that reports here resets the same state as an
    // entrance.
    transitionAnimating = false;
    enterTransitionPending = false;
    sceneStack().setPopupExitTransitionFunc(this, {});
}

void PushedSceneBase::sceneRegainedFocus()
{
    sceneStack().enableTouchAfterDelay();
}

void PushedSceneBase::readySceneFromPreservation()
{
    sceneStack().enableTouchAfterDelay();
}

void PushedSceneBase::rePrioritizeWorkOrders(int delta)
{
    WorkQueue::getInstance()->rePrioritizeWorkers(this, delta);
}

void PushedSceneBase::transitionSlideContainerLeftToCenter(const TransitionCallback& done)
{
    transitionSlide("dim", SlideType::InFromLeft);
    // `done` goes with the container's slide alone. Passed to the dim's slide too, it would be
    // called twice.
    transitionSlide(getAnimationMainContainer(), SlideType::InFromLeft, done);
}

void PushedSceneBase::transitionSlideContainerRight(const TransitionCallback& done)
{
    transitionSlide("dim", SlideType::OutToRight);
    transitionSlide(getAnimationMainContainer(), SlideType::OutToRight, done);
}

void PushedSceneBase::transitionSlideContainerLeft(const TransitionCallback& done)
{
    transitionSlide("dim", SlideType::OutToLeft);
    transitionSlide(getAnimationMainContainer(), SlideType::OutToLeft, done);
}

void PushedSceneBase::transitionSlideContainerRightToCenter(const TransitionCallback& done)
{
    transitionSlide("dim", SlideType::InFromRight);
    transitionSlide(getAnimationMainContainer(), SlideType::InFromRight, done);
}

void PushedSceneBase::transitionSlideHeaderContainerInFromRight(const TransitionCallback& done)
{
    transitionSlide("dim", SlideType::InFromRight);
    transitionSlide("header", SlideType::InFromRight);
    transitionSlide(getAnimationMainContainer(), SlideType::InFromRight, done);
}

void PushedSceneBase::transitionSlideHeaderContainerOutToRight(const TransitionCallback& done)
{
    transitionSlide("dim", SlideType::OutToRight);
    transitionSlide("header", SlideType::OutToRight);
    transitionSlide(getAnimationMainContainer(), SlideType::OutToRight, done);
}

void PushedSceneBase::transitionSlideHeaderContainerToBottom(const TransitionCallback& done)
{
    transitionDimFade(kSlideFile, "modal_fade_out");
    transitionSlide("header", SlideType::OutToBottom);
    transitionSlide(getAnimationMainContainer(), SlideType::OutToBottom, done);
}

void PushedSceneBase::transitionSlideHeaderContainerBotToCenter(const TransitionCallback& done)
{
    transitionDimFade(kSlideFile, "modal_fade_in");
    transitionSlide(getAnimationMainContainer(), SlideType::InFromBottom);
    // Here the header carries `done`, so the end of the container's slide is not what gets
    // reported.
    transitionSlide("header", SlideType::InFromBottom, done);
}

void PushedSceneBase::transitionSlide(const std::string& nodeName, SlideType type, const TransitionCallback& done)
{
    // SlideType counts from 1 and the table from 0: `OutToRight` is 5 and picks index 4,
    // "modal_slide_right_out". A new type needs its row at the matching place.
    const Slide& slide = kSlides[static_cast<int>(type) - 1];
    Node* node = findOptional(nodeName);
    const Ref<VQAnimation> animation = node ? loadAnimation(kSlideFile) : nullptr;
    // Waits until the animation has loaded, so a missing file leaves the node's anchor and
    // position untouched.
    if (animation)
        anchorAtTopLeft(*node);

    const bool started = playAnimation(animation, node, slide.label);
    // Without this jump the node would show at its final place until that first move. With a
    // window 1000 wide, `InFromRight` takes a node from x = 40 to x = 1040, and the slide brings
    // it back. Exits have a zero start and stay put.
    if (started) // The slide is relative, and makes its first move only on the next action step.
        node->setPosition(node->getPosition() +
                          engine::Vec2(slide.start.x * Placer::winWidth, slide.start.y * Placer::winHeight));
    reportAfter(started ? animation.get() : nullptr, done, slide.transition);
}

void PushedSceneBase::transitionDimFade(const std::string& file, const std::string& label,
                                        const TransitionCallback& done)
{
    Node* dim = findOptional("dim");
    const Ref<VQAnimation> animation = dim ? loadAnimation(file) : nullptr;
    const bool started = playAnimation(animation, dim, label);
    const bool isExit = label.find("_out") != std::string::npos;
    reportAfter(started ? animation.get() : nullptr, done, isExit ? Transition::Out : Transition::In);
}

Ref<VQAnimation> PushedSceneBase::loadAnimation(const std::string& file)
{
    return AnimationManager::getInstance()->createWithJSONFileName(
        file, [this](VQAnimation* animation) { animationCompleted(animation); });
}

bool PushedSceneBase::playAnimation(VQAnimation* animation, Node* actor, const std::string& label)
{
    if (!animation || !actor)
        return false;
    animation->setAnimActor(actor);
    // A label that fails to start keeps the animation off the list, and the callers then pass null
    // to `reportAfter` so that `done` does not wait for it.
    if (!animation->playAnimationLabel(label, false))
        return false;
    animations.emplace_back(animation);
    return true;
}

void PushedSceneBase::reportAfter(VQAnimation* animation, const TransitionCallback& done, Transition transition)
{
    if (!done)
        return;
    // Wrapped in an action, `done` runs from the screen's action step and not inside the call that
    // started or completed the animation.
    auto report = engine::actions::callWithNode([done, transition](Node* screen) {
        // `done` may close the screen, so this reference holds it until the call returns.
        const Ref<Node> keepAlive = screen;
        done(screen, transition);
    });
    if (animation)
        animationCallbacks[animation].push_back(std::move(report));
    else
        runAction(report);
}

void PushedSceneBase::animationCompleted(VQAnimation* animation)
{
    // Taking the entry out of the map before running it means that each report is started once,
    // even if completion is signalled again.
    if (const auto callbacks = animationCallbacks.extract(animation)) {
        for (engine::Action* report : callbacks.mapped())
            runAction(report);
    }
    // Comes last because the list may hold the last reference to the animation.
    std::erase(animations, animation);
}

void PushedSceneBase::killAnimations()
{
    // The callbacks go first, and the list is emptied before the loop, so a completion signalled
    // during a kill finds nothing to report and cannot change the list being walked.
    animationCallbacks.clear();
    for (VQAnimation* animation : std::exchange(animations, {}))
        AnimationManager::getInstance()->killAnimation(animation);
}

void PushedSceneBase::pauseActionsWaitForNextFrame()
{
    for (VQAnimation* animation : animations)
        animation->pauseAnimation();
    scheduleOnce(&PushedSceneBase::updateActions);
}

void PushedSceneBase::endPendingWork()
{
    // The start of the screen's own animations, held for a frame, is no work that it waits for: it stays, or they
    // would stand still while the screen goes.
    const bool animationsHeld = isScheduled(&PushedSceneBase::updateActions);
    // The schedule is looked up before this call, since afterwards it may be gone.
    PlacableLayout::endPendingWork();
    if (animationsHeld)
        scheduleOnce(&PushedSceneBase::updateActions);
}

void PushedSceneBase::updateActions(float)
{
    for (VQAnimation* animation : animations) {
        animation->resumeAnimation();
        // Set only when there is an animation to resume. `actionSequenceFinished` clears it, so a
        // transition held this way has to end there.
        transitionAnimating = true;
    }
}

void PushedSceneBase::setKeypadEnabled(bool enabled)
{
    // The listener is created on the first enabling and reused after that; disabling before then
    // does nothing.
    if (enabled && !keyListener_) {
        keyListener_ = engine::make<engine::KeyListener>();
        keyListener_->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
            // Other keys return before the flag is touched. A back key that arrives while
            // `onBackKey` is still running finds the flag set and is dropped.
            if (key != engine::KeyCode::Back || std::exchange(handlingBackKey_, true))
                return;
            // `onBackKey` may close this screen, and the flag is still written after it returns.
            const Ref<Node> keepAlive = this;
            onBackKey(event);
            handlingBackKey_ = false;
        };
        engine::eventDispatcher().addListener(keyListener_, this);
    }
    if (keyListener_)
        keyListener_->setEnabled(enabled);
}

void PushedSceneBase::listenForConnectionErrors()
{
    // A repeated call neither adds a second listener nor raises `listenerCount` again.
    if (connectionErrorListener)
        return;
    connectionErrorListener = engine::eventDispatcher().addCustomEventListener(
        kConnectionErrorEvent, [this](engine::CustomEvent* event) { onConnectionErrorEvent(event); });
    ++listenerCount;
}

void PushedSceneBase::stopListeningForConnectionErrors()
{
    // Both `onExit` and the destructor come here; the second call finds no listener and leaves the
    // count alone.
    if (!connectionErrorListener)
        return;
    engine::eventDispatcher().removeListener(connectionErrorListener);
    connectionErrorListener.reset();
    --listenerCount;
}

void PushedSceneBase::onConnectionErrorEvent(engine::CustomEvent* event)
{
    // The user data is read as a pointer to bool, so whoever sends this event must pass exactly
    // that; an event without data is ignored.
    if (!event || !event->getUserData())
        return;
    if (*static_cast<const bool*>(event->getUserData()))
        connectionErrorWillShow();
    else
        connectionErrorWillHide();
}

} // namespace velloquin
