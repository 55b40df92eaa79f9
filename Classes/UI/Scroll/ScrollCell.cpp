/*
 * Packs nodes into a cell, passes the cell's size changes on to the list that owns it, and fades
 * its layouts out and in. Loading a node ends in a resize, which has the owner move the cells that
 * follow. A fade is only started here: the cell enters itself in the owner's fadingCells_, and the
 * owner calls stepFade() until the cell takes itself off again.
 */
#include "UI/Scroll/ScrollCell.h"

#include "Engine/Input/EventDispatcher.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Opacity.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableContainer.h"

#include <algorithm>
#include <cmath>

namespace velloquin {

using engine::Node;
using engine::Size;

namespace {

constexpr float kOpaque = 255;
constexpr float kFadeInPerFrame = 20;
constexpr float kFadeOutPerFrame = 25;

} // namespace

void ScrollCell::loadCellData(Node* node)
{
    if (!node)
        return;
    if (getChildrenCount() == 0)
        packingOffset_ = 0;

    const bool horizontal = owner && !owner->isVertical();
    const Size size = node->getContentSize();
    node->setPosition(horizontal ? 0 : packingOffset_, 0);
    packingOffset_ += std::floor(horizontal ? size.height : size.width);

    addChild(node);
    // A row may build itself, and so change its size, as it enters the scene.
    setCellContentSize(node->getContentSize(), false);
    engine::eventDispatcher().resumeListenersForTarget(node, true);
}

Node* ScrollCell::getCellData() const
{
    return getChildrenCount() > 0 ? getChildren().front() : nullptr;
}

void ScrollCell::setCellContentSize(Size size, bool animate)
{
    if (!owner)
        return;
    const float change = owner->lengthOf(size) - owner->lengthOf(getContentSize());
    if (change == 0)
        return;

    if (owner->isVertical()) {
        setContentSize({getContentSize().width, size.height});
        owner->adjustCellPositions(index, change, animate);
    } else {
        setContentSize({size.width, getContentSize().height});
        owner->adjustCellPositions(index, change, false);
    }
    // The next cell to be appended starts from here, so without this it would overlap cells that
    // have just moved on.
    owner->prevAddedPosition_ += owner->onward(change);
}

void ScrollCell::setSectionHeader(bool header)
{
    sectionHeader_ = header;
    if (owner && header)
        owner->watchHeader(this);
}

void ScrollCell::reloadCellWithFade(FastDelegate0 reload)
{
    fadeAlpha_ = kOpaque;
    reloadDelegate_ = std::move(reload);
    fadeOut();
}

void ScrollCell::fadeIn()
{
    startFade(Fade::In);
}

void ScrollCell::fadeOut()
{
    startFade(Fade::Out);
}

void ScrollCell::startFade(Fade fade)
{
    if (!owner)
        owner = findAncestor<PlacableScrollView>();
    if (!owner || sectionHeader_)
        return;
    // A cell that is already fading only turns round, from the alpha it has, and is not listed
    // twice.
    if (fade_ == Fade::None)
        owner->fadingCells_.emplace_back(this);
    fade_ = fade;
}

void ScrollCell::stepFade()
{
    const bool fadingOut = fade_ == Fade::Out;
    // From 255 a fade out takes eleven steps, the last one clamped from -20 to 0; a fade in from 0
    // takes thirteen.
    fadeAlpha_ = std::clamp(fadeAlpha_ + (fadingOut ? -kFadeOutPerFrame : kFadeInPerFrame), 0.0f, kOpaque);
    setOpacityOfLayouts(toOpacity(fadeAlpha_));
    if (fadeAlpha_ != (fadingOut ? 0 : kOpaque))
        return;

    fade_ = Fade::None;
    std::erase(owner->fadingCells_, this);
    // The delegate is emptied before it runs, so a reload that starts another one keeps the new
    // delegate. While the list is clearing, the reload is not called.
    if (fadingOut && !owner->isClearing())
        std::exchange(reloadDelegate_, {})();
}

void ScrollCell::setOpacityOfLayouts(std::uint8_t opacity)
{
    for (Node* child : getChildren()) {
        if (dynamic_cast<PlacableLayout*>(child))
            PlacableContainer::setOpacityOfChildren(child, opacity);
    }
}

void ScrollCell::onExit()
{
    for (Node* child : getChildren()) {
        if (auto* layout = dynamic_cast<PlacableLayout*>(child))
            layout->keepAliveOnExit = false;
    }
    Node::onExit();
}

} // namespace velloquin
