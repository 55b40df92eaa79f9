#pragma once

#include "Engine/Scene/Sprite.h"

namespace velloquin {

/// The loading indicator: a sprite that turns for as long as it is drawn.
class SpinningWheelLayout : public engine::Sprite {
public:
    /// Degrees per second.
    static constexpr int DEFAULT_SPEED = 360;
    static constexpr float kWidgetScale = 0.45f;

    /// An autoreleased wheel at the centre of `area`; null when its picture cannot be loaded.
    static SpinningWheelLayout* create(engine::Size area, float scale = kWidgetScale);

    int getRotationSpeed() const { return rotationSpeed_; }
    void setRotationSpeed(int degreesPerSecond) { rotationSpeed_ = degreesPerSecond; }

    void draw(engine::Renderer& renderer, const engine::Transform& toWorld) override;

private:
    int rotationSpeed_ = DEFAULT_SPEED;
};

} // namespace velloquin
