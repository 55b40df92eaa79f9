#pragma once

#include "UI/Animation/VQAnimation.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velloquin {

/// Loads keyframe animations, keeps those that play alive and calls their completion callbacks. Main thread only.
class AnimationManager {
public:
    static AnimationManager* getInstance();

    /// Loads the packaged animation `name`, or its "animation_phone_" variant on a phone that has one. Null when the
    /// file is missing or damaged.
    engine::Ref<VQAnimation> createWithJSONFileName(const std::string& name,
                                                    VQAnimation::CompletionCallback onComplete = {});

    /// Callbacks are called once, in order, when the next run completes.
    void addAnimationToCompleteCB(VQAnimation* animation, VQAnimation::CompletionCallback callback);

    void addPlayingAnimation(VQAnimation* animation);
    void completedAnimation(VQAnimation* animation);

    /// Both end a playing animation and discard its callbacks; killing also lets go of the actor.
    void stopAnimation(VQAnimation* animation);
    void killAnimation(VQAnimation* animation);
    void killAllAnimations();

    /// Whether an animation that will end by itself is under way.
    bool isAnimationPlaying() const;

private:
    AnimationManager() = default;

    std::shared_ptr<const AnimationFile> loadFile(const std::string& name);
    /// Null when the animation is not playing.
    engine::Ref<VQAnimation> takeFromPlaying(VQAnimation* animation);

    std::vector<engine::Ref<VQAnimation>> playing_;
    /// Every popup asks for the same few files, and the package never changes.
    std::map<std::string, std::shared_ptr<const AnimationFile>> files_;
};

} // namespace velloquin
