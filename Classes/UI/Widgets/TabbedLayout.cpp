/*
 * Runs a row of tabs by widget name: each operation turns a tab's index into a prefix and a
 * number, looks that widget up in the placer and skips it when there is none. The constructor
 * parses the layout, and the first onEnter puts alerts and locks into their resting state. Label
 * texts are remembered in tabLabels, because switching an alert rebuilds the label from the plain
 * text.
 */
#include "UI/Widgets/TabbedLayout.h"

#include "UI/Layout/JsonPlacer.h"
#include "UI/UIHost.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

using engine::Node;

namespace {

/// Empty for a count that has no stock bar.
std::string stockLayoutFor(int count)
{
    // Counts of 0 and 1 share one bar. A count such as 7 yields an empty name, for which the
    // constructor and onEnter skip parsing.
    if (count == 0 || count == 1)
        return "tabs_0";
    const bool exists = (count >= 2 && count <= 6) || count == 8;
    return exists ? "tabs_" + std::to_string(count) : std::string();
}

/// Upper-casing has to come first, since it would turn the alert's tag into plain text.
std::string withAlert(const std::string& text, TextFlags flags, const std::string& alert)
{
    const bool upperCase = hasFlag(flags, TextFlags::UpperCase);
    return (upperCase ? StringUtil::getUpperString(text, StringUtil::getLocale()) : text) +
           StringUtil::addTagToText(StringUtil::kTagRed, alert);
}

} // namespace

TabbedLayout::TabbedLayout(int count) : TabbedLayout(stockLayoutFor(count), count)
{
    // Only this constructor fills the alert text; a bar made by name has an empty one until
    // setAlertText is called.
    alertText = UIHost::current().fontSymbol("alert");
}

TabbedLayout::TabbedLayout(const std::string& name, int count, std::string buttons, std::string alerts,
                           std::string highlights)
    : PlacableLayout(name), btnPrefix(std::move(buttons)), alertPrefix(std::move(alerts)),
      activePrefix(std::move(highlights)), tabCount(count)
{
    PlacableLayout::setisExiting(false);
    if (!layoutName.empty())
        PlacableLayout::parseLayout();
    for (int index = 0; index < tabCount; ++index) {
        // A chosen tab has to keep its look after the tap, until setButtonToggled changes it.
        if (auto* button = dynamic_cast<PlacableButton*>(widgetOfTab(btnPrefix, index)))
            button->returnToNormalAfterTap = false;
    }
}

void TabbedLayout::onEnter()
{
    if (!layoutName.empty())
        parseIfEmpty();
    PlacableLayout::onEnter();
    // Runs on the first entry only, so coming back to the scene keeps the owner's alerts and
    // locks. Those set before the first entry are reset here.
    if (std::exchange(tabsPrepared, true))
        return;
    for (int index = 0; index < tabCount; ++index) {
        setAlertToggled(index, false);
        setButtonLocked(index, false);
    }
}

Node* TabbedLayout::widgetOfTab(const std::string& prefix, int index) const
{
    if (index < 0 || index >= tabCount || !getPlacer())
        return nullptr;
    // Indexes start at 0 and widget numbers at 1, so index 2 with the prefix "btn_" finds "btn_3".
    return getPlacer()->getPlacedInstance(prefix + std::to_string(index + 1));
}

PlacableButton* TabbedLayout::getButtonAt(int index) const
{
    auto* button = dynamic_cast<PlacableButton*>(widgetOfTab(btnPrefix, index));
    // Looking a button up also makes it swallow touches, so every operation that goes through here
    // has that effect.
    if (button)
        button->setDoesSwallowTouch(true);
    return button;
}

Node* TabbedLayout::getAlertAt(int index) const
{
    return widgetOfTab(alertPrefix, index);
}

Node* TabbedLayout::getActiveQuadAt(int index) const
{
    return widgetOfTab(activePrefix, index);
}

