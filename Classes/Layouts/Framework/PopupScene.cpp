#include "Layouts/Framework/PopupScene.h"

#include "Engine/Render/TextureCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Animation/VQAnimation.h"
#include "UI/Layout/Placer.h"
#include "UI/Widgets/PlacableButton.h"

#include <algorithm>
#include <set>

namespace velloquin {

using engine::Node;
using engine::Ref;

REGISTER_SCENE(PopupScene);

namespace {

/// Popups whose entrance ended under another popup, which the tutorials have yet to hear have loaded. A popup leaves
/// the set as it tells, and as it goes.
std::set<const PopupScene*>& loadedWhileCovered()
{
    static std::set<const PopupScene*> popups;
    return popups;
}

/// On the stack, under another popup. A popup on a layer of its own is never the stack's top, nor covered by it.
bool isCoveredOnTheStack(const PopupScene& popup)
{
    const PushedSceneManager& stack = sceneStack();
    return stack.currentPopup.get() != &popup && std::ranges::any_of(stack.getPopupStack(), [&](const auto& entry) {
               return entry.instance.get() == &popup;
           });
}

} // namespace

PopupScene::PopupScene()
    : enterAnimations{{"container", {"animation_popup", "popup_in"}}, {"dim", {"animation_popup", "popup_fade_in"}}},
      exitAnimations{{"container", {"animation_popup", "popup_out"}}, {"dim", {"animation_popup", "popup_fade_out"}}}
{
    setIsTouchEnabled(true);
}

PopupScene::~PopupScene()
{
    loadedWhileCovered().erase(this);
}

void PopupScene::onEnter()
{
    setsavedHistoryCount(sceneStack().getPopupCount() + 1);
    if (!isOverlay)
        parseIfEmpty();
    PushedSceneBase::onEnter();
}

void PopupScene::postOnEnter()
{
    PushedSceneBase::postOnEnter();
    fixDim();
    startEntrance();
    scaleDim(); // The animation has set the scale of its first keyframe.
    if (!animations.empty())
        pauseActionsWaitForNextFrame();
}

void PopupScene::startEntrance()
{
    const TransitionFunc pushedEntrance = sceneStack().getPopupEnterTransitionFunc(this);
    if (forceEnterAnimations || (!pushedEntrance && !isFullScreenPopup))
        runAnimsList(enterAnimations);
    else if (pushedEntrance)
        pushedEntrance(*this, transitionFinished());
    else if (!enterTransitionPending)
        reportAfter(nullptr, transitionFinished(), Transition::In);
}

void PopupScene::onExit()
{
    killAnimations();
    animationQueue_.clear();
    PushedSceneBase::onExit();
    engine::textureCache().removeUnusedTextures();
    decrementOverlayCount();
}

void PopupScene::actionSequenceFinished(Node* node, Transition transition)
{
    PushedSceneBase::actionSequenceFinished(node, transition);
    if (transition == Transition::In)
        sceneStack().setPopupExitTransitionFunc(this, &PopupScene::transitionPopOut);
    fixDim();
    sceneStack().enableTouchAfterDelay();
    // A tutorial that hears that a popup has loaded points at the top popup's widgets and presses them. A popup that
    // another was pushed over while it slid in (a warning of its own, a dialog that a reply brought) is not the top:
    // told now, the tutorial would point its tip at the other popup, at nothing, and wait for good for a press that
    // found no button. So a covered popup tells once it is the top again, which departs from telling at the end of
    // every entrance; one that was hidden plays its entrance again then, and tells at its end.
    if (transition == Transition::In && isCoveredOnTheStack(*this)) {
        loadedWhileCovered().insert(this);
        return;
    }
    // A popup closed while it slid in (the events hub, reloading on a return from the background, closes its event
    // card) may still end its entrance before it is taken off the layer. It has gone from the stack, so it tells of
    // no load, which departs from telling at the end of every entrance: told, a tutorial would point at the popup
    // now on top, or at nothing, and wait for good for a press that found no button.
    if (transition == Transition::In && sceneStack().isLeaving(this))
        return;
    GuidedFlowManager::fireEvent(transition == Transition::In ? "POPUP_LOADED" : "REMOVE_POPUP", getObjectType());
}

void PopupScene::popupRegainedFocus()
{
    if (std::exchange(missedForeground, false))
        onApplicationWillEnterForeground();
    sceneStack().enableTouchAfterDelay();
    if (loadedWhileCovered().erase(this) > 0)
        GuidedFlowManager::fireEvent("POPUP_LOADED", getObjectType());
}

void PopupScene::prepareHideSelfForOtherPopup()
{
    setVisible(false);
}

void PopupScene::prepareShowSelfFromOtherPopup()
{
    // The entrance that plays again tells of the popup at its end.
    loadedWhileCovered().erase(this);
    setVisible(true);
    postOnEnter();
}

void PopupScene::setButtonsEnabled(Node* node, bool enabled)
{
    if (!node)
        return;
    for (Node* child : node->copyChildren()) {
        setButtonsEnabled(child, enabled);
        if (auto* button = dynamic_cast<PlacableButton*>(child))
            button->setEnabled(enabled);
    }
}

void PopupScene::fixDim()
{
    if (Node* dim = findOptional("dim")) {
        dim->setAnchorPoint(engine::kAnchorMiddle);
        dim->setPosition(Placer::winWidth / 2, Placer::winHeight / 2);
        scaleDim();
    }
}

void PopupScene::scaleDim()
{
    Node* dim = findOptional("dim");
    if (dim && dim->getContentSize().height > 0)
        dim->setScale(Placer::winHeight / dim->getContentSize().height * 2);
}

void PopupScene::setIsOverlay(bool overlay)
{
    isOverlay = overlay;
    if (overlay)
        sceneStack().setOverlayCount(sceneStack().getOverlayCount() + 1);
}

void PopupScene::decrementOverlayCount()
{
    if (isOverlay && !std::exchange(overlayCountReleased, true))
        sceneStack().setOverlayCount(sceneStack().getOverlayCount() - 1);
}

std::optional<PopupTraits> PopupScene::popupTraits() const
{
    return PopupTraits{isFullScreenPopup, isOverlay, getPlacerShouldAddScrollHeight()};
}

void PopupScene::runAnimsList(const AnimationMap& entries)
{
    Ref<VQAnimation> lastPlayed;
    for (const auto& [path, entry] : entries) {
        const auto animation = loadAnimation(entry.file);
        if (playAnimation(animation, findOptional(path), entry.label))
            lastPlayed = animation;
    }
    reportAfter(lastPlayed, transitionFinished(), entries == enterAnimations ? Transition::In : Transition::Out);
}

void PopupScene::runCloseTransition(const TransitionCallback& done)
{
    killAnimations();
    setButtonsEnabled(this, false);
    fixDim();
    if (!exitAnimations.empty())
        runAnimsList(exitAnimations);
    reportAfter(animations.empty() ? nullptr : animations.back().get(), done, Transition::Out);
    scaleDim();
}

namespace {

/// A step that came out empty is no step: a group of none would stall the queue, as nothing in it goes on.
PopupScene::ActionGroup withoutEmptySteps(PopupScene::ActionGroup group)
{
    std::erase_if(group, [](const PopupScene::QueuedAction& step) { return !step.first; });
    return group;
}

} // namespace

void PopupScene::pushAnimationToQueue(ActionGroup group)
{
    group = withoutEmptySteps(std::move(group));
    if (!group.empty())
        animationQueue_.push_back(std::move(group));
}

void PopupScene::pushAnimationToQueueFront(ActionGroup group)
{
    group = withoutEmptySteps(std::move(group));
    if (!group.empty())
        animationQueue_.push_front(std::move(group));
}

void PopupScene::animationRunNext(Node*)
{
    if (animationQueue_.empty())
        return;
    const ActionGroup group = std::move(animationQueue_.front());
    animationQueue_.pop_front();
    for (const auto& [action, node] : group)
        (node ? node.get() : this)->runAction(action);
}

} // namespace velloquin
