#include "UI/Widgets/PlacableContainer.h"

#include "Data/Json/GameJSONValue.h"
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
    return dynamic_cast<const PlacableContainer*>(node) || dynamic_cast<const PlacableLayout*>(node);
}

void fadeSprite(Sprite& sprite, std::uint8_t opacity)
{
    // Quads and buttons have something to fade without a texture of their own.
    if (sprite.getTexture() || dynamic_cast<Quad*>(&sprite) || dynamic_cast<PlacableButton*>(&sprite))
        sprite.setOpacity(opacity);
    for (Node* child : sprite.getChildren()) {
        if (dynamic_cast<Sprite*>(child))
            child->setOpacity(opacity);
    }

    if (auto* image = dynamic_cast<PlacableImage*>(&sprite))
        image->setShaderUniforms();
    else if (auto* list = dynamic_cast<PlacableScrollView*>(&sprite))
        list->setOpacityofChildren(opacity);
}

void allowTouchBelow(Node* node, bool allowed, bool refreshLook)
{
    if (!node)
        return;
    for (Node* child : node->getChildren()) {
        if (auto* widget = dynamic_cast<PlacableSprite*>(child))
            widget->setTouchAllowed(allowed, refreshLook);
        else if (isGroup(child) || dynamic_cast<ScrollCell*>(child))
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
    batch->setPosition(0, getContentSize().height);
    batch->setContentSize(getContentSize());
    addChild(batch, -1, kBatchTag);
    batchNode_ = batch;
    sharesParentBatch = false;
}

void PlacableContainer::attachChild(Node* child)
{
    shareParentBatch();
    Placable::attachChild(child);
}

void PlacableContainer::shareParentBatch()
{
    const auto* outer = dynamic_cast<PlacableContainer*>(getParent());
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
    if (auto* sprite = dynamic_cast<Sprite*>(node))
        fadeSprite(*sprite, opacity);
    else if (const auto* label = dynamic_cast<PlacableLabel*>(node); label && label->getLbl())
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
    for (Node* child : node->getChildren())
        setOpacityOfChildrenRecursive(child, opacity);
    setOpacityByType(node, opacity);
}

std::uint8_t PlacableContainer::getOpacityOfChildren(Node* node)
{
    constexpr std::uint8_t kOpaque = 255;
    if (!node)
        return kOpaque;
    for (Node* child : node->getChildren()) {
        if (dynamic_cast<PlacableImage*>(child))
            return child->getOpacity();
        if (const auto* label = dynamic_cast<PlacableLabel*>(child); label && label->getLbl())
            return label->getLbl()->getOpacity();
        if (const auto* quad = dynamic_cast<Quad*>(child))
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
    allowTouchBelow(node, true, refreshLook);
}

} // namespace velloquin
