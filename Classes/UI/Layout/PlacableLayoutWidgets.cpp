// The one-line helpers through which screens reach their widgets.
#include "Engine/Base/Diagnostics.h"
#include "Platform/LocalizationManager.h"
#include "UI/Layout/JsonPlacer.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/UIHost.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/WidgetTree.h"

namespace velloquin {

using engine::Node;

Node* PlacableLayout::lookUp(std::string_view path) const
{
    // Gives null while there is no placer; reporting a missing widget is left to the callers.
    return placer_ ? placer_->getPlacedInstanceDotString(path) : nullptr;
}

void PlacableLayout::reportMissingWidget(std::string_view path) const
{
    engine::reportAssetProblem(engine::AssetProblem::MissingWidget, layoutName + ": " + std::string(path));
}

PlacableLabel* PlacableLayout::findLabel(std::string_view path) const
{
    return find<PlacableLabel>(path);
}

PlacableButton* PlacableLayout::findButton(std::string_view path) const
{
    return find<PlacableButton>(path);
}

void PlacableLayout::runForEachChild(Node* node, const std::function<void(Node*)>& visit)
{
    if (!node)
        return;
    // The node itself is visited before its children. They are copied only after that visit, so
    // those it adds are walked too, and the loop does not run over a list that a visit changes.
    visit(node);
    for (Node* child : node->copyChildren())
        runForEachChild(child, visit);
}

float PlacableLayout::setText(std::string_view path, const std::string& text, Fit fit, TextFlags flags)
{
    // A button takes precedence, and a label is looked up only when no button is found.
    // setLocalizedText, setGlyph and the number overload end here, so this order holds for them
    // too. The result is what the widget's own setter returns, or 0 when there is neither.
    if (auto* button = findOptional<PlacableButton>(path))
        return button->setLabel(text, fit, flags);
    PlacableLabel* label = findLabel(path);
    return label ? label->setText(text, fit, flags) : 0;
}

float PlacableLayout::setText(std::string_view path, std::int64_t number, Fit fit, TextFlags flags)
{
    return setText(path, std::to_string(number), fit, flags);
}

float PlacableLayout::setLocalizedText(std::string_view path, const std::string& key, Fit fit, TextFlags flags)
{
    return setText(path, localized(key), fit, flags);
}

float PlacableLayout::setGlyph(std::string_view path, std::string_view iconName, Fit fit)
{
    return setText(path, UIHost::current().fontSymbol(iconName), fit);
}

std::string PlacableLayout::getText(std::string_view path) const
{
    // Same order as in setText, so that a text is read back from the widget it was written to;
    // with neither, the result is an empty string.
    if (const auto* button = findOptional<PlacableButton>(path))
        return button->getLabelText();
    const PlacableLabel* label = findLabel(path);
    return label ? label->getText() : std::string();
}

void PlacableLayout::setTextColor(std::string_view path, engine::Color4 color)
{
    const auto* button = findOptional<PlacableButton>(path);
    // A button without a state label ends the matter: nothing is coloured, and no label is looked
    // up.
    if (PlacableLabel* label = button ? button->getStateLabel() : findLabel(path))
        label->setTextColor(color);
}

void PlacableLayout::setChildVisible(std::string_view path, bool visible)
{
    // Uses lookUp directly, so that a miss can be retried by name from this layout; the problem is
    // reported only when both fail.
    Node* node = lookUp(path);
    if (!node)
        node = getPlacableChildByName(this, path);
    if (node)
        node->setVisible(visible);
    else
        reportMissingWidget(path);
}

void PlacableLayout::setChildEnabled(std::string_view path, bool enabled)
{
    if (auto* widget = find<PlacableSprite>(path))
        widget->setEnabled(enabled);
}

void PlacableLayout::setVisibleAndEnabled(std::string_view path, bool on)
{
    Node* node = find(path);
    // One lookup serves both settings. A node that is no PlacableSprite only changes its
    // visibility.
    if (auto* widget = dynamic_cast<PlacableSprite*>(node))
        widget->setEnabled(on);
    if (node)
        node->setVisible(on);
}

void PlacableLayout::setChildToggled(std::string_view path, bool toggled)
{
    if (PlacableButton* button = findButton(path))
        button->setToggled(toggled);
}

engine::Size PlacableLayout::getChildSize(std::string_view path) const
{
    const Node* node = find(path);
    return node ? node->getContentSize() : engine::Size();
}

PlacableSprite* PlacableLayout::onTap(std::string_view path, const TapHandler& handler)
{
    auto* widget = find<PlacableSprite>(path);
    if (widget)
        widget->setActivateHandler(handler);
    // Null when nothing was found, which onSwallowedTap checks before it goes on with the widget.
    return widget;
}

PlacableSprite* PlacableLayout::onSwallowedTap(std::string_view path, const TapHandler& handler)
{
    PlacableSprite* widget = onTap(path, handler);
    if (widget)
        widget->setDoesSwallowTouch(true);
    return widget;
}

void PlacableLayout::removeTapHandlers(std::string_view path)
{
    if (auto* widget = find<PlacableSprite>(path))
        widget->removeAllActivateHandlers();
}

void PlacableLayout::setChildSwallowsTouches(std::string_view path, bool swallow)
{
    if (auto* widget = find<PlacableSprite>(path))
        widget->setDoesSwallowTouch(swallow);
}

std::shared_ptr<TapHandler> PlacableLayout::createSharedPtr(const TapHandler& handler)
{
    // The layout keeps a share of the copy it makes, so a weak pointer to the result lasts while
    // sharedHandlers_ holds it, even if the caller drops its own share. whileAlive builds on this.
    return sharedHandlers_.emplace_back(std::make_shared<TapHandler>(handler));
}

void PlacableLayout::okConfirmed(Node*)
{
    UIHost::current().popTopPopup();
}

} // namespace velloquin
