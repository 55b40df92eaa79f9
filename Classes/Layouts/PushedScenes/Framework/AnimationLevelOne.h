#pragma once

#include "Layouts/PushedScenes/Framework/LevelOne.h"

#include <vector>

namespace velloquin {

class LocationSelectorLayout;
class VQAnimation;

/// A tool for designers: replays each run of "animation_test" with a chosen easing strength and step time.
class AnimationLevelOne : public LevelOne {
public:
    AnimationLevelOne();
    ~AnimationLevelOne() override;

    void onEnter() override;
    void onExit() override;

private:
    /// A number that is picked with a slider.
    struct Option {
        std::string title;
        std::vector<float> values;
        float current = 0;
        engine::Ref<LocationSelectorLayout> selector;
    };

    void setupScene();
    void addSelector(Option& option, int row, FastDelegate1<int> onChosen);
    void choose(Option& option, int index);
    void strengthUpdateCallback(int index) { choose(strength_, index); }
    void timeUpdateCallback(int index) { choose(time_, index); }

    void startAnimation();
    void prevAnimation() { step(-1); }
    void nextAnimation() { step(1); }
    void step(int direction);
    void restartAnimation();

    engine::Ref<PlacableLayout> animator_;
    engine::Ref<VQAnimation> animation_;
    Option strength_{"Strength: "};
    Option time_{"Time: "};
    std::vector<std::string> labels_;
    int currentIndex_ = 0;
};

} // namespace velloquin