void TabbedLayout::setButtonLabel(int index, const std::string& text, Fit fit, TextFlags flags)
{
    if (PlacableButton* button = getButtonAt(index)) {
        // Replaces the remembered label. The button then shows the plain text, so an alert has to
        // be switched on again afterwards.
        tabLabels.insert_or_assign(index, buttonData{text, fit, flags});
        button->setLabel(text, fit, flags);
    }
}

void TabbedLayout::setButtonCallback(int index, const TapHandler& handler)
{
    if (PlacableButton* button = getButtonAt(index))
        button->setActivateHandler(handler);
}

void TabbedLayout::setButtonSelected(int index)
{
    if (PlacableButton* button = getButtonAt(index))
        button->showActiveState();
}

void TabbedLayout::setButtonEnabled(int index, bool enabled)
{
    if (PlacableButton* button = getButtonAt(index))
        button->setEnabled(enabled);
}

void TabbedLayout::setButtonTouchEnabled(int index, bool enabled)
{
    if (PlacableButton* button = getButtonAt(index))
        button->setIsTouchEnabled(enabled);
}

void TabbedLayout::setDoesSwallowTouchAt(int index)
{
    // The lookup itself turns swallowing on, so its result is not needed.
    getButtonAt(index);
}

void TabbedLayout::setButtonVisible(int index, bool visible)
{
    for (int tab = 0; tab < tabCount; ++tab) {
        if (PlacableButton* button = getButtonAt(tab); button && tab == index)
            button->setVisible(visible);
    }
}

void TabbedLayout::setButtonLocked(int index, bool locked)
{
    if (Node* lock = widgetOfTab("lock_", index))
        lock->setVisible(locked);
}

void TabbedLayout::setButtonToggled(int index, bool on)
{
    setButtonToggled(getButtonAt(index), on);
}

void TabbedLayout::setButtonToggled(Node* chosen, bool on)
{
    // An index without a button ends here, before the other tabs could be switched to the opposite
    // state.
    if (!chosen)
        return;
    for (int index = 0; index < tabCount; ++index) {
        PlacableButton* button = getButtonAt(index);
        if (!button)
            continue;
        // Switching tab 1 of three off turns tabs 0 and 2 on, so false is not a way to clear the
        // whole bar.
        const bool toggled = button == chosen ? on : !on;
        button->setToggled(toggled);
        if (Node* highlight = getActiveQuadAt(index))
            highlight->setVisible(toggled);
    }
}

void TabbedLayout::setAlertToggled(int index, bool on)
{
    const auto label = tabLabels.find(index);
    // A tab whose label was never set through setButtonLabel has no text to rebuild, so its button
    // is left alone.
    if (PlacableButton* button = getButtonAt(index); button && label != tabLabels.end()) {
        const auto& [text, fit, flags] = label->second;
        // withAlert has already upper-cased the text, so the flag is removed to keep the button
        // from upper-casing the tag as well.
        if (on)
            button->setLabel(withAlert(text, flags, alertText), fit, withoutFlag(flags, TextFlags::UpperCase));
        else
            button->setLabel(text, fit, flags);
    }
    // The separate mark is hidden in both cases, since the label's text carries the alert.
    if (Node* mark = getAlertAt(index))
        mark->setVisible(false);
}

void TabbedLayout::setAlertPositionOnTab(int index)
{
    const PlacableButton* button = getButtonAt(index);
    const PlacableLabel* label = button ? button->getStateLabel() : nullptr;
    Node* mark = getAlertAt(index);
    if (!label || !mark)
        return;

    const float textWidth = label->getSizeOfText(label->getText()).width * label->textScale();
    const float leftmost = button->getPositionX() - mark->getContentSize().width * 0.5f;
    // With the button at 100, its label at 50 and a text 80 wide, the mark goes to 150 - 60 = 90.
    // A text 120 wide would give 60, but a mark 30 wide stops at 85, half its width left of the
    // button's position.
    mark->setPositionX(std::max(leftmost, button->getPositionX() + label->getPositionX() - 0.75f * textWidth));
}

void TabbedLayout::setAlertTextPositions()
{
    for (int index = 0; index < tabCount; ++index)
        setAlertPositionOnTab(index);
}

} // namespace velloquin
