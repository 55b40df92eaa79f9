#pragma once

#include "Engine/Actions/Action.h"
#include "Engine/Scene/Node.h"
#include "UI/Animation/AnimationFile.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velloquin {

/// A loaded keyframe animation, which drives one node, its actor, through engine actions.
///
///     auto animation = AnimationManager::getInstance()->createWithJSONFileName("animation_flyout", onComplete);
///     animation->setAnimActor(panel);
///     animation->playAnimationLabel("slide_in", false);
///
/// The manager keeps it alive while it plays. Keep a `Ref` only to stop, kill or replay it.
class VQAnimation : public engine::Node {
public:
    using VQAnimationFrame = velloquin::VQAnimationFrame;
    using CompletionCallback = std::function<void(VQAnimation*)>;

    VQAnimation(std::string fileName, std::shared_ptr<const AnimationFile> file);

    /// The same frames, idle, without actor, callbacks or the fullscreen flag.
    engine::Ref<VQAnimation> makeCopy() const;

    /// Attaches the actor (may be null) and notes its position, from which changes of anchor are measured.
    void setAnimActor(engine::Node* actor);
    engine::Node* getAnimActor() const { return actor_; }

    /// Runs on the actor at the end of a run that does not loop, just before the completion.
    void setCompletionAction(engine::Ref<engine::Action> action) { completionAction_ = std::move(action); }

    /// Starts the first run of frames with that label. False when there is none.
    bool playAnimationLabel(const std::string& label, bool loop = false);
    void startAnimation();

    /// These reach every action of the actor, not only this animation's, and call no callback.
    void pauseAnimation();
    void resumeAnimation();
    void stopAnimation();

    /// Notes the place, scale, anchor and opacity of an actor that is a widget, in its custom tags.
    void saveActorProperties();
    /// Puts them back; also after the run has completed.
    void restoreActorProperties();

    static engine::Ref<engine::Action> getEffectToAction(const std::string& effect, engine::Ref<engine::Action> action,
                                                         float strength);

    const std::vector<VQAnimationFrame>& getFrames() const { return file_->frames; }
    /// For this animation alone, before it plays.
    void setFrames(std::vector<VQAnimationFrame> frames);
    const std::string& getCurrentLabel() const { return currentLabel_; }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }

    /// Ends the run's hold on the actor and the completion action.
    void cleanup() override;

private:
    friend class AnimationManager;

    void applyFirstFrame();
    void runCurrentFrameActions();
    float runStep(const VQAnimationFrame& from, const VQAnimationFrame& to);
    void moveAnchor(engine::Vec2 anchor);
    engine::Vec2 stepOnScreen(const VQAnimationFrame& from, const VQAnimationFrame& to) const;
    void animationFrameCompleted();
    void animationCompleted();

    /// Something else stopped the actor's actions, so the run will never end.
    bool isStalled() const;

    std::shared_ptr<const AnimationFile> file_;
    bool fullscreen_;
    engine::Ref<engine::Node> actor_;
    /// The actor whose properties were saved, kept beyond the run so that they can be restored.
    engine::Ref<engine::Node> savedActor_;
    engine::Vec2 originalPosition_;
    engine::Ref<engine::Action> completionAction_;
    std::vector<CompletionCallback> completionCallbacks_;

    AnimationFile::Run run_;
    int currentIndex_ = 0; ///< The frame that the running step moves to.
    std::string currentLabel_;
    bool loop_ = false;
    bool playing_ = false;
};

} // namespace velloquin
