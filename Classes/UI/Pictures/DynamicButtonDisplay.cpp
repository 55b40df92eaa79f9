// A downloaded picture's effects, clipping and touches.

#include "Engine/Input/Touch.h"
#include "Engine/Render/Program.h"
#include "Engine/Render/Texture.h"
#include "Platform/UpdateHelper.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/UIHost.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cmath>

namespace velloquin {
namespace {

// Added per draw and not per second: a rise from 0 to 1 takes 34 draws, the last one cut short by
// the clamp.
constexpr float kPulseStep = 0.03f;
constexpr float kTapTolerance = 24;

} // namespace

void DynamicButton::applyGreyShader()
{
    greyApplied_ = true;
}

void DynamicButton::removeGreyShader()
{
    greyApplied_ = false;
}

void DynamicButton::applyPulseEffect()
{
    greyApplied_ = pulsing_ = true;
}

// Takes the grey away too, even if applyGreyShader had set it before the pulse began.
void DynamicButton::removePusleEffect()
{
    greyApplied_ = pulsing_ = false;
}

void DynamicButton::createCircleShader()
{
    circular_ = true;
}

// Chosen anew at each draw, so the effect methods need only set flags. A mask wins over the circle
// and the circle over grey; they do not combine.
void DynamicButton::setupShader()
{
    const auto use = [this](const char* key) { setProgram(engine::programCache().getProgram(key)); };
    setMaskTexture(maskTexture_);
    if (maskTexture_) {
        use("ForegroundImgMask");
    } else if (circular_) {
        const engine::Size size = getTexture()->getContentSize();
        const float ratio = size.width / size.height;
        // The longer side becomes 1. A 200 by 100 texture gives (1, 0.5) and a radius of 0.5 *
        // 0.49 = 0.245, or 0.235 on a wide device.
        const engine::Vec2 aspect = ratio > 1 ? engine::Vec2(1, 1 / ratio) : engine::Vec2(ratio, 1);
        const float radius = std::min(aspect.x, aspect.y) * (Placer::isDeviceWiderThanTaller() ? 0.47f : 0.49f);
        use("CircleMask");
        setUniform("u_size", {aspect.x, aspect.y, radius, static_cast<float>(getOpacity())});
    } else if (greyApplied_) {
        use("GreyToColorShader");
        setUniform("strength", pulsing_ ? pulseLevel_ : 1);
    } else {
        setProgram(nullptr);
    }
}

void DynamicButton::draw(engine::Renderer& renderer, const engine::Transform& toWorld)
{
    // setupShader reads the texture's size for the circle, so it must not run without one.
    if (!getTexture())
        return;
    setupShader();
    PlacableSprite::draw(renderer, toWorld);
    if (pulsing_) {
        // The clamp makes the level land exactly on 0 or 1, which the comparison below needs to
        // turn the pulse round.
        pulseLevel_ = std::clamp(pulseLevel_ + (pulseRising_ ? kPulseStep : -kPulseStep), 0.f, 1.f);
        if (pulseLevel_ == 0 || pulseLevel_ == 1)
            pulseRising_ = pulseLevel_ == 0;
    }
}

engine::Rect DynamicButton::clipArea(const engine::Transform& parentToWorld) const
{
    // A preview is laid out as if its box began at the parent's origin.
    if (isAvatarPreview && !keepPreviewOffset)
        return parentToWorld.apply(engine::Rect({}, oldSize));
    if (!clipToOldSize_)
        return {};
    const engine::Rect box = parentToWorld.apply(getBoundingBox());
    // Position and height are truncated separately: 20.7 and 100.9 give 120, not 121. With an
    // oldSize of 80 by 60 the area runs from y 58 to 120, so what is too tall loses its lower
    // part.
    const float top = std::trunc(box.minY()) + std::trunc(box.size.height);
    return {std::trunc(box.minX()) - 1, top - oldSize.height - 2, oldSize.width + 1, oldSize.height + 2};
}

void DynamicButton::visit(engine::Renderer& renderer, const engine::Transform& toWorld)
{
    // The same area limits drawing and taps, so touchEnded tests against the frame last visited.
    // An empty one limits neither.
    scissorRect = touchRect_ = clipArea(toWorld);
    PlacableSprite::visit(renderer, toWorld);
}

void DynamicButton::setEnabled(bool enabled)
{
    enabled_ = enabled;
    setIsTouchEnabled(enabled);
}

void DynamicButton::triggerTap()
{
    tracking_ = false;
    if (!hasActivateHandlers())
        return;
    // The event or a handler may release the button while it is still in use here.
    const engine::Ref<DynamicButton> keepAlive = this;
    UIHost::current().fireGuidedFlowEvent("BTN_TAP", this);
    callActivateHandlers();
}

void DynamicButton::touchBegan(engine::Touch* touch)
{
    if (!parentLayout)
        return;
    tracking_ = true;
    touchStart_ = touch->getLocation();
    addDelayedRelease();
}

void DynamicButton::touchEnded(engine::Touch* touch)
{
    addDelayedRelease();
    const engine::Vec2 end = touch->getLocation();
    if (!enabled_ || (!touchRect_.isZero() && !touchRect_.contains(end)))
        return;
    const engine::Vec2 drift = end - touchStart_;
    // The exchange lets a touch count once. A drift of (23, -23) is still a tap, one of (24, 0) is
    // not.
    if (std::exchange(tracking_, false) && std::abs(drift.x) < kTapTolerance && std::abs(drift.y) < kTapTolerance)
        triggerTap();
}

void DynamicButton::touchCancelled()
{
    tracking_ = false;
    addDelayedRelease();
}

void DynamicButton::addDelayedRelease()
{
    // The function does nothing; its captured reference keeps the button alive beyond the current
    // touch call. The counter gives each registration its own name.
    UpdateHelper::addPreUpdateFunc(StringUtil::format("DynamicButton::addDelayedRelease_%d", instanceCount++),
                                   [self = engine::Ref<DynamicButton>(this)] {});
}

} // namespace velloquin
