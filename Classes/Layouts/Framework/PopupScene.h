#pragma once

#include "Layouts/Framework/PushedSceneBase.h"

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velloquin {

/// The base of every popup. It keeps the backdrop "dim" over the window, plays the entrance and the exit, and takes
/// every touch that its widgets do not, unless it is an overlay.
class PopupScene : public PushedSceneBase {
public:
    struct AnimationEntry {
        std::string file;
        std::string label;
        bool operator==(const AnimationEntry&) const = default;
    };
    /// What to play, by the dotted path of the widget to play it on.
    using AnimationMap = std::map<std::string, AnimationEntry>;

    /// An action and the node to run it on; null stands for the popup.
    using QueuedAction = std::pair<engine::Ref<engine::Action>, engine::Ref<engine::Node>>;
    using ActionGroup = std::vector<QueuedAction>;

    PopupScene();
    ~PopupScene() override;

    /// Parses the layout, unless the popup is an overlay or has been parsed.
    void onEnter() override;
    void postOnEnter() override;
    void onExit() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;

    virtual void popupLostFocus() {}
    virtual void popupRegainedFocus();
    /// Whether the popup may send the player to the system's notification settings while it is on top.
    virtual bool offersNotificationSettings() const { return false; }
    virtual void prepareHideSelfForOtherPopup();
    /// Shows the popup and plays its entrance again.
    virtual void prepareShowSelfFromOtherPopup();

    /// Reaches every button below `node`, at any depth.
    virtual void setButtonsEnabled(engine::Node* node, bool enabled);

    /// Centres "dim" and scales it to cover the window.
    void fixDim();

    /// An overlay leaves the scene beneath it in use. Each call with true counts it in the stack's overlay count.
    void setIsOverlay(bool overlay);
    bool getIsOverlay() const { return isOverlay; }
    /// Takes the popup out of that count, once.
    void decrementOverlayCount();
    /// Whether the popup can be pushed onto the popup stack by its name. One that lives only inside the screen that
    /// shows it says no, and the stack then opens nothing in its place.
    virtual bool standsOnPopupStack() const { return true; }
    /// Set by the stack as the popup leaves it, or is replaced on it, whoever closes it. Such a popup may still slide
    /// out for a while, but it never comes back as the same instance.
    void markLeftStack() { leftStack = true; }
    bool hasLeftStack() const { return leftStack; }

    virtual bool getPlacerShouldAddScrollHeight() const { return placerShouldAddScrollHeight; }
    virtual void setPlacerShouldAddScrollHeight(bool add) { placerShouldAddScrollHeight = add; }
    std::optional<PopupTraits> popupTraits() const override;

    /// Plays the entries and reports to `actionSequenceFinished`: as an entrance when they equal `enterAnimations`,
    /// else as an exit.
    void runAnimsList(const AnimationMap& entries);
    /// Disables the buttons and plays `exitAnimations`.
    void runCloseTransition(const TransitionCallback& done);
    /// The exit transition that a popup gets once its entrance has finished.
    void transitionPopOut(const TransitionCallback& done) { runCloseTransition(done); }

    // For popups that play their content in steps: a group's last action calls animationRunNext.
    void pushAnimationToQueue(ActionGroup group);
    void pushAnimationToQueue(QueuedAction action) { pushAnimationToQueue(ActionGroup{std::move(action)}); }
    void pushAnimationToQueueFront(ActionGroup group);
    void pushAnimationToQueueFront(QueuedAction action) { pushAnimationToQueueFront(ActionGroup{std::move(action)}); }
    void animationRunNext(engine::Node* sender = nullptr);

    /// The game returned to the foreground while the popup was covered; it is told when it regains the focus.
    bool missedForeground = false;
    /// Told of the return to the foreground at once even while covered, as a popup must be whose request went out from
    /// a dialog of its own that stays on top of it until the reply.
    bool hearsReturnWhileCovered = false;

protected:
    /// By default "container" and "dim" fade in and out.
    AnimationMap enterAnimations;
    AnimationMap exitAnimations;
    /// Plays `enterAnimations` even though the popup has an entrance of its own or was pushed with one.
    bool forceEnterAnimations = false;
    /// The popup is placed on the whole window and runs its own entrance.
    bool isFullScreenPopup = false;

private:
    void startEntrance();
    void scaleDim();

    std::deque<ActionGroup> animationQueue_;
    bool placerShouldAddScrollHeight = true;
    bool isOverlay = false;
    bool overlayCountReleased = false;
    bool leftStack = false;
};

} // namespace velloquin
