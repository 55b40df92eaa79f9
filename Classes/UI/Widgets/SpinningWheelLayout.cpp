/*
 * Shows a loading picture and turns it from within draw, so it stands still while it is not drawn.
 */
#include "UI/Widgets/SpinningWheelLayout.h"

#include "Engine/Base/Director.h"

namespace velloquin {

SpinningWheelLayout* SpinningWheelLayout::create(engine::Size area, float scale)
{
    auto* wheel = engine::create<SpinningWheelLayout>();
    if (!wheel->initWithFile("loadingWheel.png"))
        return nullptr;
    wheel->setAnchorPoint(engine::kAnchorMiddle);
    wheel->setPosition(area.center());
    wheel->setScale(scale);
    return wheel;
}

void SpinningWheelLayout::draw(engine::Renderer& renderer, const engine::Transform& toWorld)
{
    Sprite::draw(renderer, toWorld);
    // Scaling by the frame time keeps the speed independent of the frame rate: 0.05 seconds at 360
    // adds 18 degrees.
    setRotation(getRotation() + static_cast<float>(rotationSpeed_) * engine::director().getDeltaTime());
}

} // namespace velloquin
