/*
 * Fits authored layouts to the window and answers questions about the space available. setStage
 * derives the window size and scale factors once, and they stay in static members that the other
 * methods and the placement rules read. place then takes each element's keys, has the placement
 * rules work out a box, snaps it to whole points and applies it to the node. setStage has to
 * succeed before place, because with factors of zero an absolute box would have no width.
 */
#include "UI/Layout/Placer.h"

#include "Data/Json/GameJSONNamedMembers.h"
#include "Data/Json/GameJSONValue.h"
#include "Engine/Base/Director.h"
#include "Engine/Scene/NodeKind.h"
#include "Platform/DeviceInfo.h"
#include "UI/Layout/PlacementRules.h"
#include "UI/UIHost.h"
#include "UI/Widgets/Quad.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace velloquin {

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// Between 1 and 2 neighbouring floats lie about 0.00000012 apart, so four steps allow for rounding
// and little else.
constexpr int kAspectRatioUlps = 4;

/// Floats that are neighbours map to neighbouring integers, across zero too.
std::int64_t orderedBits(float value)
{
    const std::int64_t bits = std::bit_cast<std::int32_t>(value);
    // Negative floats have bit patterns that run the wrong way, so they are mirrored: -0.0 becomes
    // 0 and the next float below it -1. The 64-bit type keeps differences from overflowing.
    return bits < 0 ? INT32_MIN - bits : bits;
}

void scaleToFill(Node& node, Size size)
{
    // An axis without content keeps its scale, which avoids a division by zero.
    const Size content = node.getContentSize();
    if (content.width != 0)
        node.setScaleX(size.width / content.width);
    if (content.height != 0)
        node.setScaleY(size.height / content.height);
}

/// A picture keeps the size of its frame and is scaled; everything else simply takes the size.
void resize(Node& node, Size size)
{
    const Size content = node.getContentSize();
    // A Quad is a sprite too, but takes the size directly instead of being scaled.
    const bool isPicture = engine::nodeAs<PlacableSprite>(&node) && !engine::nodeAs<Quad>(&node);
    if (isPicture && content.width != 0 && content.height != 0)
        scaleToFill(node, size);
    else
        node.setContentSize(size);

    // Direct children are each stretched to the full size given, not to their share of it.
    for (Node* child : node.getChildren())
        scaleToFill(*child, size);
}

} // namespace

void Placer::setStage(float width, float height)
{
    // A damaged file must not fix a stage that no later layout could be placed on.
    if (stageIsSet || !(width > 0 && height > 0))
        return;
    stageIsSet = true;
    stageWidth = width;
    stageHeight = height;

    const Size window = engine::director().getVisibleSize();
    winWidth = window.width;
    winHeight = window.height;
    scaleFacX = winWidth / stageWidth;
    scaleFacY = winHeight / stageHeight;
    aspectRatio = winHeight / winWidth;
}

void Placer::place(Node* node, Node* parent, const GameJSONValue& element)
{
    // Every widget of every layout made comes through here: its keys are found in one walk over the element.
    enum Key { Name, X, Y, W, H, Relative, Layer, kKeys };
    // Must stay in the order of Key, whose values index this array.
    static constexpr std::array<std::string_view, kKeys> kNames = {"name", "x", "y", "w", "h", "relative", "layer"};
    const GameJSONNamedMembers member(element, kNames);

    // The name has to be set before the box is computed, since placeAbsolute chooses rules by it.
    node->setName(member[Name].GetString());
    const ElementBox authored{member[X].GetFloat(), member[Y].GetFloat(), member[W].GetFloat(), member[H].GetFloat()};
    const ElementBox box =
        member[Relative].GetBool() ? placeRelative(authored, *parent) : placeAbsolute(authored, *node, *parent);

    if (member.has(Layer))
        node->setLocalZOrder(member[Layer].GetInt());
    // The box's y is its top edge, so the anchor must be the top-left corner for the position to
    // fit.
    node->setAnchorPoint(engine::kAnchorTopLeft);
    node->setPosition(snapToPoints(box.x, scaleFacX), snapToPoints(box.y, scaleFacY));
    resize(*node, {snapToPoints(box.width, scaleFacX), snapToPoints(box.height, scaleFacY)});
    node->setVisible(true);
}

float Placer::snapToPoints(float value, float scaleFactor)
{
    // 10.7 becomes 10 at factor 2, but 11 at factor 0.8.
    return scaleFactor > 1 ? std::floor(value) : std::round(value);
}

bool Placer::AlmostEqual2sComplement(float a, float b, int maxUlps)
{
    return std::abs(orderedBits(a) - orderedBits(b)) <= maxUlps;
}

Size Placer::getViewableSize()
{
    const UIHost& host = UIHost::current();
    return {winWidth, winHeight - host.topBarHeight() - host.bottomBarSize().height};
}

Vec2 Placer::getViewableTopPosition()
{
    const UIHost& host = UIHost::current();
    return {winWidth, winHeight - host.topBarHeight() * host.topBarScaleY()};
}

Vec2 Placer::getViewableBottomPosition()
{
    const Size bar = UIHost::current().bottomBarSize();
    return {bar.width, bar.height};
}

bool Placer::hasUnknownAspectRatio()
{
    // Ratios are height by width. A window of 1080 by 1920 gives a float two steps from 1.777778,
    // so it counts as known.
    constexpr std::array kKnownRatios{1.25f, 1.3333330154418945f, 1.5f, 1.6f, 1.7777780294418335f, 1.775f};
    return std::none_of(kKnownRatios.begin(), kKnownRatios.end(),
                        [](float known) { return AlmostEqual2sComplement(aspectRatio, known, kAspectRatioUlps); });
}

int Placer::getFullDeviceHeight()
{
    const int height = static_cast<int>(winHeight);
    if (DeviceInfo::hasPermanentMenuKey())
        return height;
    // The list must ascend, as the first value not below the height is taken: 1184 gives 1280.
    // Anything above 2560 is returned unchanged.
    for (const int standard : {640, 800, 960, 1024, 1280, 1600, 1920, 2560}) {
        if (height <= standard)
            return standard;
    }
    return height;
}

} // namespace velloquin
