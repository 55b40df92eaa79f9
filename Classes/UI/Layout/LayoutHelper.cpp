#include "UI/Layout/LayoutHelper.h"

#include "Engine/Base/Immortal.h"
#include "Engine/Base/Ref.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Scene/Node.h"
#include "UI/Layout/DynamicSpacerLayout.h"
#include "UI/Widgets/Quad.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace velloquin {

namespace {

/// The size of the dynamic spacer's layout file, placed: made once, and again only once the files may have changed, so
/// that a replaced file is measured anew.
engine::Size dynamicSpacerSize()
{
    struct Measured {
        std::optional<std::uint64_t> atChange;
        engine::Size size;
    };
    static Measured measured;
    const std::uint64_t changes = engine::FileUtils::changeCount();
    if (measured.atChange != changes) {
        const engine::Ref<DynamicSpacerLayout> spacer = engine::make<DynamicSpacerLayout>();
        spacer->parseLayout();
        measured = {changes, spacer->getContentSize()};
    }
    return measured.size;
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

// Departure: a spacer is a bare node of the size that its layout would have, where it was a layout of its own made
// from the file ("base_spacer" or "dynamic_spacer") for each gap. Neither layout shows anything (their one quad is
// wholly transparent) and the lists place a row by its content size alone, so the gaps look and scroll the same; but
// the premium store made some forty layouts more for its rows, a tenth of the instructions of building it. The dynamic
// spacer's file is placed once, for its size.
engine::Node* LayoutHelper::addGenericSpacer(bool fixed, float height, float width) const
{
    engine::Size size(width, height);
    if (!fixed) {
        const engine::Size ofFile = dynamicSpacerSize();
        size = {ofFile.width, height != 0 ? height : ofFile.height};
    }
    auto* spacer = engine::create<engine::Node>();
    // In whole points, as a layout's size is.
    spacer->setContentSize({std::floor(size.width), std::floor(size.height)});
    spacer->setVisible(false);
    return spacer;
}

} // namespace velloquin
