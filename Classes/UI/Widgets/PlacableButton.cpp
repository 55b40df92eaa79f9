/*
 * Draws a button as one of five picture and label pairs and turns touches into calls of its
 * handlers. `createWithJSON` builds the parts, and the normal, active and disabled looks then
 * choose a pair through `showOnly`. A touch starts in `touchBegan`, which sets `tapStillPossible`,
 * and finishes in `touchEnded`, which uses it up and runs the handlers, or in `touchCancelled`,
 * which clears it. The enabled, toggled, lock and skip flags steer the choice of look, so they are
 * set before a look is asked for.
 */
#include "UI/Widgets/PlacableButton.h"

#include "Data/Json/GameJSONNamedMembers.h"
#include "Data/Json/GameJSONValue.h"
#include "UI/DelayedRelease.h"
#include "UI/Layout/Placer.h"
#include "UI/Layout/WidgetKind.h"
#include "UI/UIHost.h"
#include "UI/Widgets/PlacableImage.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/Quad.h"
#include "UI/Widgets/SpinningWheelLayout.h"
#include "UI/Widgets/TutorialHint.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace velloquin {

using engine::Color4;
using engine::Node;
using engine::Size;

namespace {

const WidgetKind kButtonKind = WidgetKind::of<PlacableButton>("Button", "PlacableButton");
const WidgetKind kToggleKind = WidgetKind::of<PlacableButton>("ToggleButton", "PlacableButton");

constexpr const char* kTapEvent = "BTN_TAP";
// Matches no slot, so `showOnly` hides every picture and label when given it.
constexpr int kNoState = -1;
constexpr float kDisabledWheelScale = 0.3f;

bool isState(int state)
{
    return state >= 0 && state < PlacableButton::kStateCount;
}

/// Calls `action` for each state that has such a part.
template <class Parts, class Action>
void forEachPresent(const Parts& parts, Action action)
{
    for (const auto& part : parts) {
        if (part)
            action(*part);
    }
}

/// In a button's state, "alpha" runs from 0 to 255, where a quad of its own takes a percentage.
Quad* createStateQuad(Node* button, const GameJSONValue& element, const std::string& layoutName)
{
    Quad* quad = Quad::createWithJSON(button, element, layoutName);
    if (element["alpha"].GetString().empty())
        return quad;

    // Values outside the range are clamped, so 300 counts as 255. The colour is multiplied by the
    // alpha as well: at 128, a red of 200 is stored as about 100.
    const int alpha = std::clamp(element["alpha"].GetInt(), 0, 255);
    Quad::Colors colors = quad->getOriginalColors();
    for (Color4& color : colors)
        color = Color4(color.rgb(), alpha).premultiplied();
    quad->opacityCap = static_cast<float>(alpha);
    quad->setColors(colors);
    return quad;
}

} // namespace

PlacableButton::PlacableButton()
{
    addTouchBeganDelegate({this, &PlacableButton::touchBegan});
    addTouchEndedDelegate({this, &PlacableButton::touchEnded});
    addTouchCancelledDelegate({this, &PlacableButton::touchCancelled});
}

PlacableButton::~PlacableButton() = default;

PlacableButton* PlacableButton::createWithJSON(Node* parent, const GameJSONValue& element,
                                               const std::string& layoutName)
{
    // In one walk over the element, as every button of every layout made reads them.
    enum Key { Name, Enabled, Textures, Labels, kKeys };
    // The names must stand in the order of `Key`, whose values index them.
    static constexpr std::array<std::string_view, kKeys> kNames = {"name", "isEnabled", "texture", "labels"};
    const GameJSONNamedMembers member(element, kNames);

    auto* button = engine::create<PlacableButton>();
    button->widgetName = member[Name].GetString();
    button->setEnabled(member[Enabled].GetBool());
    // The pictures are measured against the button's content size, so the button is placed before
    // they are built.
    Placer::place(button, parent, element);

    const GameJSONValue& images = member[Textures];
    // Entries are matched to states by position, and those after the fifth are ignored. A short
    // list leaves the remaining states without a picture.
    for (int state = 0; images.IsArray() && isState(state) && state < static_cast<int>(images.Size()); ++state)
        button->buildStateImage(state, images[state], layoutName);
    const GameJSONValue& labels = member[Labels];
    for (int state = 0; labels.IsArray() && isState(state) && state < static_cast<int>(labels.Size()); ++state)
        button->buildStateLabel(state, labels[state], layoutName);
    button->showNormalState();
    return button;
}

