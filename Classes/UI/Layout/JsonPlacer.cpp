/*
 * Turns a layout document into a tree of widgets. parseAndPlaceLayout hands the document to
 * parseJsonObject, which sets the stage shared through Placer, sizes the node to its elements and
 * then creates these one by one, descending into containers. The stage comes first because the
 * sizing reads it. addPlaceableAt links each widget to its parent and registers it; the name maps
 * hold plain pointers, which the references in placedNodes keep valid until unload.
 */
#include "UI/Layout/JsonPlacer.h"

#include "Data/Json/GameJSONNamedMembers.h"
#include "Data/Json/GameJSONValue.h"
#include "Engine/Scene/NodeKind.h"
#include "Engine/Scene/SpriteBatchNode.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Layout/Placer.h"
#include "UI/Layout/WidgetKind.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableContainer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace velloquin {

using engine::Node;
using engine::Size;

namespace {

constexpr int kAllAncestors = -1;
constexpr int kUpToGrandparent = 2;

/// The traits of the first popup among `node` and so many of its ancestors.
std::optional<PopupTraits> enclosingPopup(const Node* node, int ancestors)
{
    // The node itself is tested first. A count of 2 visits node, parent and grandparent and then
    // stops at 0; from -1 the count moves away from 0, so the walk ends at the root.
    for (; node; node = ancestors-- != 0 ? node->getParent() : nullptr) {
        const auto* layout = engine::nodeAs<PlacableLayout>(node);
        if (const auto traits = layout ? layout->popupTraits() : std::nullopt)
            return traits;
    }
    return std::nullopt;
}

/// How far the elements reach, in stage units.
Size extentOf(const GameJSONValue& elements)
{
    const auto reach = [](const GameJSONValue& start, const GameJSONValue& length) {
        // The length loses its fraction before the start is added: start 10.6 and length 50.7 give
        // 60.6, cut to 60, where the plain sum would give 61.
        return std::trunc(std::trunc(length.GetFloat()) + start.GetFloat());
    };
    // The order has to match kNames, as these values index its members.
    enum Key { X, Y, W, H, kKeys };
    static constexpr std::array<std::string_view, kKeys> kNames = {"x", "y", "w", "h"};
    Size extent;
    for (const auto& element : elements.elements()) {
        const GameJSONNamedMembers member(element, kNames);
        extent.width = std::max(extent.width, reach(member[X], member[W]));
        extent.height = std::max(extent.height, reach(member[Y], member[H]));
    }
    return extent;
}

/// A popup's buttons keep their touches from the screen behind. Elsewhere a touch has to reach the list, too.
void chooseSwallowing(Node& node, const Node& parent)
{
    auto* sprite = engine::nodeAs<PlacableSprite>(&node);
    if (!sprite)
        return;
    // The walk follows the parent links that exist now, so a popup counts only if the parent is
    // already linked below it.
    const bool inPopup = enclosingPopup(&parent, kAllAncestors).has_value();
    if (sprite->isButton())
        sprite->setDoesSwallowTouch(inPopup);
    else if (!inPopup && engine::nodeAs<PlacableScrollView>(sprite))
        sprite->setDoesSwallowTouch(false);
}

} // namespace

JsonPlacer::JsonPlacer(PlacableLayout* layout) : ownerLayout(layout) {}

// Defined here because the header only declares Node, which the references in placedNodes point
// to.
JsonPlacer::~JsonPlacer() = default;

std::unique_ptr<JsonPlacer> JsonPlacer::parseAndPlaceLayout(const GameJSONValue& document, PlacableLayout* layout)
{
    auto placer = std::make_unique<JsonPlacer>(layout);
    placer->parseJsonObject(document, layout, layout->layoutName);
    return placer;
}

