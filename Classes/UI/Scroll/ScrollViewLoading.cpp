// Asking a list's owner for data: pull to refresh, and load more.
#include "Engine/Actions/Actions.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/SpinningWheelLayout.h"

#include <initializer_list>
#include <utility>

namespace velloquin {

using engine::Size;
using engine::Vec2;
namespace actions = engine::actions;

namespace {

constexpr float kRefreshPullDistance = 150;
// Less than the pull distance, so the content first moves back a little and then rests here until
// endRefresh.
constexpr float kRefreshHold = 125;
constexpr const char* kPullPrompt = "pull_down_to_refresh";
constexpr const char* kReleasePrompt = "release_to_refresh";

} // namespace

void PlacableScrollView::setRefreshcontainer(PlacableLabel* label, Node* arrow, Node* busySprite)
{
    refresh_.label = label;
    refresh_.arrow = arrow;
    refresh_.busySprite = busySprite;
    for (Node* icon : {arrow, busySprite}) {
        if (!icon)
            continue;
        icon->setAnchorPoint(engine::kAnchorMiddle);
        // The anchor is now the middle, so going down by half the height makes the given y the
        // icon's top edge: y 700 with a height of 40 centres it at 680.
        icon->setPosition(getContentSize().width / 2, icon->getPositionY() - icon->getBoundingBox().size.height / 2);
        icon->setVisible(false);
    }
    if (label) {
        label->setText(" " + localized(kPullPrompt), Fit::Shrink);
        label->setVisible(false);
    }
}

void PlacableScrollView::updateRefreshContainerPosY(float dy)
{
    if (!refresh_.isComplete())
        return;
    for (Node* part : std::initializer_list<Node*>{refresh_.label, refresh_.arrow, refresh_.busySprite})
        part->setPositionY(part->getPositionY() + dy);
}

void PlacableScrollView::showRefreshPrompt(bool show)
{
    if (!showsRefresh())
        return;
    refresh_.label->setVisible(show);
    refresh_.arrow->setVisible(show);
}

void PlacableScrollView::resetRefreshPrompt()
{
    if (!showsRefresh())
        return;
    // Called when a touch begins and when a refresh ends. The turn has to stop before the rotation
    // is set, or a running action would go on turning the arrow.
    refresh_.armed = false;
    refresh_.arrow->stopAllActions();
    refresh_.arrow->setRotation(0);
    refresh_.label->setText(localized(kPullPrompt), Fit::Shrink);
    refresh_.busySprite->setVisible(false);
    showRefreshPrompt(true);
}

bool PlacableScrollView::isPulledFarEnough() const
{
    // The offset is negative while the list is pulled beyond its start: -160 is enough, -150 is
    // not. Without a callback the prompt never arms and a released list just springs back.
    return refreshDataCallback && -offset() > kRefreshPullDistance;
}

void PlacableScrollView::showPullProgress()
{
    if (offset() < 0)
        showRefreshPrompt(true);
    // Goes on only when the pull crosses the limit in either direction, so the arrow's turn is not
    // restarted by every finger movement.
    if (!showsRefresh() || refresh_.armed == isPulledFarEnough())
        return;

    refresh_.armed = !refresh_.armed;
    refresh_.arrow->stopAllActions();
    refresh_.arrow->runAction(actions::rotateTo(0.2f, refresh_.armed ? 180 : 0));
    refresh_.label->setText(localized(refresh_.armed ? kReleasePrompt : kPullPrompt), Fit::Shrink);
}

void PlacableScrollView::holdForRefresh()
{
    isScrolling = true;
    updateCells();
    if (showsRefresh()) {
        refresh_.arrow->setVisible(false);
        refresh_.label->setText(localized("updating"));
        refresh_.label->setVisible(true);
        refresh_.busySprite->setVisible(true);
    }
    // The data is asked for only once the content has reached its hold. stopBouncing stops this
    // layer's actions, so a touch before then drops the request.
    contentLayer->runAction(actions::sequence(
        {actions::moveTo(0.25f, positionAtOffset(-kRefreshHold)), actions::call([this] { reloadData(); })}));
}

void PlacableScrollView::reloadData()
{
    // The flag is set before the callback runs, so the callback may call endRefresh directly.
    // Until endRefresh clears it, further calls do nothing.
    if (!std::exchange(refresh_.requested, true))
        refreshDataCallback();
}

void PlacableScrollView::endRefresh()
{
    if (!std::exchange(refresh_.requested, false))
        return;
    hideLoadingSigns();
    // The reset shows the prompt again, so hiding it has to come second.
    resetRefreshPrompt();
    showRefreshPrompt(false);
    // springBack adds an action without stopping others, so a move still running has to end first.
    // The target of 0 sends the content to its start.
    stopBouncing();
    bounce_.target = 0;
    springBack();
}

void PlacableScrollView::turnBusySprite(float dt)
{
    if (Node* sprite = refresh_.busySprite; sprite && sprite->isVisible())
        sprite->setRotation(sprite->getRotation() + SpinningWheelLayout::DEFAULT_SPEED * dt);
}

void PlacableScrollView::requestMore()
{
    // The signs are set up once per load, but the delegate is called on every request, even while
    // a load is running. The flag goes up first, so a delegate that calls dataLoaded directly can
    // clear it.
    if (!loadingMore) {
        rowFull = false;
        loadingMore = true;
        addLoadMoreSpinningWheel(true);
        showBackgroundQuad(false);
    }
    loadMoreDelegate();
    updateScrollerPosition();
}

void PlacableScrollView::dataLoaded()
{
    loadingMore = false;
    hideSpinningWheel();
    removeLoadMoreSpinningWheel();
    showBackgroundQuad(true);
    // The target is the end without the room made for the wheel: content resting at 1000 for a
    // target of 900 goes back to 900. If cells arrived, it stays where it is.
    if (bounce_.target && !cellsArrivedWhileLoading_)
        setOffset(*bounce_.target);
    // A bounce still under way needs its target, as springBack takes a missing one for 0.
    if (bounce_.phase == Bounce::Phase::Idle)
        bounce_.target.reset();
    cellsArrivedWhileLoading_ = false;
    updateCells();
    updateScrollerPosition();
}

void PlacableScrollView::hideLoadingSigns()
{
    // Only the signs change here; loadingMore and the refresh request keep their state.
    hideSpinningWheel();
    removeLoadMoreSpinningWheel();
    showBackgroundQuad(true);
    if (refresh_.busySprite)
        refresh_.busySprite->setVisible(false);
    if (refresh_.label)
        refresh_.label->setVisible(false);
}

void PlacableScrollView::addLoadMoreSpinningWheel(bool show)
{
    // The wheel is made on first use and afterwards only hidden and shown. It is a child of the
    // list, not of the content layer, so it does not scroll along.
    if (!loadMoreWheel_) {
        loadMoreWheel_ = SpinningWheelLayout::create(getContentSize());
        addChild(loadMoreWheel_);
        placeLoadMoreWheel();
    }
    if (loadMoreWheel_)
        loadMoreWheel_->setVisible(show);
}

void PlacableScrollView::removeLoadMoreSpinningWheel()
{
    if (loadMoreWheel_)
        loadMoreWheel_->setVisible(false);
}

void PlacableScrollView::placeLoadMoreWheel()
{
    const Size size = getContentSize();
    // In a vertical list, 50 is the middle of the 100 points that springBack leaves free beyond
    // the last cell.
    if (loadMoreWheel_)
        loadMoreWheel_->setPosition(isVertical() ? Vec2(size.width / 2, 50) : Vec2(size.width - 100, size.height / 2));
}

} // namespace velloquin
