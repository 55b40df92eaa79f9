#include "Layouts/Feed/LocationSelectorLayout.h"

#include "Layouts/Framework/SliderControl.h"

#include <algorithm>

namespace velloquin {

LocationSelectorLayout::LocationSelectorLayout(PushedSceneBase* owner)
    : PlacableLayout("location_selector_header"), owner_(owner)
{}

void LocationSelectorLayout::showSlider()
{
    engine::Node* container = find("slider");
    const engine::Ref<engine::Sprite> notch = find<engine::Sprite>("div");
    if (!container || !notch)
        return;
    notch->removeFromParent(false);

    const auto slider = engine::make<SliderControl>();
    slider->setEnabled(!stops_.empty());
    slider->setMinimumValue(0);
    slider->setMaximumValue(static_cast<float>(std::max<std::ptrdiff_t>(std::ssize(stops_) - 1, 0)));
    slider->snapToPoints = true;
    slider->ownerScene = owner_;
    slider->snapUpdateDelegate = {this, &LocationSelectorLayout::sliderSnapUpdateCallback};
    slider->snapEndedDelegate = {this, &LocationSelectorLayout::sliderSnapEndedCallback};
    container->addChild(slider);
    slider->initWithSprites(find<engine::Sprite>("slider.bg"), find<engine::Sprite>("slider.grip"));
    slider->setSnapPointsNotch(notch);
    slider->setSliderSnapIndex(currentIndex_);
}

void LocationSelectorLayout::sliderSnapUpdateCallback(int index)
{
    currentIndex_ = std::clamp(index, 0, static_cast<int>(stops_.size()) - 1);
    setTitleText(stops_[currentIndex_].second);
}

void LocationSelectorLayout::sliderSnapEndedCallback()
{
    snapEndedCallback(currentIndex_);
}

} // namespace velloquin
