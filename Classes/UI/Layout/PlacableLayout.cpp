// A layout's life in the scene, its sizes and its effects.
#include "UI/Layout/PlacableLayout.h"

#include "Engine/Actions/Actions.h"
#include "Engine/Base/Director.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/NodeKind.h"
#include "Engine/Scene/Scene.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "UI/DelayedRelease.h"
#include "UI/Layout/JsonPlacer.h"
#include "UI/Layout/PlacableLayoutCache.h"
#include "UI/MainScene.h"
#include "UI/Opacity.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/Quad.h"

#include <algorithm>
#include <cmath>

namespace velloquin {

using engine::Node;
using engine::Size;
namespace actions = engine::actions;

namespace {

/// A quad thinner than this is a divider, which moves when its layout grows instead of growing with it.
constexpr float kDividerThickness = 3;

bool isWidget(const Node* node)
{
    return engine::isKindOf<PlacableBaseInterface>(node);
}

// Looks at direct children only, after the layout itself has been resized. With a growth of {0,
// 20} and a shift of -20, a 600 x 2 quad moves down by 20, while a 600 x 100 quad becomes 600 x
// 120.
void followGrowth(const Node& layout, Size growth, float dividerShift)
{
    for (Node* child : layout.getChildren()) {
        if (auto* button = engine::nodeAs<PlacableButton>(child))
            button->updateSize(growth.width, growth.height);

        auto* quad = engine::nodeAs<Quad>(child);
        if (!quad)
            continue;
        const Size size = quad->getScaledContentSize();
        if (size.height < kDividerThickness)
            quad->setPositionY(quad->getPositionY() + dividerShift);
        else if (size.width < kDividerThickness)
            quad->setPositionX(quad->getPositionX() + dividerShift);
        else
            quad->setSize({size.width + growth.width, size.height + growth.height});
    }
}

} // namespace

PlacableLayout::PlacableLayout() : PlacableLayout(std::string()) {}

PlacableLayout::PlacableLayout(std::string name) : layoutName(std::move(name))
{
    createEventListener(this);
}

// Layouts that were cached or kept alive may get here without tearDown(). After a teardown the
// repeat is harmless, since releaseSpriteSheet() empties its list of counted sheets as it goes.
PlacableLayout::~PlacableLayout()
{
    killCallbacks();
    releaseSpriteSheet();
}

PlacableLayout* PlacableLayout::getLayer()
{
    const auto* scene = dynamic_cast<MainScene*>(engine::director().getRunningScene());
    // The parent is tested by itself first, so that a layout without a parent cannot match a game
    // layer that was not found.
    if (scene && getParent() && getParent() == scene->getLayerByName(MainScene::kGameLayer))
        setTouchEnabled(true);
    parseIfEmpty();
    return this;
}

void PlacableLayout::onEnter()
{
    if (getParent() && getParent() == engine::director().getRunningScene()) {
        setAnchorPoint(engine::kAnchorBottomLeft);
        setTouchEnabled(true);
        scheduleUpdate();
        if (fadeInOnEnter)
            runAction(actions::ease(engine::Easing::Out, actions::tween(0.5f, "tint", 1, 0), 0.2f));
    }
    Layer::onEnter();
}

// The exiting and keep-alive flags win over caching. Only tearDown() reaches Layer::onExit(), so a
// layout that is kept or cached skips it and keeps its children, placer and sprite sheets.
void PlacableLayout::onExit()
{
    if (!getisExiting() || keepAliveOnExit)
        return;
    if (shouldCacheLayout)
        PlacableLayoutCache::cache.addLayout(this);
    else
        tearDown();
}

// Owners call the exit hook by hand before the removal calls it again, so every step here can be repeated.
void PlacableLayout::tearDown()
{
    stopAllActions();
    killCallbacks();
    setTouchEnabled(false);
    placer_.reset();
    unscheduleAllCallbacks();
    releaseSpriteSheet();
    engine::spriteFrameCache().removeUnusedSpriteFrames();
    Layer::onExit();
    // Once the children are gone, parseIfEmpty() would build the layout again from its file.
    removeAllChildren();
    // This counted reference would otherwise keep the list alive after its removal from the
    // children.
    scrollView_.reset();
}

// Does not look at the exit flags, so a cached or kept layout loses its work orders here too,
// though not its server callbacks.
void PlacableLayout::cleanup()
{
    WorkQueue::getInstance()->removeWorkers(this);
    Layer::cleanup();
}

void PlacableLayout::killCallbacks()
{
    cancelServerCalls(this);
    WorkQueue::getInstance()->removeWorkers(this);
}

namespace {

// Passes through plain nodes and stops at the first layout on each branch, whose own
// endPendingWork() decides whether to go deeper. A layout that declines thereby shields everything
// below it.
void endPendingWorkBelow(const engine::Node& node)
{
    for (engine::Node* child : node.getChildren()) {
        if (auto* layout = dynamic_cast<PlacableLayout*>(child))
            layout->endPendingWork();
        else
            endPendingWorkBelow(*child);
    }
}

} // namespace

void PlacableLayout::endPendingWork()
{
    // The same exceptions as in onExit(), to be kept in step with it.
    if (!getisExiting() || keepAliveOnExit || shouldCacheLayout)
        return;
    killCallbacks();
    unscheduleAllCallbacks();
    endPendingWorkBelow(*this);
}

void PlacableLayout::addDelayedRelease()
{
    // The running number gives each call a key of its own, even for the same layout.
    keepUntilNextFrame(this, "PlacableLayout::addDelayedRelease_", instanceCount++);
}

void PlacableLayout::deferredRemoveFromParent(PlacableLayout* layout)
{
    if (layout)
        layout->removeFromParent();
}

// A missing list is looked up again at each call, so one that appears later is still found.
PlacableScrollView* PlacableLayout::getScrollView()
{
    if (!scrollView_)
        scrollView_ = findOptional<PlacableScrollView>("content");
    return scrollView_;
}

void PlacableLayout::setScrollView(PlacableScrollView* view)
{
    // Setting the current list again must not remove it. Passing null drops the list, and the next
    // getScrollView() searches for "content" afresh.
    if (scrollView_ && scrollView_ != view)
        scrollView_->removeFromParent();
    scrollView_ = view;
    if (view && view->getParent() != this)
        addChild(view);
}

void PlacableLayout::setContentSize(Size size)
{
    const Size whole(std::floor(size.width), std::floor(size.height));
    // Measured before Layer::setContentSize() replaces the old height. Going from 100 to 150.7
    // gives a whole height of 150 and a rise of 50, so a widget at y 80 moves to 130 and stays 20
    // below the top.
    const float rise = whole.height - getContentSize().height;
    for (Node* child : getChildren()) {
        if (isWidget(child))
            child->setPositionY(child->getPositionY() + rise);
    }
    // Unlike the toolkit's rule, which works the extent of the widgets out again here, the extent is the one that
    // parsing found: working it out again walked every widget of the layout at each change of size, so that a card
    // stacking its parts one by one walked its whole tree once a part, for a figure that nothing reads.
    Layer::setContentSize(whole);
}

Size PlacableLayout::getLayoutContentSize(Node* node)
{
    return isWidget(node) ? node->getContentSize() : Size();
}

// Only ever enlarges `size`, so the caller starts it at zero. Positions count within each node's
// own parent and are not added up through the levels.
Size PlacableLayout::calculateContentSize(Node* node, Size& size)
{
    for (Node* child : node->getChildren()) {
        calculateContentSize(child, size);
        const Size ofChild = getLayoutContentSize(child);
        // The right edge: a child at x 100, 80 wide and anchored at 0.5, reaches 140. The height
        // below ignores positions and takes the tallest.
        size.width = std::max(size.width, child->getPositionX() + ofChild.width * (1 - child->getAnchorPoint().x));
        size.height = std::max(size.height, ofChild.height);
    }
    const Size own = getLayoutContentSize(node);
    size = {std::max(size.width, own.width), std::max(size.height, own.height)};
    return size;
}

// setContentSize() first lifts the widgets by the growth, so the negative shift brings a flat
// divider among them back to its old y, below the taller text.
void PlacableLayout::onTextLabelExpandedOutOfBoundsHeight(PlacableLabel*, float growth)
{
    const Size size = getContentSize();
    setContentSize({size.width, size.height + growth});
    followGrowth(*this, {0, growth}, -growth);
}

// The height is unchanged, so nothing is lifted; an upright divider moves right by the growth.
void PlacableLayout::onTextLabelExpandedOutOfBoundsWidth(PlacableLabel*, float growth)
{
    const Size size = getContentSize();
    setContentSize({size.width + growth, size.height});
    followGrowth(*this, {growth, 0}, growth);
}

void PlacableLayout::updateTweenAction(float value, const std::string& key)
{
    if (key == "positionX")
        setPositionX(value);
    else if (key == "positionY")
        setPositionY(value);
    else if (key == "opacity")
        PlacableContainer::setOpacityOfChildren(this, toOpacity(value));
}

// A call refused during a slide also loses its `done`. Starting from x 320 with an offset of -640,
// the layout ends at -320.
void PlacableLayout::setupSlideEffect(float offset, FastDelegate0 done, Node* from, float duration)
{
    if (slideRunning)
        return;
    slideRunning = true;
    slideDone_ = std::move(done);

    const float startX = (from ? from : this)->getPositionX();
    const auto slide = actions::tween(duration, "positionX", startX, startX + offset);
    runAction(actions::sequence(
        {actions::ease(engine::Easing::ElasticInOut, slide, 10), actions::call([this] { slideEffectFinished(); })}));
}

void PlacableLayout::slideEffectFinished()
{
    // The callback may drop the last other reference to this layout, whose members are still used
    // below. A slide requested from inside the callback is ignored, as `slideRunning` is still
    // set.
    const engine::Ref<PlacableLayout> held = this;
    slideDone_();
    slideDone_.clear();
    slideRunning = false;
}

} // namespace velloquin
