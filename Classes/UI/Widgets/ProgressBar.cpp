/*
 * Draws a bar whose width follows currentProgress. setCurrentProgress starts a tween, its steps
 * arrive in updateTweenAction, and draw works out the width from the field again on each call.
 */
#include "UI/Widgets/ProgressBar.h"

#include "Data/Json/GameJSONValue.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Render/Renderer.h"

#include <algorithm>

namespace velloquin {

namespace {

constexpr const char* kProgressKey = "current_progress";

} // namespace

ProgressBar* ProgressBar::createWithJSON(Node* parent, const GameJSONValue& element)
{
    auto* bar = engine::create<ProgressBar>();
    bar->placeFromJSON(parent, element);

    const float percent = element["alpha"].GetFloat();
    // A percentage of 40 gives an alpha of 0.4, but 0 counts as fully opaque.
    const float alpha = percent != 0 ? percent / 100 : 1;
    bar->setColors(cornerColors(element, alpha));
    bar->setOriginalColors(cornerColors(element, 1));
    bar->opacityCap = alpha * 255;

    const float radius = element["gradRadius"].GetFloat();
    if (element.HasMember("gradient") && radius >= 1) {
        const engine::Color4 color = colorFromFlashInt(element["gradient"].GetInt(), 1);
        bar->setRadialGradient(radius, bar->getContentSize().center(), color.rgb());
    }
    return bar;
}

void ProgressBar::setCurrentProgress(float progress, float duration)
{
    const float target = std::min(progress, 1.0f);
    stopAllActions();
    runAction(engine::actions::tween(duration, kProgressKey, currentProgress, target));
    // The tween already has its start value, so the field can take the target at once; the tween's
    // steps then write the values in between.
    currentProgress = target;
}

void ProgressBar::updateTweenAction(float value, const std::string& key)
{
    if (key == kProgressKey)
        currentProgress = std::min(value, 1.0f);
}

void ProgressBar::draw(engine::Renderer& renderer, const engine::Transform& toWorld)
{
    // Without a positive progressWidth the bar is drawn at its own width, whatever the progress.
    if (currentProgress <= 0 && progressWidth > 0)
        return;

    fixColors();
    engine::Size size = getTextureRect().size;
    // A bar 10 wide with a progressWidth of 200 is drawn 110 wide at a progress of 0.5.
    size.width += currentProgress * std::max(progressWidth, 0.0f);
    const engine::VertexQuad quad = engine::makeQuad({getOffsetPosition(), size}, getColors().front());
    renderer.addQuad(getMaterial(), quad, toWorld, getGlobalZOrder());
}

} // namespace velloquin
