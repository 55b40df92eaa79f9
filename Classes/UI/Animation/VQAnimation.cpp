/*
 * Turns a run of keyframes into engine actions on the actor, one step at a time.
 * playAnimationLabel picks the run and startAnimation applies its first frame;
 * runCurrentFrameActions then starts a step's move, scaling and fade together, beside a delay
 * whose callback leads to the next step or to animationCompleted. Between callbacks, currentIndex_
 * carries the progress within run_, a half-open range of indexes into the shared frames. cleanup
 * ends the run and drops the actor, so a replay needs setAnimActor again.
 */
#include "UI/Animation/VQAnimation.h"

#include "Engine/Actions/ActionManager.h"
#include "Engine/Actions/Actions.h"
#include "UI/Animation/AnimationManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/PlacableSprite.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace velloquin {

using engine::Action;
using engine::Easing;
using engine::Ref;
using engine::Vec2;
namespace actions = engine::actions;

namespace {

struct Effect {
    std::string_view name;
    Easing easing;
};

constexpr Effect kEffects[] = {
    {"ease_backin", Easing::BackIn},
    {"ease_backout", Easing::BackOut},
    {"ease_backinout", Easing::BackInOut},
    {"ease_bouncein", Easing::BounceIn},
    {"ease_bounceout", Easing::BounceOut},
    {"ease_bounceinout", Easing::BounceInOut},
    {"ease_sinein", Easing::SineIn},
    {"ease_sineout", Easing::SineOut},
    {"ease_sineinout", Easing::SineInOut},
    {"ease_exponentialin", Easing::ExponentialIn},
    {"ease_exponentialout", Easing::ExponentialOut},
    {"ease_exponentialinout", Easing::ExponentialInOut},
    {"ease_elasticin", Easing::ElasticIn},
    {"ease_elasticout", Easing::ElasticOut},
    {"ease_elasticinout", Easing::ElasticInOut},
    {"ease_in", Easing::In},
    {"ease_out", Easing::Out},
    {"ease_inout", Easing::InOut},
};

// Factors above 1 cut towards zero, others round to the nearest: -7.6 becomes -7 at a factor of 2,
// but -8 at 1.
float toWholePoints(double distance, float scaleFactor)
{
    return static_cast<float>(scaleFactor > 1 ? std::trunc(distance) : std::round(distance));
}

} // namespace

VQAnimation::VQAnimation(std::string fileName, std::shared_ptr<const AnimationFile> file)
    : file_(std::move(file)), fullscreen_(file_->fullscreen)
{
    setName(std::move(fileName));
}

Ref<VQAnimation> VQAnimation::makeCopy() const
{
    auto copy = engine::make<VQAnimation>(getName(), file_);
    // The constructor has just taken the flag from the file, so it is cleared here. With run_
    // taken over, startAnimation works on the copy without a label.
    copy->fullscreen_ = false;
    copy->run_ = run_;
    return copy;
}

void VQAnimation::setAnimActor(engine::Node* actor)
{
    actor_ = actor;
    if (actor)
        originalPosition_ = actor->getPosition();
}

bool VQAnimation::playAnimationLabel(const std::string& label, bool loop)
{
    const auto run = file_->findRun(label);
    if (!run)
        return false;
    run_ = *run;
    currentLabel_ = label;
    loop_ = loop;
    startAnimation();
    return true;
}

void VQAnimation::startAnimation()
{
    // The end is exclusive, so a run whose end is not beyond its start has no first frame to
    // apply.
    if (!actor_ || run_.end <= run_.start)
        return;
    currentIndex_ = run_.start + 1;
    applyFirstFrame();
    runCurrentFrameActions();
    playing_ = true;
    AnimationManager::getInstance()->addPlayingAnimation(this);
}

void VQAnimation::pauseAnimation()
{
    if (playing_ && actor_)
        engine::actionManager().pauseTarget(actor_);
}

void VQAnimation::resumeAnimation()
{
    if (playing_ && actor_)
        engine::actionManager().resumeTarget(actor_);
}

void VQAnimation::stopAnimation()
{
    if (playing_ && actor_)
        actor_->stopAllActions();
}

void VQAnimation::saveActorProperties()
{
    auto* widget = dynamic_cast<PlacableBaseInterface*>(actor_.get());
    if (!widget)
        return;
    savedActor_ = actor_;
    widget->setCustomTagf("anim_posx", actor_->getPositionX());
    widget->setCustomTagf("anim_posy", actor_->getPositionY());
    widget->setCustomTagf("anim_scalex", actor_->getScaleX());
    widget->setCustomTagf("anim_scaley", actor_->getScaleY());
    widget->setCustomTagf("anim_anchorx", actor_->getAnchorPoint().x);
    widget->setCustomTagf("anim_anchory", actor_->getAnchorPoint().y);
    if (dynamic_cast<PlacableSprite*>(widget))
        widget->setCustomTagi("anim_alpha", actor_->getOpacity());
}

void VQAnimation::restoreActorProperties()
{
    // cleanup drops actor_ at the end of a run; savedActor_ stands in from then on.
    engine::Node* actor = actor_ ? actor_ : savedActor_;
    auto* widget = dynamic_cast<PlacableBaseInterface*>(actor);
    if (!widget || !widget->hasCustomTags())
        return;
    actor->setPosition(widget->getCustomTagf("anim_posx"), widget->getCustomTagf("anim_posy"));
    actor->setScale(widget->getCustomTagf("anim_scalex"), widget->getCustomTagf("anim_scaley"));
    actor->setAnchorPoint({widget->getCustomTagf("anim_anchorx"), widget->getCustomTagf("anim_anchory")});
    if (dynamic_cast<PlacableSprite*>(widget))
        actor->setOpacity(static_cast<std::uint8_t>(widget->getCustomTagi("anim_alpha")));
}