void JsonPlacer::parseJsonObject(const GameJSONValue& value, Node* node, const std::string& layoutName)
{
    if (value.IsArray()) {
        for (const auto& element : value.elements())
            createElement(element, node, layoutName);
        return;
    }

    // A document without stage information is placed on the stage that was set before it.
    if (value.HasMember("stageInfo"))
        Placer::setStage(value["stageInfo"]["w"].GetFloat(), value["stageInfo"]["h"].GetFloat());
    const GameJSONValue elements = value["elements"];
    if (!elements.IsArray())
        return;
    sizeToElements(node, elements);
    parseJsonObject(elements, node, layoutName);
}

void JsonPlacer::sizeToElements(Node* node, const GameJSONValue& elements) const
{
    const Size extent = extentOf(elements);
    const auto* layout = engine::nodeAs<PlacableLayout>(node);
    const bool isPopup = layout && layout->popupTraits();
    const PopupTraits popup = enclosingPopup(node, kUpToGrandparent).value_or(PopupTraits{});

    // A panel takes one factor for both directions and so keeps its proportions. Otherwise a
    // stretching node of 300 by 200 at factors 2 and 1.5 becomes 600 by 300 before snapping. The
    // popup flags may come from the parent or grandparent, whereas isPopup looks at the node
    // alone.
    const bool isPanel = (extent.height < Placer::stageHeight || isPopup) && !popup.isFullScreen && !popup.isOverlay;
    const bool keepsShape = isPanel || (layout && !layout->stretchToScreen);
    const float factorX = keepsShape ? Placer::getMinScale() : Placer::scaleFacX;
    const float factorY = keepsShape ? Placer::getMinScale() : Placer::scaleFacY;
    const Size size(Placer::snapToPoints(extent.width * factorX, Placer::scaleFacX),
                    Placer::snapToPoints(extent.height * factorY, Placer::scaleFacY));

    node->setContentSize(size);
    // Centres the popup's height in the window: 300 in a window of 800 gives (800 - 300) * 0.5 =
    // 250.
    if (isPopup && !popup.isOverlay)
        node->setPositionY((Placer::winHeight - size.height) * 0.5f);
}

void JsonPlacer::createElement(const GameJSONValue& element, Node* parent, const std::string& layoutName)
{
    const WidgetKind::Entry* kind = WidgetKind::find(element["klass"].GetString());
    Node* node = kind ? kind->create(parent, element, layoutName) : nullptr;
    auto* widget = widgetOf(node);
    // An unknown class, or a node that is no widget, is skipped together with its children.
    if (!widget)
        return;

    widget->kindName = kind->kindName;
    widget->setParentLayout(ownerLayout);
    // A list keeps the program it was made with, even in a layout whose widgets turn grey.
    if (!engine::nodeAs<PlacableScrollView>(node))
        widget->postCreate();
    // Registered before its children are created, so a container wins over a descendant of the
    // same name.
    addPlaceableAt(widget->widgetName, node, parent);

    if (auto* container = engine::nodeAs<PlacableContainer>(node)) {
        if (auto* batch = engine::nodeAs<engine::SpriteBatchNode>(parent->getChildByTag(PlacableContainer::kBatchTag)))
            container->initBatch(batch->getTexture());
        for (const auto& child : element["children"].elements())
            createElement(child, container, layoutName);
    }
}

void JsonPlacer::addPlaceableAt(const std::string& name, Node* node, Node* parent, int index)
{
    parent->addChild(node);
    chooseSwallowing(*node, *parent);
    placedNodes.emplace_back(node);
    // The name "title" at index 0 gets the key "0_title". emplace leaves an existing entry alone,
    // here and below.
    placedByIndexedName.emplace(std::to_string(index) + '_' + name, node);
    placedByName.emplace(name, node);
}

void JsonPlacer::unload()
{
    // The maps go first, so that they never point to nodes whose references are already released.
    // The widgets are not removed from their parents.
    placedByIndexedName.clear();
    placedByName.clear();
    placedNodes.clear();
}

} // namespace velloquin
