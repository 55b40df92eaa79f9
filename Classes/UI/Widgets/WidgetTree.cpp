/*
 * Helpers that walk a node's children and use dynamic_cast to pick out the widgets among them;
 * only the text refresh goes deeper than the direct children.
 */
#include "UI/Widgets/WidgetTree.h"

#include "UI/Layout/Placer.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"

namespace velloquin {

using engine::Node;

void setContentSizeForNexus9(Node* node)
{
    if (!node)
        return;
    const engine::Size size = node->getContentSize();
    // The height is kept; at a scale of 0.8 a width of 400 becomes 500.
    node->setContentSize({size.width / Placer::getMinScaleIfBroadDevice(), size.height});
}

void setButtonsEnabled(Node* node, bool enabled)
{
    if (!node)
        return;
    for (Node* child : node->getChildren()) {
        if (auto* button = dynamic_cast<PlacableButton*>(child))
            button->setEnabled(enabled);
    }
}

Node* getPlacableChildByName(Node* node, std::string_view name)
{
    if (!node)
        return nullptr;
    for (Node* child : node->getChildren()) {
        const auto* widget = dynamic_cast<PlacableBaseInterface*>(child);
        // The child is returned as a node, since the cast pointer serves only to compare the name.
        if (widget && widget->widgetName == name)
            return child;
    }
    return nullptr;
}

void updateAllTexturesOnNode(Node* node)
{
    if (!node)
        return;
    for (Node* child : node->getChildren()) {
        // The recursion also reaches texts nested inside buttons and plain containers. The
        // starting node itself is not refreshed.
        updateAllTexturesOnNode(child);
        if (auto* label = dynamic_cast<PlacableLabel*>(child))
            label->updateText();
        else if (auto* button = dynamic_cast<PlacableButton*>(child))
            button->updateText();
    }
}

} // namespace velloquin
