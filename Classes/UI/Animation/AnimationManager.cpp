/*
 * Loads animation files by name, hands out animations that share the parsed data, and holds
 * references to those that are playing. Leaving the playing list goes through one helper that
 * passes the reference to its caller, so completing or stopping an animation that is no longer
 * listed does nothing. Completion runs the callbacks, a stop drops them, and a kill drops them and
 * cleans up too.
 */
#include "UI/Animation/AnimationManager.h"

#include "Engine/Base/Diagnostics.h"
#include "Platform/DeviceInfo.h"
#include "UI/Layout/PlacableLayout.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace velloquin {

using engine::Ref;

namespace {

std::string readAnimationText(const std::string& name)
{
    constexpr std::string_view kPrefix = "animation_";
    // On a phone "animation_spin" is first sought as "animation_phone_spin", then under its own
    // name. The size test keeps substr in range; ten characters are cut whatever they are, so
    // names are expected to start with the prefix.
    if (DeviceInfo::isDevicePhone() && name.size() >= kPrefix.size()) {
        std::string text = PlacableLayout::getJSONdata("animation_phone_" + name.substr(kPrefix.size()), false);
        if (!text.empty())
            return text;
    }
    return PlacableLayout::getJSONdata(name, false);
}

} // namespace

AnimationManager* AnimationManager::getInstance()
{
    // Never deleted, so the references it holds are not released during shutdown.
    static auto* const instance = new AnimationManager;
    return instance;
}

Ref<VQAnimation> AnimationManager::createWithJSONFileName(const std::string& name,
                                                          VQAnimation::CompletionCallback onComplete)
{
    auto file = loadFile(name);
    // Without a file the callback is dropped and never called.
    if (!file)
        return nullptr;
    auto animation = engine::make<VQAnimation>(name, std::move(file));
    addAnimationToCompleteCB(animation, std::move(onComplete));
    return animation;
}

void AnimationManager::addAnimationToCompleteCB(VQAnimation* animation, VQAnimation::CompletionCallback callback)
{
    if (animation && callback)
        animation->completionCallbacks_.push_back(std::move(callback));
}

void AnimationManager::addPlayingAnimation(VQAnimation* animation)
{
    // An actor that left the scene took its actions with it; without this its animation would hold it for ever.
    for (const Ref<VQAnimation>& other : std::vector(playing_)) {
        // Killing erases from the playing list, hence the loop over a copy.
        if (other->isStalled())
            killAnimation(other);
    }
    // One entry per animation: takeFromPlaying removes only the first match.
    if (animation && std::find(playing_.begin(), playing_.end(), animation) == playing_.end())
        playing_.emplace_back(animation);
}

void AnimationManager::completedAnimation(VQAnimation* animation)
{
    if (const auto completed = takeFromPlaying(animation)) {
        // The animation is already off the list here, so a callback may start it again. Emptying
        // the callbacks first makes each run once and sends any that are added meanwhile to a
        // fresh list, not the one being walked.
        for (const auto& callback : std::exchange(completed->completionCallbacks_, {}))
            callback(completed);
    }
}

void AnimationManager::stopAnimation(VQAnimation* animation)
{
    if (const auto stopped = takeFromPlaying(animation)) {
        stopped->stopAnimation();
        stopped->completionCallbacks_.clear();
    }
}

void AnimationManager::killAnimation(VQAnimation* animation)
{
    // The local reference keeps the animation alive until cleanup has returned.
    if (const auto killed = takeFromPlaying(animation)) {
        killed->stopAnimation();
        killed->completionCallbacks_.clear();
        killed->cleanup();
    }
}

void AnimationManager::killAllAnimations()
{
    for (const Ref<VQAnimation>& animation : std::vector(playing_))
        killAnimation(animation);
}

bool AnimationManager::isAnimationPlaying() const
{
    // Loops and stalled animations do not count, since waiting for them might never end.
    return std::ranges::any_of(playing_, [](const Ref<VQAnimation>& animation) {
        return animation->isPlaying() && !animation->isLooping() && !animation->isStalled();
    });
}

std::shared_ptr<const AnimationFile> AnimationManager::loadFile(const std::string& name)
{
    // The key is the name asked for, so a phone variant is kept under the plain name.
    if (const auto known = files_.find(name); known != files_.end())
        return known->second;

    const std::string text = readAnimationText(name);
    auto file = AnimationFile::parse(text);
    // A failure is not remembered: the next request reads the file and reports the problem again.
    if (file)
        files_[name] = file;
    else
        reportAssetProblem(text.empty() ? engine::AssetProblem::MissingFile : engine::AssetProblem::DamagedFile, name);
    return file;
}

Ref<VQAnimation> AnimationManager::takeFromPlaying(VQAnimation* animation)
{
    const auto entry = std::find(playing_.begin(), playing_.end(), animation);
    if (entry == playing_.end())
        return nullptr;
    // Moved out before the erase, so the list's reference passes to the caller and the animation
    // outlives its entry.
    Ref<VQAnimation> taken = std::move(*entry);
    playing_.erase(entry);
    return taken;
}

} // namespace velloquin
