/*
 * Turns a horizontal drag into a value between 0 and 1 and, when snapping is on, into the index of
 * a snap point. A touch becomes a place on the track, then a value, and setValue() moves the thumb
 * to match; the delegates are called only on this touch path. The range set before
 * initWithSprites() lives on in allowedMin and allowedMax, which count the snap points. The scale
 * stored by setSnapPointsNotch() gives the track its length. During a touch the slider is the
 * shared currentActiveSlider and locks the menu drag of an owner that is a LevelOne.
 */
#include "Layouts/Framework/SliderControl.h"

#include "Engine/Input/Touch.h"
#include "Layouts/Framework/PopupScene.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "UI/Layout/Placer.h"

#include <algorithm>
#include <cmath>

namespace velloquin {

SliderControl::SliderControl()
{
    createEventListener(this);
    setIsTouchEnabled(true);
}

// Another slider may have become the active one since, so the shared pointer is cleared only when
// it still points here.
SliderControl::~SliderControl()
{
    if (currentActiveSlider == this)
        currentActiveSlider = nullptr;
}

bool SliderControl::initWithSprites(engine::Sprite* track, engine::Sprite* thumb)
{
    if (!track || !thumb)
        return false;
    trackSprite = track;
    thumbSprite = thumb;
    // Anchored at the middle of its top edge, the thumb has its centre line on the value's place.
    thumb->setAnchorPoint({0.5f, 1});

    const engine::Rect a = track->getBoundingBox();
    const engine::Rect b = thumb->getBoundingBox();
    setContentSize({std::max(a.maxX(), b.maxX()) - std::min(a.minX(), b.minX()),
                    std::max(a.maxY(), b.maxY()) - std::min(a.minY(), b.minY())});

    minimumValue = 0;
    maximumValue = 1;
    // A range of 0 to 4 gives a step of 0.25 and five snap points. An empty range gives 0, and
    // then no notches are placed.
    snapStep = allowedMax > allowedMin ? 1 / (allowedMax - allowedMin) : 0;
    setValue(0);
    return true;
}

// Needs a step, a thumb and a parent, so the slider must already be added to its parent. Until the
// scale is stored here the track length is 0, and the thumb stays at the left end whatever the
// value.
void SliderControl::setSnapPointsNotch(const engine::Sprite* notch)
{
    if (snapStep == 0 || !notch || !thumbSprite || !getParent())
        return;
    trackScale = notch->getScaleY();
    for (int index = 0; index <= allowedMax - allowedMin; ++index) {
        const auto copy = engine::make<engine::Sprite>(notch->getTexture(), notch->getTextureRect());
        copy->setScale(trackScale);
        copy->setPosition(index * snapStep * trackLength(),
                          thumbSprite->getPositionY() - copy->getContentSize().height / 2 * trackScale);
        getParent()->addChild(copy);
    }
}

// Pushes the maximum up when needed, so that the range is never empty: a minimum of 5 over a
// maximum of 3 makes the maximum 6.
void SliderControl::setMinimumValue(float value)
{
    minimumValue = allowedMin = value;
    if (value >= maximumValue)
        maximumValue = value + 1;
    setValue(sliderValue);
}

void SliderControl::setMaximumValue(float value)
{
    maximumValue = allowedMax = value;
    if (value <= minimumValue)
        minimumValue = value - 1;
    setValue(sliderValue);
}

void SliderControl::setValue(float value)
{
    sliderValue = std::min(std::max(value, minimumValue), maximumValue);
    needsLayout();
}

// With a step of 0.25, index 3 sets the value 0.75. An index out of range is ignored.
void SliderControl::setSliderSnapIndex(int index)
{
    if (index >= 0 && index <= allowedMax)
        setValue(index * snapStep);
}

void SliderControl::setSelected(bool selected)
{
    sliderSelected = selected;
    thumbSprite->setColor(selected ? engine::colors::kGrey : engine::colors::kWhite);
    needsLayout();
}

void SliderControl::needsLayout()
{
    if (thumbSprite && maximumValue > minimumValue)
        thumbSprite->setPositionX((sliderValue - minimumValue) / (maximumValue - minimumValue) * trackLength());
}

float SliderControl::trackLength() const
{
    return trackScale * trackSprite->getContentSize().width;
}

bool SliderControl::isTouchInside(const engine::Touch* touch) const
{
    if (!thumbSprite || !getParent())
        return false;
    // Widens the area for the finger. At a scale of 1, a thumb 40 wide makes it reach 70 past each
    // side and 25 above and below.
    const float margin = Placer::getMinScale() * 50;
    const float side = thumbSprite->getContentSize().width / 2 + margin;
    const engine::Rect box = getBoundingBox();
    const engine::Rect area(box.minX() - side, box.minY() - margin / 2, box.size.width + 2 * side,
                            box.size.height + margin);
    return area.contains(getParent()->convertToNodeSpace(touch->getLocation()));
}

engine::Vec2 SliderControl::locationFromTouch(const engine::Touch* touch) const
{
    const engine::Vec2 location = convertToNodeSpace(touch->getLocation());
    return {std::clamp(location.x, 0.f, trackLength()), location.y};
}

float SliderControl::valueForLocation(engine::Vec2 location)
{
    const float share = trackLength() > 0 ? location.x / trackLength() : 0;
    const float value =
        std::max(std::min(minimumValue + share * (maximumValue - minimumValue), allowedMax), allowedMin);
    if (!snapToPoints)
        return lastSnappedValue = value;

    for (int index = 0; index <= allowedMax - allowedMin; ++index) {
        const float point = snapStep * index;
        // With a step of 0.25, a value of 0.6 is within 0.125 of the point 0.5 and gives index 2.
        // A value exactly halfway between two points matches neither and keeps the last one.
        if (std::abs(value - point) < snapStep / 2) {
            snapIndex = index;
            // Stores the new point and compares the old one, so a finger resting on a point
            // reports it once.
            if (std::exchange(lastSnappedValue, point) != point)
                snapUpdateDelegate(index);
            break;
        }
    }
    return lastSnappedValue;
}

bool SliderControl::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    // While a popup is open, only a slider that belongs to this popup takes touches.
    const PushedSceneBase* popup = sceneStack().currentPopup.get();
    if (!isTouchInside(touch) || !sliderEnabled || !isVisible() || (popup && popup != ownerScene))
        return false;
    lockMenuDrag(true);
    currentActiveSlider = this;
    touchStartValue = sliderValue;
    sliderBegan(locationFromTouch(touch));
    return true;
}

