#pragma once

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataBase.h"
#include "Layouts/Framework/Transition.h"
#include "UI/Layout/PlacableLayout.h"

#include <map>
#include <string>
#include <vector>

namespace velloquin {

class VQAnimation;

/// The base of every full-screen scene and every popup: a layout with the data it was opened with, its transitions,
/// and the hooks that the scene stack calls as it shows, covers, uncovers and preserves screens.
class PushedSceneBase : public PlacableLayout {
public:
    enum class SlideType {
        InFromBottom = 1,
        InFromLeft = 2,
        OutToBottom = 3,
        OutToLeft = 4,
        OutToRight = 5,
        InFromRight = 6,
    };

    static constexpr Transition kTransition_In = Transition::In;
    static constexpr Transition kTransition_Out = Transition::Out;

    /// The custom event of the connection-error dialog; its data points to whether the dialog shows.
    static constexpr const char* kConnectionErrorEvent = "ConnectionErrorPopupShowing";
    /// How many screens listen to it.
    static inline int listenerCount = 0;

    PushedSceneBase();
    ~PushedSceneBase() override;

    SceneDataBase* getSceneData() const { return sceneData_; }
    void setSceneData(engine::Ref<SceneDataBase> data) { sceneData_ = std::move(data); }

    /// Null when the screen was opened without data, or with data of another class.
    template <class Data>
    Data* sceneDataAs() const
    {
        return dynamic_cast<Data*>(getSceneData());
    }

    /// The name that the class is registered under.
    std::string getObjectType() const override { return objectType; }
    virtual bool isDressingScene() const { return false; }

    void onEnter() override;
    void onExit() override;

    // What the scene stack and the application tell a screen.

    /// A popup has just been added, or is shown again.
    virtual void postOnEnter();
    /// The place to start an entrance of the screen's own.
    virtual void onEnterTransition() {}
    /// An entrance or exit has ended.
    virtual void actionSequenceFinished(engine::Node* node, Transition transition);
    virtual void sceneLostFocus() {}
    virtual void sceneRegainedFocus();
    virtual void prepareSceneForPreservation() {}
    virtual void readySceneFromPreservation();
    virtual void onApplicationWillEnterForeground() {}
    virtual void onApplicationDidEnterBackground() {}
    virtual void onUserDataUpdated() {}
    /// A dressing scene sends its request again after a return to the foreground.
    virtual void runRequest() {}
    /// A confirmation has opened over the scene; a native text view of the scene's would cover it.
    virtual void hideNativeTextView() {}

    // Transitions. Each reports its end to `done`, also when its widgets or its animation file are missing.

    /// The widget that the slides move.
    virtual std::string getAnimationMainContainer() const { return "container"; }
    virtual engine::Node* getMoveableContainerNode() { return nullptr; }

    virtual void transitionSlideContainerLeftToCenter(const TransitionCallback& done);
    virtual void transitionSlideContainerRight(const TransitionCallback& done);
    virtual void transitionSlideContainerLeft(const TransitionCallback& done);
    virtual void transitionSlideContainerRightToCenter(const TransitionCallback& done);
    virtual void transitionSlideHeaderContainerInFromRight(const TransitionCallback& done);
    virtual void transitionSlideHeaderContainerOutToRight(const TransitionCallback& done);
    virtual void transitionSlideHeaderContainerToBottom(const TransitionCallback& done);
    virtual void transitionSlideHeaderContainerBotToCenter(const TransitionCallback& done);

    void transitionSlide(const std::string& nodeName, SlideType type, const TransitionCallback& done = {});
    /// Plays a label on "dim". A label that contains "_out" counts as an exit.
    void transitionDimFade(const std::string& file, const std::string& label, const TransitionCallback& done = {});

    /// The usual `done` of an entrance: this screen's own `actionSequenceFinished`.
    TransitionCallback transitionFinished() { return {this, &PushedSceneBase::actionSequenceFinished}; }

    virtual void animationCompleted(VQAnimation* animation);
    /// Stops the screen's animations; their callbacks are never called.
    void killAnimations();
    /// Holds them for a frame, so that the slow frame that built the screen does not eat their start.
    void pauseActionsWaitForNextFrame();
    void endPendingWork() override;

    virtual void rePrioritizeWorkOrders(int delta);

    virtual bool getResetSceneOnForground() const { return ResetSceneOnForground; }
    virtual void setResetSceneOnForground(bool reset) { ResetSceneOnForground = reset; }
    virtual bool getisSceneCurrentlyPreserved() const { return isSceneCurrentlyPreserved; }
    virtual void setisSceneCurrentlyPreserved(bool preserved) { isSceneCurrentlyPreserved = preserved; }

    /// Set by the scene stack before `init`.
    std::string objectType;
    /// The transition's animations are moving; the work queue holds back meanwhile.
    bool transitionAnimating = false;
    /// When clear, entering skips `onEnterTransition` and reports the entrance finished at once.
    bool animateTransition = true;
    /// Something other than the default popup animation runs the entrance.
    bool enterTransitionPending = false;
    /// A tab scene that is kept, rather than destroyed, while a scene that is no tab scene covers it.
    bool preserveWhenCovered = false;

protected:
    /// While on, the device's back key calls `onBackKey`.
    void setKeypadEnabled(bool enabled);
    /// Every screen that listens hears the key, so ask `handleBackKey` whose turn it is. Never re-entered.
    virtual void onBackKey(engine::Event* /*event*/) {}

    /// Until the screen leaves, the connection-error dialog calls the two hooks below.
    void listenForConnectionErrors();
    virtual void connectionErrorWillShow() {}
    virtual void connectionErrorWillHide() {}
    void onConnectionErrorEvent(engine::CustomEvent* event);

    /// Plays a label once on `actor`, as one of the screen's animations. False when it could not start.
    bool playAnimation(VQAnimation* animation, engine::Node* actor, const std::string& label);
    /// An animation that reports to `animationCompleted`; null when the file is missing or damaged.
    engine::Ref<VQAnimation> loadAnimation(const std::string& file);
    /// Calls `done` on the next action step after `animation` has completed or, when that is null, after now.
    void reportAfter(VQAnimation* animation, const TransitionCallback& done, Transition transition);

    /// In the order they started.
    std::vector<engine::Ref<VQAnimation>> animations;

private:
    void updateActions(float);
    void stopListeningForConnectionErrors();

    engine::Ref<SceneDataBase> sceneData_;
    std::map<VQAnimation*, std::vector<engine::Ref<engine::Action>>> animationCallbacks;
    engine::Ref<engine::CustomListener> connectionErrorListener;
    engine::Ref<engine::KeyListener> keyListener_;
    bool handlingBackKey_ = false;
    bool ResetSceneOnForground = false;
    bool isSceneCurrentlyPreserved = false;
};

} // namespace velloquin