void PlacableButton::buildStateImage(int state, const GameJSONValue& element, const std::string& layoutName)
{
    PlacableSprite* image = nullptr;
    if (element["klass"].GetString() == "Quad")
        image = createStateQuad(this, element, layoutName);
    else
        image = PlacableImage::createWithJSON(this, element, layoutName, true);
    images_[state] = image;
    addChild(image);

    const Size room = getContentSize();
    const Size size = image->getContentSize();
    // Pictures are only ever shrunk, and each axis on its own: one of 200 by 40 in a button of 100
    // by 50 gets a horizontal scale of 0.5 and keeps its vertical scale.
    if (size.width > room.width && size.width > 0)
        image->setScaleX(room.width / size.width);
    if (size.height > room.height && size.height > 0)
        image->setScaleY(room.height / size.height);
}

void PlacableButton::buildStateLabel(int state, const GameJSONValue& element, const std::string& layoutName)
{
    labels_[state] = PlacableLabel::createWithJSON(this, element, layoutName);
    addChild(labels_[state], state + 1);
}

// The parts need the layout too, as they are widgets of their own. Until it is set, `touchBegan`
// ignores touches.
void PlacableButton::setParentLayout(PlacableLayout* layout)
{
    parentLayout = layout;
    forEachPresent(images_, [layout](PlacableSprite& image) { image.setParentLayout(layout); });
    forEachPresent(labels_, [layout](PlacableLabel& label) { label.setParentLayout(layout); });
}

void PlacableButton::postCreate()
{
    forEachPresent(images_, [](PlacableSprite& image) { image.postCreate(); });
    forEachPresent(labels_, [](PlacableLabel& label) { label.postCreate(); });
    PlacableSprite::postCreate();
}

void PlacableButton::onExit()
{
    removeAllActivateHandlers();
    PlacableSprite::onExit();
}

void PlacableButton::cleanup()
{
    removeAllActivateHandlers();
    PlacableSprite::cleanup();
}

// Looks

void PlacableButton::showOnly(int state)
{
    // There is no fallback: a state that has neither picture nor label leaves the button blank.
    for (int slot = 0; slot < kStateCount; ++slot) {
        if (images_[slot])
            images_[slot]->setVisible(slot == state);
        if (labels_[slot])
            labels_[slot]->setVisible(slot == state);
    }
}

void PlacableButton::showNormalState()
{
    // While the look is skipped, the wheel keeps its visibility as well.
    if (skipNormalState_)
        return;
    if (disabledWheel_)
        disabledWheel_->setVisible(false);
    showOnly(toggled_ ? kToggledNormal : kNormal);
}

void PlacableButton::showActiveState()
{
    if (!skipActiveState_)
        showOnly(toggled_ ? kToggledActive : kActive);
}

void PlacableButton::pinActiveState(bool pinned)
{
    // The flag changes first, because `showNormalState` would ignore the request to unpin while it
    // is still set. Pinning still obeys `skipActiveState_`.
    skipNormalState_ = pinned;
    if (pinned)
        showActiveState();
    else
        showNormalState();
}

void PlacableButton::showDisabledState()
{
    showOnly(kDisabled);
    // This follows `showOnly`, which has just made the label visible. Without a disabled label the
    // wheel's visibility is not touched here.
    if (disabledWheel_ && labels_[kDisabled]) {
        disabledWheel_->setVisible(true);
        labels_[kDisabled]->setVisible(false);
    }
}

void PlacableButton::showRestingState()
{
    if (enabled_ && !lockActiveMode_)
        showNormalState();
    else
        showDisabledState();
}

void PlacableButton::hideImageStates()
{
    forEachPresent(images_, [](Node& image) { image.setVisible(false); });
}

bool PlacableButton::getIsInActiveState() const
{
    // Judged by the picture alone, so a button that has only a label for this state reports false.
    const Node* image = images_[toggled_ ? kToggledActive : kActive];
    return image && image->isVisible();
}

int PlacableButton::visibleState() const
{
    // Searches the pictures from the highest state down. When none is visible, as in a hidden
    // button, the answer is the normal state.
    for (int state = kStateCount - 1; state > kNormal; --state) {
        if (images_[state] && images_[state]->isVisible())
            return state;
    }
    return kNormal;
}

void PlacableButton::setToggled(bool toggled)
{
    // Both looks read the flag to pick their pair, so it is set first. Toggling on shows state 4;
    // a later return to the normal look shows state 3.
    toggled_ = toggled;
    if (toggled)
        showActiveState();
    else
        showNormalState();
}

