#include "UI/Layout/LayoutHelper.h"

#include "Engine/Base/Immortal.h"
#include "UI/Layout/DynamicSpacerLayout.h"
#include "UI/Widgets/Quad.h"

namespace velloquin {

namespace {

PlacableLayout* createFixedSpacer(float height, float width)
{
    PlacableLayout* spacer = PlacableLayout::createBaseSpacer(width, height);
    if (auto* quad = spacer->getChildOfType<Quad>())
        quad->setColor(engine::colors::kWhite);
    return spacer;
}

PlacableLayout* createDynamicSpacer(float height)
{
    auto* spacer = createLayout<DynamicSpacerLayout>();
    if (height != 0)
        spacer->setContentSize({spacer->getContentSize().width, height});
    return spacer;
}

} // namespace

void setWidgetSize(engine::Node* node, engine::Size size)
{
    if (auto* quad = dynamic_cast<Quad*>(node))
        quad->setSize(size);
    else
        node->setContentSize(size);
}

void spanBetween(engine::Node* node, float top, float bottom)
{
    if (!node)
        return;
    setWidgetSize(node, {node->getContentSize().width, top - bottom});
    node->setPositionY(top);
}

void placeBox(engine::Node* node, float x, float top, float width, float height)
{
    if (!node)
        return;
    setWidgetSize(node, {width, height});
    const engine::Vec2 anchor = node->isIgnoreAnchorPointForPosition() ? engine::Vec2() : node->getAnchorPoint();
    node->setPosition({x + anchor.x * width, top - height + anchor.y * height});
}

LayoutHelper* LayoutHelper::getInstance()
{
    return &engine::immortal<LayoutHelper>();
}

PlacableLayout* LayoutHelper::addGenericSpacer(bool fixed, float height, float width) const
{
    PlacableLayout* spacer = fixed ? createFixedSpacer(height, width) : createDynamicSpacer(height);
    spacer->setVisible(false);
    return spacer;
}

} // namespace velloquin
