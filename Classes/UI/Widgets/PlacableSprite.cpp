/*
 * Gives widgets that draw their touch area, handler calls, clipping and loading wheel. A touch is
 * tested against the widget's world rectangle, which is first cut to what the outermost list
 * shows, then widened if asked for, and last trimmed at the bottom. Handlers run while the widget
 * and its ancestors are held. When a scissor rectangle is set, visit() puts the drawing of the
 * sprite between two commands, one that narrows the clip and one that restores it.
 */
#include "UI/Widgets/PlacableSprite.h"

#include "Engine/Input/Touch.h"
#include "Engine/Render/Program.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/SpinningWheelLayout.h"
#include "UI/Widgets/WidgetClip.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velloquin {

using engine::Node;
using engine::Rect;
using engine::Size;

namespace {

std::vector<engine::Ref<Node>> holdWithAncestors(Node* node)
{
    std::vector<engine::Ref<Node>> held;
    for (; node; node = node->getParent())
        held.emplace_back(node);
    return held;
}

Size larger(Size a, Size b)
{
    // Each side is taken by itself: 100x20 and 30x50 give 100x50, a size that neither has.
    return {std::max(a.width, b.width), std::max(a.height, b.height)};
}

} // namespace

PlacableSprite::PlacableSprite()
{
    createEventListener(this);
}

PlacableSprite::~PlacableSprite() = default;

void PlacableSprite::callActivateHandlers()
{
    // Needs a name to live until the handlers have returned; an unnamed result would release the
    // nodes before the call.
    const auto held = holdWithAncestors(this);
    activateHandlers_(this);
}

void PlacableSprite::callActivateTouchHandlers(TouchEventType phase)
{
    const auto held = holdWithAncestors(this);
    activateTouchHandlers_(this, phase);
}

bool PlacableSprite::keepsTouch(bool offered) const
{
    // A widget without handlers does not keep the touch, even when it is offered.
    return offered && (hasActivateHandlers() || hasActivateTouchHandlers());
}

bool PlacableSprite::touchApplies(engine::Touch* touch)
{
    Rect area = getWorldBoundingBox();
    if (!clipToEnclosingList(area))
        return false;
    if (extraTouchBounds)
        widenTouchArea(area);
    // Trimmed after the widening, so the trim stays in points and is not multiplied. An area from
    // 100 to 150 with a trim of 10 then runs from 110 to 150.
    area.origin.y += static_cast<float>(touchHeightTrim);
    area.size.height -= static_cast<float>(touchHeightTrim);
    return isStrictlyInside(area, touch->getLocation());
}

/// Cuts off what the outermost list around the widget does not show. False when that is all of it.
bool PlacableSprite::clipToEnclosingList(Rect& area) const
{
    const PlacableScrollView* list = nullptr;
    // Goes on past each list it finds, so the last one found is the outermost; lists in between do
    // not cut the area.
    for (auto* next = findAncestor<PlacableScrollView>(); next; next = next->findAncestor<PlacableScrollView>())
        list = next;
    if (!list)
        return true;

    Rect window = list->getWorldBoundingBox();
    // The origin stays at the bottom, so for a widget in a cell the section's strip is taken off
    // the top.
    if (findAncestor<ScrollCell>())
        window.size.height -= static_cast<float>(list->getVisibleSectionSize());
    // Only the scrolling direction cuts: across it, the window takes on the widget's own extent.
    if (list->isVertical())
        window = {area.origin.x, window.origin.y, area.size.width, window.size.height};
    else
        window = {window.origin.x, area.origin.y, window.size.width, area.size.height};

    if (!area.intersects(window))
        return false;
    area = area.intersection(window);
    return true;
}

