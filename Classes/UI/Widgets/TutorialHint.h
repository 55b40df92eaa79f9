#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Forward.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Geometry.h"

#include <string>

namespace velloquin {

class PlacableLabel;
class Quad;

/// What a tutorial lays over a button: a coloured quad, and a text that keeps sliding in beside the button's label.
/// Both are children of the button for as long as the hint lives.
class TutorialHint {
public:
    /// Without a text or a label to copy there is no sliding text; with the engine's grey there is no quad.
    TutorialHint(engine::Node& button, const PlacableLabel* reference, const std::string& text, int offset,
                 engine::Color4 quadColor);
    TutorialHint(const TutorialHint&) = delete;
    TutorialHint& operator=(const TutorialHint&) = delete;
    ~TutorialHint();

    bool isEmpty() const { return !quad_ && !label_; }
    void setTextColor(engine::Color4 color);
    void restartAnimation();

private:
    void addText(engine::Node& button, const PlacableLabel& reference, const std::string& text, float offset);

    engine::Ref<Quad> quad_;
    engine::Ref<PlacableLabel> label_;
    /// In the label's coordinates.
    engine::Vec2 start_;
    float travel_ = 0;
};

} // namespace velloquin
