/*
 * Groups widgets and applies opacity, touch permission and clipping to what lies below them.
 * Opacity and touch changes walk the children and choose the treatment by the type of node,
 * descending through nested containers and layouts. A tween reaches the same opacity walk through
 * `updateTweenAction`. The container can also own a sprite batch or use that of an equally sized
 * parent container, which is checked whenever a child is attached.
 */
#include "UI/Widgets/PlacableContainer.h"

#include "Data/Json/GameJSONValue.h"
#include "Engine/Scene/NodeKind.h"
#include "Engine/Scene/SpriteBatchNode.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Layout/Placer.h"
#include "UI/Layout/WidgetKind.h"
#include "UI/Opacity.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/ClipRect.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableImage.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/Quad.h"

namespace velloquin {

using engine::Node;
using engine::Sprite;

namespace {

const WidgetKind kKind = WidgetKind::of<PlacableContainer>("Container");

bool isGroup(const Node* node)
{
    return engine::nodeAs<PlacableContainer>(node) || engine::nodeAs<PlacableLayout>(node);
}

void fadeSprite(Sprite& sprite, std::uint8_t opacity)
{
    // Quads and buttons have something to fade without a texture of their own.
    if (sprite.getTexture() || engine::nodeAs<Quad>(&sprite) || engine::nodeAs<PlacableButton>(&sprite))
        sprite.setOpacity(opacity);
    // Only direct children that are sprites are reached, and they get the value whether or not
    // they have a texture.
    for (Node* child : sprite.getChildren()) {
        if (engine::nodeAs<Sprite>(child))
            child->setOpacity(opacity);
    }

    // Runs after the opacity is set, so that the image's uniforms are renewed with the new value
    // in place.
    if (auto* image = engine::nodeAs<PlacableImage>(&sprite))
        image->setShaderUniforms();
    else if (auto* list = engine::nodeAs<PlacableScrollView>(&sprite))
        list->setOpacityofChildren(opacity);
}

void allowTouchBelow(Node* node, bool allowed, bool refreshLook)
{
    if (!node)
        return;
    // The walk stops at a sprite widget, which passes the permission on in its own way. A button
    // treats it as a temporary change, so one that was disabled by itself stays disabled when
    // touches are allowed again.
    for (Node* child : node->getChildren()) {
        if (auto* widget = engine::nodeAs<PlacableSprite>(child))
            widget->setTouchAllowed(allowed, refreshLook);
        else if (isGroup(child) || engine::nodeAs<ScrollCell>(child))
            allowTouchBelow(child, allowed, refreshLook);
    }
}

} // namespace

PlacableContainer* PlacableContainer::createWithJSON(Node* parent, const GameJSONValue& element, const std::string&)
{
    auto* container = engine::create<PlacableContainer>();
    container->widgetName = element["name"].GetString();
    Placer::place(container, parent, element);
    return container;
}

void PlacableContainer::initBatch(engine::Texture* texture)
{
    const auto batch = engine::make<engine::SpriteBatchNode>(texture);
    batch->setAnchorPoint(engine::kAnchorTopLeft);
    // With the top left anchor at the container's height, the batch covers the container exactly:
    // at a height of 100 it spans 0 to 100. The order of -1 puts it beneath children of order 0
    // and up.
    batch->setPosition(0, getContentSize().height);
    batch->setContentSize(getContentSize());
    addChild(batch, -1, kBatchTag);
    batchNode_ = batch;
    sharesParentBatch = false;
}

void PlacableContainer::attachChild(Node* child)
{
    // The parent is looked up at this moment, so the container must already be in its parent for
    // the batch to be shared.
    shareParentBatch();
    Placable::attachChild(child);
}

void PlacableContainer::shareParentBatch()
{
    const auto* outer = engine::nodeAs<PlacableContainer>(getParent());
    if (!outer || outer->getContentSize() != getContentSize())
        return;
    removeChild(batchNode_);
    batchNode_ = outer->batchNode_;
    sharesParentBatch = true;
}

void PlacableContainer::onEnter()
{
    sharesParentBatch = false;
    Placable::onEnter();
}

void PlacableContainer::visit(engine::Renderer& renderer, const engine::Transform& toWorld)
{
    if (clipToScreenRect) {
        const engine::Rect box = clipRectOf(*this, toWorld);
        // Widens the clip to the left and bottom while the right and top edges stay put: a box at
        // (10, 20) of 100 by 50 becomes (9, 18) with 101 by 52, still ending at 110 and 70. It is
        // worked out on each visit, before the base class reads it, so it follows a moving
        // container.
        scissorRect = {box.origin.x - 1, box.origin.y - 2, box.size.width + 1, box.size.height + 2};
    }
    Placable::visit(renderer, toWorld);
}

void PlacableContainer::updateTweenAction(float value, const std::string& key)
{
    if (key == "anim_fade" || key == "opacity")
        setOpacityOfChildren(this, toOpacity(value));
}

void PlacableContainer::setOpacityByType(Node* node, std::uint8_t opacity)
{
    // Nodes that are neither sprites, labels nor groups are left alone, together with everything
    // below them.
    if (auto* sprite = engine::nodeAs<Sprite>(node))
        fadeSprite(*sprite, opacity);
    else if (const auto* label = engine::nodeAs<PlacableLabel>(node); label && label->getLbl())
        label->getLbl()->setOpacity(opacity);
    else if (isGroup(node))
        setOpacityOfChildren(node, opacity);
}

void PlacableContainer::setOpacityOfChildren(Node* node, std::uint8_t opacity)
{
    if (!node)
        return;
    for (Node* child : node->getChildren())
        setOpacityByType(child, opacity);
}

void PlacableContainer::setOpacityOfChildrenRecursive(Node* node, std::uint8_t opacity)
{
    if (!node)
        return;
    // Unlike `setOpacityOfChildren`, this descends through every kind of node and also sets `node`
    // itself, after its children.
    for (Node* child : node->getChildren())
        setOpacityOfChildrenRecursive(child, opacity);
    setOpacityByType(node, opacity);
}

std::uint8_t PlacableContainer::getOpacityOfChildren(Node* node)
{
    constexpr std::uint8_t kOpaque = 255;
    if (!node)
        return kOpaque;
    // The first direct child that is an image, a label or a quad answers for all. Buttons and
    // nested groups are passed over, and 255 is returned when no child qualifies.
    for (Node* child : node->getChildren()) {
        if (engine::nodeAs<PlacableImage>(child))
            return child->getOpacity();
        if (const auto* label = engine::nodeAs<PlacableLabel>(child); label && label->getLbl())
            return label->getLbl()->getOpacity();
        if (const auto* quad = engine::nodeAs<Quad>(child))
            return quad->getColors().front().a;
    }
    return kOpaque;
}

void PlacableContainer::disableTouchofChildren(Node* node, bool refreshLook)
{
    allowTouchBelow(node, false, refreshLook);
}

void PlacableContainer::enableTouchofChildren(Node* node, bool refreshLook)
{
    // Calls do not nest: one enable undoes any number of disables for a button that was enabled by
    // itself.
    allowTouchBelow(node, true, refreshLook);
}

} // namespace velloquin