// The name must match an entry of kEffects exactly; for an empty or unknown one the action comes
// back as it was and the strength goes unused.
Ref<Action> VQAnimation::getEffectToAction(const std::string& effect, Ref<Action> action, float strength)
{
    for (const auto& [name, easing] : kEffects) {
        if (name == effect)
            return actions::ease(easing, std::move(action), strength);
    }
    return action;
}

// The actor holds its actions, their callbacks hold this animation, and it holds the actor:
// resetting actor_ breaks that ring. savedActor_, run_ and the completion callbacks stay.
void VQAnimation::cleanup()
{
    playing_ = false;
    currentLabel_.clear();
    actor_.reset();
    completionAction_.reset();
    Node::cleanup();
}

void VQAnimation::applyFirstFrame()
{
    const VQAnimationFrame& first = file_->frames[run_.start];
    actor_->setScale(first.scaleX, first.scaleY);
    // The whole file is searched, not just the run. If its frames all share one alpha, the actor
    // keeps its own opacity: with 255 throughout, a panel at 128 remains at 128.
    if (std::ranges::any_of(file_->frames, [&](const auto& frame) { return frame.alpha != first.alpha; })) {
        PlacableContainer::setOpacityByType(actor_, first.alpha);
        PlacableContainer::setOpacityOfChildren(actor_, first.alpha);
    }
}

void VQAnimation::runCurrentFrameActions()
{
    // A run of a single keyframe has no step: it only sets that frame.
    const bool hasStep = currentIndex_ < run_.end;
    const float duration = hasStep ? runStep(file_->frames[currentIndex_ - 1], file_->frames[currentIndex_]) : 0;

    const Ref<VQAnimation> self = this;
    // Frames 3 to 5 make a run with start 3 and end 6, whose steps lead to 4 and 5. At 5, 5 + 1
    // reaches the end, so this sequence closes the run unless it loops.
    if (currentIndex_ + 1 >= run_.end && !loop_) {
        actor_->runAction(actions::sequence(
            {actions::delay(duration), completionAction_, actions::call([self] { self->animationCompleted(); })}));
    } else {
        actor_->runAction(
            actions::sequence({actions::delay(duration), actions::call([self] { self->animationFrameCompleted(); })}));
    }
}

float VQAnimation::runStep(const VQAnimationFrame& from, const VQAnimationFrame& to)
{
    // The anchor jumps at once and sets the position anew, so this has to precede the relative
    // move below.
    moveAnchor({to.anchorX, to.anchorY});

    const float duration = std::max(to.time - from.time, 0.f);
    const auto runEased = [&](Ref<Action> action) {
        actor_->runAction(getEffectToAction(to.effect, std::move(action), to.effectStrength));
    };
    if (const Vec2 step = stepOnScreen(from, to); !step.isZero())
        runEased(actions::moveBy(duration, step));
    if (to.scaleX != from.scaleX || to.scaleY != from.scaleY)
        runEased(actions::scaleTo(duration, to.scaleX, to.scaleY));
    if (to.alpha != from.alpha)
        actor_->runAction(actions::tween(duration, "anim_fade", from.alpha, to.alpha));
    return duration;
}

void VQAnimation::moveAnchor(Vec2 anchor)
{
    if (actor_->getAnchorPoint() == anchor)
        return;
    const engine::Size size = actor_->getContentSize();
    actor_->setAnchorPoint(anchor);
    // Counted from the noted position, so earlier moves are dropped: from (10, 300), a 200 by 100
    // actor given the anchor (0.5, 0.5) goes to (110, 250).
    actor_->setPosition(originalPosition_ + Vec2(size.width * anchor.x, -size.height * anchor.y));
}

Vec2 VQAnimation::stepOnScreen(const VQAnimationFrame& from, const VQAnimationFrame& to) const
{
    const double verticalFactor = fullscreen_ ? Placer::scaleFacY : std::min(Placer::scaleFacX, Placer::scaleFacY);
    // A step of 100 in a file stage 1000 wide, on a stage of 500 at factor 1.5, gives 100 * 1.5 *
    // 500 / 1000 = 75.
    const float dx = (to.x - from.x) * Placer::scaleFacX * Placer::stageWidth / static_cast<float>(file_->stageWidth);
    const double dy = (to.y - from.y) * verticalFactor * Placer::stageHeight / file_->stageHeight;
    return {toWholePoints(dx, Placer::scaleFacX), toWholePoints(dy, Placer::scaleFacY)};
}

void VQAnimation::animationFrameCompleted()
{
    if (!actor_)
        return;
    // Wraps to start + 1, since the first frame is only where a step begins: start 3 and end 6
    // repeat the targets 4, 5. Moves are relative, so each round sets out from where the last one
    // ended.
    if (++currentIndex_ >= run_.end)
        currentIndex_ = run_.start + 1;
    runCurrentFrameActions();
}

void VQAnimation::animationCompleted()
{
    // Other references may go during the calls below; this one keeps the object alive until the
    // method returns.
    const Ref<VQAnimation> keepAlive = this;
    cleanup();
    AnimationManager::getInstance()->completedAnimation(this);
}

bool VQAnimation::isStalled() const
{
    return playing_ && (!actor_ || actor_->getNumberOfRunningActions() == 0);
}

void VQAnimation::setFrames(std::vector<VQAnimationFrame> frames)
{
    // The file may be shared with other animations, so the new frames go into a private copy.
    auto own = std::make_shared<AnimationFile>(*file_);
    own->frames = std::move(frames);
    file_ = std::move(own);
}

} // namespace velloquin
