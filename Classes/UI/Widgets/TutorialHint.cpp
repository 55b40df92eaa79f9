/*
 * The constructor hangs a quad and an enlarged copy of the reference label on the button, then
 * starts an endless slide of the copy's text. addText works out where the slide starts and how far
 * it goes, and restartAnimation replays it from those two values. The destructor takes both
 * children off the button again.
 */
#include "UI/Widgets/TutorialHint.h"

#include "Engine/Actions/Actions.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/Quad.h"

#include <algorithm>

namespace velloquin {

namespace {

constexpr float kTextEnlargement = 1.2f;
constexpr float kLongestTravel = 50;

} // namespace

TutorialHint::TutorialHint(engine::Node& button, const PlacableLabel* reference, const std::string& text, int offset,
                           engine::Color4 quadColor)
{
    if (quadColor != engine::colors::kGrey) {
        const engine::Size size = button.getContentSize();
        quad_ = Quad::createHorizontalSpacer(size.width, size.height, quadColor);
        quad_->setPosition(0, size.height);
        button.addChild(quad_);
    }
    if (!text.empty() && reference && reference->getLbl())
        addText(button, *reference, text, static_cast<float>(offset));
    // Must follow addText, which sets the start and the travel; without a label it does nothing.
    restartAnimation();
}

TutorialHint::~TutorialHint()
{
    if (quad_)
        quad_->removeFromParent();
    if (label_)
        label_->removeFromParent();
}

void TutorialHint::addText(engine::Node& button, const PlacableLabel& reference, const std::string& text, float offset)
{
    label_ = reference.clone(text, kTextEnlargement);
    const float halfText = label_->getSizeOfText(text).width * label_->textScale() / 2;
    const float halfReference = reference.getSizeOfText(reference.getText()).width * reference.textScale() / 2;
    const float referenceCenter = reference.getPositionX() + reference.getContentSize().width / 2;

    const engine::Size size = button.getContentSize();
    // With the reference centred at 100, half widths of 40 and 30 and an offset of 10, the text
    // starts at 180. In a button 300 wide it could end at 260, but the travel of 80 is cut to 50.
    const float startX = referenceCenter + halfReference + halfText + offset;
    const float endX = size.width - halfText - offset;
    label_->setPosition(startX, size.height / 2);
    button.addChild(label_);
    // The animation moves the inner label, not the widget round it, so the start is read from the
    // inner one.
    start_ = label_->getLbl()->getPosition();
    travel_ = std::min(endX - startX, kLongestTravel);
}

void TutorialHint::setTextColor(engine::Color4 color)
{
    if (label_)
        label_->setTextColor(color);
}

void TutorialHint::restartAnimation()
{
    if (!label_)
        return;
    using namespace engine::actions;
    constexpr float kRate = 0.2f;
    const engine::Vec2 half(travel_ / 2, 0);

    engine::Label* text = label_->getLbl();
    // Without this a second loop would move the text along with the first.
    text->stopAllActions();
    text->setPosition(start_);
    text->setOpacity(0);
    // One round takes 2.5 seconds: half the travel while fading in, a pause, the other half while
    // fading out, a pause. The final place undoes both relative moves, which would otherwise add
    // up from round to round.
    text->runAction(repeatForever(sequence({
        spawn({fadeIn(0.0625f), ease(Easing::In, moveBy(0.25f, half), kRate)}),
        delay(1),
        spawn({ease(Easing::Out, fadeOut(0.25f), kRate), ease(Easing::Out, moveBy(0.25f, half), kRate)}),
        delay(1),
        place(start_),
    })));
}

} // namespace velloquin