void PlacableButton::setEnabled(bool enabled, bool keepRemembered, bool refresh)
{
    if (!keepRemembered)
        rememberedEnabled_ = enabled;
    // A temporary change can take away permission but not grant it. After a plain
    // `setEnabled(false)`, a temporary enable gives true and false, so the button stays disabled.
    // After a plain `setEnabled(true)`, a temporary disable followed by a temporary enable
    // restores it.
    enabled_ = enabled && rememberedEnabled_;
    setIsTouchEnabled(enabled_);
    if (refresh)
        showRestingState();
}

void PlacableButton::setVisibleAndEnabled(bool on)
{
    // Comes before `setVisible`, which reads the enabled flag to decide what to show.
    setEnabled(on);
    setVisible(on);
}

void PlacableButton::setVisible(bool visible)
{
    showOnly(kNoState);
    if (visible && enabled_)
        showRestingState();
    PlacableSprite::setVisible(visible);
}

void PlacableButton::setOpacity(std::uint8_t opacity)
{
    // The value goes to the parts that are drawn, hidden states included, so a later change of
    // look keeps the same opacity. The button's own opacity is not changed.
    forEachPresent(images_, [opacity](Node& image) { image.setOpacity(opacity); });
    forEachPresent(labels_, [opacity](PlacableLabel& label) { label.getLbl()->setOpacity(opacity); });
}

void PlacableButton::setDisabledSpinningWheel()
{
    // Removing the old wheel first keeps repeated calls from stacking wheels.
    removeDisabledSpinningWheel();
    disabledWheel_ = SpinningWheelLayout::create(getContentSize(), kDisabledWheelScale);
    if (!disabledWheel_)
        return;
    disabledWheel_->setVisible(!enabled_);
    addChild(disabledWheel_);
}

void PlacableButton::removeDisabledSpinningWheel()
{
    removeChild(disabledWheel_);
    disabledWheel_.reset();
}

void PlacableButton::applyGreyShader(bool strong)
{
    // Starts from the original colours so that a strong and a weak grey do not add up. Pictures
    // hidden at this moment are passed over, and `strong` makes a difference only to quads.
    removeGreyShader();
    forEachPresent(images_, [strong](PlacableSprite& image) {
        if (!image.isVisible())
            return;
        if (auto* quad = dynamic_cast<Quad*>(&image))
            quad->setGrey(strong ? 1.0f / 15 : 0, 255);
        else if (auto* picture = dynamic_cast<PlacableImage*>(&image))
            picture->applyGreyShader();
    });
}

void PlacableButton::removeGreyShader()
{
    forEachPresent(images_, [](PlacableSprite& image) {
        if (!image.isVisible())
            return;
        if (auto* quad = dynamic_cast<Quad*>(&image))
            quad->resetColors();
        else
            image.removeGreyShader();
    });
}

void PlacableButton::updateSize(float dw, float dh)
{
    const Size size = getContentSize();
    if (!size.hasArea())
        return;
    // A length of 100 with a growth of 50 gives 1.5; a length of zero gives 1 instead of dividing
    // by zero.
    const auto stretchOf = [](float length, float growth) { return length > 0 ? (length + growth) / length : 1; };

    if (dw > 0) {
        setScaleX(stretchOf(size.width, dw));
        forEachPresent(images_, [&](Node& image) { image.setScaleX(stretchOf(image.getContentSize().width, dw)); });
        forEachPresent(labels_, [&](Node& label) {
            // Cancels the scale just given to the button, which its children inherit. With the
            // button at 1.5, a label at 1 goes to about 0.67 and the text keeps its width.
            label.setScaleX(label.getScaleX() / getScaleX());
            label.setPositionX((size.width + label.getContentSize().width * label.getScaleX()) / 2);
        });
    }
    if (dh > 0) {
        setScaleY(stretchOf(size.height, dh));
        forEachPresent(images_, [&](Node& image) { image.setScaleY(stretchOf(image.getContentSize().height, dh)); });
        forEachPresent(labels_, [&](Node& label) {
            label.setScaleY(label.getScaleY() / getScaleY());
            label.setPositionY((size.height + label.getContentSize().height * label.getScaleY()) / 2);
        });
    }
}

// Texts

PlacableLabel* PlacableButton::getStateLabel(int state) const
{
    return isState(state) ? labels_[state].get() : nullptr;
}