/// Multiplies the area, about its centre, by the smallest whole number that makes one side reach its target.
void PlacableSprite::widenTouchArea(Rect& area) const
{
    // An empty area cannot be enlarged by a factor, and its sides are divisors below.
    if (!area.size.hasArea())
        return;
    const bool widens = extraTouchLock != ExtraBoundsLockType::Vertical;
    const bool heightens = extraTouchLock != ExtraBoundsLockType::Horizontal;
    const float targetWidth = Placer::winWidth * (widens ? extraTouchExtent : 1);
    const float targetHeight = Placer::winHeight * (heightens ? extraTouchExtent : 1);
    // In a window of 1000x800 with an extent of 0.2 the targets are 200 and 160. An area of 60x40
    // needs 3.33 or 4 times its size; the smaller, rounded up, is 4, which gives 240x160. A locked
    // side aims at the whole window, so that the other side normally decides.
    const float steps = std::ceil(std::min(targetWidth / area.size.width, targetHeight / area.size.height));
    const float factor = std::max(steps, 1.0f) * std::max(extraTouchExtent, 1.0f);

    const Size size(area.size.width * (widens ? factor : 1), area.size.height * (heightens ? factor : 1));
    area = {area.center() - size.center(), size};
}

void PlacableSprite::isExtraTouchBoundsEnabled(bool enabled, float extent, ExtraBoundsLockType lock)
{
    extraTouchBounds = enabled;
    extraTouchExtent = extent;
    extraTouchLock = lock;
}

void PlacableSprite::postCreate()
{
    // Saved before the switch, or removeGreyShader() would bring back the grey program.
    savedProgram = getProgram();
    if (wantsGreyProgram())
        setProgram(engine::programCache().getProgram("ColorToGreyShader"));
}

void PlacableSprite::removeGreyShader()
{
    setProgram(savedProgram);
}

void PlacableSprite::addSpinningWheel(bool show)
{
    if (!spinningWheel) {
        // Made on first use, even to be hidden, with the size the widget has then; later calls
        // only show or hide it.
        spinningWheel = SpinningWheelLayout::create(getContentSize());
        addChild(spinningWheel);
    }
    if (spinningWheel)
        spinningWheel->setVisible(show);
}

void PlacableSprite::removeSpinningWheel()
{
    if (spinningWheel)
        spinningWheel->setVisible(false);
}

void PlacableSprite::setSpinningWheel(SpinningWheelLayout* wheel)
{
    // Only holds the wheel: it is not added to the children, nor is the former one taken out.
    spinningWheel = wheel;
}

Size PlacableSprite::findContentSize(Node* node)
{
    if (!node)
        node = this;
    Size size = node->getContentSize();
    if (const auto* sprite = dynamic_cast<Sprite*>(node); sprite && sprite->getTexture())
        size = larger(size, sprite->getTexture()->getContentSize());
    for (Node* child : node->getChildren()) {
        if (child->getChildrenCount() > 0)
            size = larger(size, findContentSize(child));
    }
    return size;
}

void PlacableSprite::visit(engine::Renderer& renderer, const engine::Transform& toWorld)
{
    // Decided once, so that both commands are added or neither is, even if the visit changes the
    // rectangle or the visibility.
    const bool clips = isVisible() && !scissorRect.isZero();
    if (clips)
        renderer.addScissorCommand(
            this, [this] { onBeforeVisitScissor(); }, getGlobalZOrder(), narrowedAsComputed(scissorRect));
    Sprite::visit(renderer, toWorld);
    if (clips)
        renderer.addScissorCommand(this, [this] { onAfterVisitScissor(); }, getGlobalZOrder(),
                                   {engine::RenderQueue::ClipChange::Kind::Restore});
}

void PlacableSprite::onBeforeVisitScissor()
{
    engine::renderer().setScissor(computeScissorRect(scissorRect));
}

void PlacableSprite::onAfterVisitScissor()
{
    // Puts back an enclosing clip instead of switching it off, so that nested clipping goes on
    // working.
    if (scissorWasEnabled)
        engine::renderer().setScissor(savedScissorBox);
    else
        engine::renderer().disableScissor();
}

void PlacableSprite::onExit()
{
    // Nothing in this class undoes these two: a widget that returns to the scene has to be
    // enabled, and its actions started, again.
    stopAllActions();
    setIsTouchEnabled(false);
    Sprite::onExit();
}

} // namespace velloquin