// Leaving the area puts back the value from before the touch and ends the selection, so the same
// finger can't resume the drag by coming back.
void SliderControl::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    if (isTouchInside(touch) && sliderSelected)
        sliderMoved(locationFromTouch(touch));
    else
        sliderCancelled();
}

void SliderControl::onTouchEnded(engine::Touch*, engine::Event*)
{
    // A delegate may drop the last reference to the slider, and releaseTouch() still needs the
    // object.
    const engine::Ref<SliderControl> keepAlive = this;
    if (sliderSelected)
        sliderEnded();
    releaseTouch();
}

/// Without this a cancelled touch would keep every list from scrolling.
void SliderControl::onTouchCancelled(engine::Touch*, engine::Event*)
{
    if (sliderSelected)
        sliderCancelled();
    releaseTouch();
}

void SliderControl::sliderBegan(engine::Vec2 location)
{
    setSelected(true);
    sliderMoved(location);
}

void SliderControl::sliderMoved(engine::Vec2 location)
{
    setValue(valueForLocation(location));
}

void SliderControl::sliderEnded()
{
    // Works from the thumb's own place, so where the finger was lifted does not matter.
    sliderMoved(thumbSprite->getPosition());
    setSelected(false);
    if (snapToPoints)
        snapEndedDelegate(snapIndex);
}

void SliderControl::sliderCancelled()
{
    setValue(touchStartValue);
    setSelected(false);
    lockMenuDrag(false);
}

void SliderControl::lockMenuDrag(bool locked)
{
    if (auto* scene = dynamic_cast<LevelOne*>(ownerScene))
        scene->menuDragLocked = locked;
}

void SliderControl::releaseTouch()
{
    lockMenuDrag(false);
    currentActiveSlider = nullptr;
}

void SliderControl::onExit()
{
    setIsTouchEnabled(false);
    Node::onExit();
}

} // namespace velloquin