PlacableSprite* PlacableButton::getStateImage(int state) const
{
    // A number out of range gives null, and so does `kVisibleState`, which has a meaning only in
    // `enableTutorialState`.
    return isState(state) ? images_[state].get() : nullptr;
}

float PlacableButton::setLabel(const std::string& text, Fit fit, TextFlags flags)
{
    float growth = 0;
    // Each label overwrites `growth`, so the result is that of the last state that has a label, or
    // 0 when there are none.
    forEachPresent(labels_, [&](PlacableLabel& label) { growth = label.setText(text, fit, flags); });
    if (fit == Fit::GrowWidth)
        setContentSize({getContentSize().width + growth, getContentSize().height});
    return growth;
}

void PlacableButton::setDisabledLabel(const std::string& text)
{
    if (labels_[kDisabled])
        labels_[kDisabled]->setText(text, Fit::Shrink);
}

std::string PlacableButton::getLabelText() const
{
    // Only the normal label is read, so a text set through `setDisabledLabel` does not show up
    // here.
    return labels_[kNormal] ? labels_[kNormal]->getText() : std::string();
}

void PlacableButton::updateText()
{
    forEachPresent(labels_, [](PlacableLabel& label) { label.updateText(); });
}

void PlacableButton::enableTutorialState(bool on, const std::string& text, int offset, Color4 quadColor, int stateIndex,
                                         Color4 textColor)
{
    if (stateIndex != kVisibleState && !getStateImage(stateIndex))
        return;
    PlacableLabel* reference = getStateLabel(stateIndex == kVisibleState ? visibleState() : stateIndex);

    // A hint that already has content is kept, and the new text, offset and quad colour are then
    // ignored. To change them, turn the hint off and on again.
    if (!on)
        hint_.reset();
    else if (!hint_ || hint_->isEmpty())
        hint_ = std::make_unique<TutorialHint>(*this, reference, text, offset, quadColor);

    if (textColor == engine::colors::kGrey)
        return;
    if (hint_)
        hint_->setTextColor(textColor);
    // Also reached when the hint has just been removed, so the same call can give the label its
    // usual colour back.
    if (reference)
        reference->setTextColor(textColor);
}

void PlacableButton::resetTutorialAnimationAndTrigger()
{
    if (hint_)
        hint_->restartAnimation();
}

// Touches

void PlacableButton::addDelayedRelease()
{
    keepUntilNextFrame(this, "PlacableButton::addDelayedRelease_", instanceCount++);
}

void PlacableButton::touchBegan()
{
    if (!parentLayout || !enabled_)
        return;
    // A handler may remove the button from its parent, so it is kept alive before any handler
    // runs.
    addDelayedRelease();
    callActivateTouchHandlers(TouchEventType::Began);
    tapStillPossible = true;
    // A button without handlers lets the touch go, so it would never hear of the end and stay pressed.
    if (enabled_ && keepsTouch(true))
        showActiveState();
}

void PlacableButton::touchEnded()
{
    if (!enabled_)
        return;
    addDelayedRelease();
    // The look is reset before the handlers run, so whatever look a handler sets is the one that
    // stays.
    if (returnToNormalAfterTap)
        showNormalState();
    // Reading and clearing in one step means that one touch gives at most one tap, even if a
    // handler causes another call.
    if (!std::exchange(tapStillPossible, false))
        return;

    if (hasActivateTouchHandlers()) {
        UIHost::current().fireGuidedFlowEvent(kTapEvent, this);
        callActivateTouchHandlers(TouchEventType::Tap);
    }
    // Asked only after the touch handlers have run: if one of them took the button out of the
    // scene, `onExit` has removed these handlers and nothing more happens.
    if (hasActivateHandlers()) {
        UIHost::current().fireGuidedFlowEvent(kTapEvent, this);
        callActivateHandlers();
    }
}

void PlacableButton::touchCancelled()
{
    addDelayedRelease();
    // A disabled button without the lock keeps its present look, but its touch handlers still hear
    // of the cancellation below.
    if (enabled_ || lockActiveMode_)
        showRestingState();
    callActivateTouchHandlers(TouchEventType::Cancelled);
    tapStillPossible = false;
}

void PlacableButton::triggerTap()
{
    // Holds the button through both calls, since the first handlers may release it.
    const engine::Ref<PlacableButton> held = this;
    if (returnToNormalAfterTap)
        showNormalState();
    // Cleared so that a touch still in progress does not count as a second tap when it ends.
    tapStillPossible = false;
    callActivateTouchHandlers(TouchEventType::Tap);
    callActivateHandlers();
}

} // namespace velloquin
