#pragma once

#include "Engine/Base/FastDelegate.h"
#include "Engine/Scene/Sprite.h"
#include "TouchHandler/TouchDelegate.h"
#include "UI/Scroll/ActiveSlider.h"

namespace velloquin {

class PushedSceneBase;

/// A horizontal slider made of a layout's track and thumb. It serves one stay on screen.
///
/// The order of setting up matters: the range, then initWithSprites(), then setSnapPointsNotch(), then the index.
class SliderControl : public engine::Node, public TouchDelegate, public ActiveSlider {
public:
    SliderControl();
    ~SliderControl() override;

    /// From here on the value runs from 0 to 1, and the earlier range counts the snap points.
    bool initWithSprites(engine::Sprite* track, engine::Sprite* thumb);
    /// Puts a copy of the notch at each snap point. Its scale is the track's.
    void setSnapPointsNotch(const engine::Sprite* notch);

    void setMinimumValue(float value);
    void setMaximumValue(float value);
    /// Neither calls a delegate.
    void setValue(float value);
    void setSliderSnapIndex(int index);
    float getValue() const { return sliderValue; }
    void setEnabled(bool enabled) { sliderEnabled = enabled; }
    bool isEnabled() const { return sliderEnabled; }

    bool touchApplies(engine::Touch*) override { return true; }
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void onExit() override;

    bool snapToPoints = false;
    /// The scene or popup that holds the slider. Not owned.
    PushedSceneBase* ownerScene = nullptr;
    /// The finger has reached another snap point.
    engine::FastDelegate1<int> snapUpdateDelegate;
    engine::FastDelegate1<int> snapEndedDelegate;

private:
    void setSelected(bool selected);
    void needsLayout();
    float trackLength() const;
    bool isTouchInside(const engine::Touch* touch) const;
    engine::Vec2 locationFromTouch(const engine::Touch* touch) const;
    float valueForLocation(engine::Vec2 location);
    void sliderBegan(engine::Vec2 location);
    void sliderMoved(engine::Vec2 location);
    void sliderEnded();
    void sliderCancelled();
    void lockMenuDrag(bool locked);
    void releaseTouch();

    float sliderValue = 0;
    float touchStartValue = 0;
    float lastSnappedValue = -1;
    int snapIndex = 0;
    float minimumValue = 0;
    float maximumValue = 0;
    float allowedMin = 0;
    float allowedMax = 0;
    float snapStep = 0;
    float trackScale = 0;
    bool sliderEnabled = false;
    bool sliderSelected = false;
    engine::Ref<engine::Sprite> thumbSprite;
    engine::Ref<engine::Sprite> trackSprite;
};

} // namespace velloquin
