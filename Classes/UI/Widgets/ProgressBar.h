#pragma once

#include "UI/Widgets/Quad.h"

namespace velloquin {

/// A quad whose drawn width grows with a progress value. A layout's quad named "bar" is one.
class ProgressBar : public Quad {
public:
    static ProgressBar* createWithJSON(engine::Node* parent, const GameJSONValue& element);

    /// Moves to `progress`, at most 1, over `duration` seconds.
    void setCurrentProgress(float progress, float duration);
    /// Understands "current_progress".
    void updateTweenAction(float value, const std::string& key) override;

    void draw(engine::Renderer& renderer, const engine::Transform& toWorld) override;

    /// The width added to the bar's own at full progress; usually the width of its track.
    float progressWidth = -1;
    float currentProgress = 0;
};

} // namespace velloquin
