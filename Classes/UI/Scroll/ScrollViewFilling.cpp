// Packing nodes into a list's cells, and taking cells out again.
#include "Engine/Actions/Actions.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>
#include <cmath>

namespace velloquin {

using engine::Ref;
using engine::Size;
using engine::Vec2;
namespace actions = engine::actions;

namespace {

Ref<engine::Action> elasticMoveTo(float seconds, Vec2 position)
{
    return actions::ease(engine::Easing::ElasticInOut, actions::moveTo(seconds, position), 10);
}

} // namespace

float PlacableScrollView::shadowHeightOf(const Node& node)
{
    const auto* layout = dynamic_cast<const PlacableLayout*>(&node);
    return layout ? layout->shadowHeight : 0;
}

ScrollCell* PlacableScrollView::addSectionHeader(Node* node, const std::string& tag)
{
    ScrollCell* cell = addData(node, true, {}, false, tag);
    cell->setSectionHeader(true);
    return cell;
}

ScrollCell* PlacableScrollView::addPlaceholder(Size size, const std::string& tag)
{
    return addData(nullptr, false, size, true, tag);
}

ScrollCell* PlacableScrollView::addRowPlaceholder(Size size, const std::string& tag)
{
    if (!isVertical())
        return addPlaceholder(size, tag);
    hideLoadingSigns();
    const float top = prevAddedPosition_.y;
    ScrollCell* cell = appendCell(size, {contentLayer->getPositionX(), top}, tag);
    prevAddedPosition_ = {size.width, top - size.height};
    // As packIntoRow() has it for a cell that holds one node.
    const Size view = getContentSize();
    rowFull = view.height < -prevAddedPosition_.y && (nodesPerCell == 1 || size.width == view.width);
    placeIndicatorForNewRow();
    // The test lets a cell show until it starts a whole cell height below the view. With a view of
    // 400 and cells of 100, tops down to -499 pass and -500 does not; the next culling settles it.
    showUntilNextCulling(*cell, -(top + size.height) < view.height);
    if (loadingMore)
        cellsArrivedWhileLoading_ = true;
    return cell;
}

ScrollCell* PlacableScrollView::addData(Node* node, bool newCell, Size size, bool newRow, const std::string& tag)
{
    hideLoadingSigns();
    const float width = node ? node->getContentSize().width : size.width;
    if (pagingEnabled && !isVertical() && width > 0)
        pageWidth = static_cast<int>(width);
    if (!node)
        return appendPlaceholder(size, tag);

    // The packing methods look into lastCell_ without a check, so a list with no cell must take
    // the own-cell path. A section header is not shared with the nodes added after it.
    const bool ownCell = newCell || newRow || !lastCell_ || lastCell_->isSectionHeader();
    ScrollCell* cell = isVertical() ? packIntoRow(*node, ownCell, tag) : packIntoColumn(*node, ownCell, tag);
    // clearData() fades from this alpha: at 255 a cell takes eleven steps to vanish, while one
    // left at 0 is done in the first.
    if (dataClearedDelegate && !newCell && dynamic_cast<PlacableLayout*>(node))
        cell->fadeAlpha_ = 255;
    if (loadingMore)
        cellsArrivedWhileLoading_ = true;
    return cell;
}

ScrollCell* PlacableScrollView::appendCell(Size size, Vec2 position, const std::string& tag)
{
    const auto cell = engine::make<ScrollCell>();
    cell->index = getCellCount();
    cell->owner = this;
    cell->setAnchorPoint(isVertical() ? engine::kAnchorTopLeft : engine::kAnchorBottomLeft);
    cell->setContentSize(size);
    cell->setPosition(position);
    cell->homePosition_ = position;
    if (lastCell_ && leadingEdgeOf(*cell) < leadingEdgeOf(*lastCell_))
        cellsInOrder_ = false;

    contentLayer->addChild(cell);
    cells_.push_back(cell);
    tags_.push_back(tag);
    shownCells_.push_back(cell);
    lastCell_ = cell;
    rowSize_ = size;
    setRowCount(rowCount_ + 1);
    return cell;
}

// Each call also adds rowSize_ to contentExtent, so it has to run once per appended cell, after
// appendCell() has set that size. Until rowFull is set, the new row counts as visible at once, and
// culling does not ask the delegate to load it while it stays in view; a later row is loaded when
// culling first finds it.
void PlacableScrollView::setRowCount(int count)
{
    if (!rowFull)
        visibleRows_.insert(count - 1);
    rowCount_ = count;
    contentExtent += lengthOf(rowSize_);
}

ScrollCell* PlacableScrollView::appendPlaceholder(Size size, const std::string& tag)
{
    if (rowFull && size.isZero() && lastCell_) {
        const Size last = lastCell_->getContentSize();
        return appendCell(last, lastCell_->getPosition() + onward(lengthOf(last)), tag);
    }

    const Vec2 next = prevAddedPosition_;
    if (isVertical()) {
        prevAddedPosition_ = {(rowFull ? 0 : next.x) + size.width, next.y - size.height};
        return appendCell(size, {contentLayer->getPositionX(), next.y}, tag);
    }
    prevAddedPosition_ = {next.x + size.width, (rowFull ? 0 : next.y) + size.height};
    return appendCell(size, {next.x, contentLayer->getPositionY()}, tag);
}

ScrollCell* PlacableScrollView::packIntoRow(Node& node, bool ownCell, const std::string& tag)
{
    const Size size = node.getContentSize();
    const Size view = getContentSize();
    const float shadow = shadowHeightOf(node);
    const float top = prevAddedPosition_.y;
    Vec2& next = prevAddedPosition_;

    // With a view 320 wide and nodes of 100, three share a cell at 0, 100 and 200; the fourth
    // would end at 400 and opens a new one.
    if (ownCell || view.width < next.x + size.width || (next.x == 0 && lastCell_->getChildrenCount() > 0)) {
        appendCell(size, {contentLayer->getPositionX(), top}, tag)->shadowHeight_ = shadow;
        next = {0, top - size.height};
    } else {
        tags_.back() += ',' + tag;
    }

    const Ref<ScrollCell> cell = lastCell_;
    node.setPosition(next.x, 0);
    // The shadow height is given back, so the next row overlaps the shadow: after one node 60 high
    // with a shadow of 8 in a cell at -100, the next cell starts at -152.
    next += {size.width, shadow};
    cell->addChild(&node);

    // The row is full only once the content reaches below the view and the cell has its
    // nodesPerCell nodes, or a node as wide as the view.
    rowFull = view.height < -next.y && (cell->getChildrenCount() == nodesPerCell || size.width == view.width);
    if (rowFull)
        cell->packingOffset_ = std::floor(size.width);
    placeIndicatorForNewRow();
    showUntilNextCulling(*cell, -(top + cell->getContentSize().height) < view.height);
    return cell;
}

ScrollCell* PlacableScrollView::packIntoColumn(Node& node, bool ownCell, const std::string& tag)
{
    const Size size = node.getContentSize();
    const float left = prevAddedPosition_.x;
    Vec2& next = prevAddedPosition_;

    if (ownCell || lastCell_->getContentSize().height < next.y + size.height ||
        (next.y == 0 && lastCell_->getChildrenCount() > 0)) {
        appendCell(size, {left, 0}, tag);
        next = {left + size.width, 0};
    } else {
        tags_.back() += ',' + tag;
    }

    const Ref<ScrollCell> cell = lastCell_;
    node.setPosition(0, next.y);
    next.y += size.height;
    cell->addChild(&node);

    rowFull = next.x > viewLength() && cell->getChildrenCount() == nodesPerCell;
    if (rowFull)
        cell->packingOffset_ = std::floor(size.height);
    showUntilNextCulling(*cell, left < viewLength());
    return cell;
}

void PlacableScrollView::showUntilNextCulling(ScrollCell& cell, bool visible)
{
    // appendCell() has entered a new cell already, but culling may since have dropped one that now
    // gets another node. The search runs from the back, where the latest cells are.
    if (visible && std::find(shownCells_.rbegin(), shownCells_.rend(), &cell) == shownCells_.rend())
        shownCells_.emplace_back(&cell);
    cell.setVisible(visible);
}

/// The cells that follow row `index`.
std::span<const Ref<ScrollCell>> PlacableScrollView::cellsAfter(int index) const
{
    // Index -1 gives all cells, and the last index or one beyond it none: of five cells, index 1
    // gives rows 2 to 4. The span points into cells_, so cells must not be added or removed while
    // it is in use.
    const int first = std::clamp(index, -1, getCellCount() - 1) + 1;
    return std::span(cells_).subspan(static_cast<std::size_t>(first));
}

// The cells' homePosition_ stays as it is, so removeCellExpansionData() can send them back there.
// Both calls need the same height, or contentExtent drifts.
void PlacableScrollView::addCellExpansionData(int index, float height)
{
    contentExtent += height;
    for (ScrollCell* cell : cellsAfter(index))
        cell->runAction(elasticMoveTo(0.25f, {0, cell->getPositionY() - height}));
}

void PlacableScrollView::removeCellExpansionData(int index, float height)
{
    contentExtent -= height;
    for (ScrollCell* cell : cellsAfter(index))
        cell->runAction(elasticMoveTo(1.0f / 12, {0, cell->homePosition_.y}));
}

void PlacableScrollView::adjustCellPositions(int index, float distance, bool animate)
{
    constexpr float kSeconds = 0.3f;
    contentExtent += distance;
    const bool glides = animate && isVertical();
    for (ScrollCell* cell : cellsAfter(index)) {
        if (glides)
            cell->runAction(actions::moveBy(kSeconds, onward(distance)));
        else
            cell->setPosition(cell->getPosition() + onward(distance));
        cell->homePosition_ = cell->getPosition();
    }
    // Culling waits for the glide to end, since the cells are still at their old positions now.
    // Without a glide it is left to the caller.
    if (glides)
        runAction(actions::sequence({actions::delay(kSeconds), actions::call([this] { updateCells(); })}));
}

void PlacableScrollView::removeCell(int index)
{
    const Ref<ScrollCell> removed = getCellAtIndex(index);
    if (!removed)
        return;

    const float length = lengthOf(removed->getContentSize());
    dropPinnedHeader(*removed);
    for (ScrollCell* cell : cellsAfter(index)) {
        // Row numbers have to match the places in cells_ and tags_ again after the erase: with row
        // 1 gone, row 2 becomes 1.
        --cell->index;
        cell->setPosition(cell->getPosition() - onward(length));
        cell->homePosition_ -= onward(length);
    }
    cells_.erase(cells_.begin() + index);
    tags_.erase(tags_.begin() + index);
    lastCell_ = cells_.empty() ? nullptr : cells_.back().get();
    --rowCount_;
    contentExtent -= length;
    prevAddedPosition_ = cells_.empty() && !isVertical() ? Vec2() : prevAddedPosition_ - onward(length);

    // forgetDisownedCells() recognises the cell by its owner, so this has to come first.
    removed->owner = nullptr;
    forgetDisownedCells();
    removed->removeAllChildren();
    removed->removeFromParent();
    // The rows have shifted, so updateCells() asks the delegate to load each row in view again,
    // including cells that are already filled.
    if (isVertical())
        visibleRows_.clear();
    updateCells();
}

void PlacableScrollView::clearData(int fromIndex, bool resetPosition)
{
    if (clearing_.running || fromIndex > getCellCount())
        return;
    clearing_ = {true, std::max(fromIndex, 0), resetPosition, scrollEnabled};
    isScrolling = false;
    velocity_ = 0;
    callStoppedCallback();
    scrollEnabled = false;

    const auto isHeader = [](const ScrollCell* cell) { return cell->isSectionHeader(); };
    // Section headers do not fade, so with nothing else in the list, or no cells at all, there is
    // no fade to wait for.
    if (!dataClearedDelegate || std::all_of(cells_.begin(), cells_.end(), isHeader)) {
        dataCleared();
        return;
    }
    for (ScrollCell* cell : cellsAfter(clearing_.fromIndex))
        dropPinnedHeader(*cell);
    for (ScrollCell* cell : cellsAfter(clearing_.fromIndex - 1))
        cell->fadeOut();
}

void PlacableScrollView::stepFades()
{
    // A copy, since stepFade() takes finished cells off the list. A reload run by one cell may
    // remove another, whose owner is then no longer this list.
    for (ScrollCell* cell : std::vector(fadingCells_)) {
        if (cell->owner == this)
            cell->stepFade();
    }
    const auto isFadingOut = [](const ScrollCell* cell) { return cell->fade_ == ScrollCell::Fade::Out; };
    if (clearing_.running && std::none_of(fadingCells_.begin(), fadingCells_.end(), isFadingOut))
        dataCleared();
}

void PlacableScrollView::dataCleared()
{
    const Ref<PlacableScrollView> held = this;
    removeIndex = std::min(clearing_.fromIndex, getCellCount());
    const std::vector<Ref<ScrollCell>> dropped(cells_.begin() + removeIndex, cells_.end());
    keepFirstCells(removeIndex);
    if (clearing_.resetPosition)
        resetPositionAfterClear();
    for (ScrollCell* cell : dropped)
        cell->removeFromParent();

    if (clearing_.running)
        scrollEnabled = clearing_.savedScrollEnabled;
    // clearing_.running is still true here, so a clearData() call from the delegate returns at
    // once.
    dataClearedDelegate();
    refresh_.requested = false;
    clearing_.running = false;
}

/// Makes the list's books those of its first `count` cells. The others stay in the content layer.
void PlacableScrollView::keepFirstCells(int count)
{
    for (ScrollCell* cell : cellsAfter(count - 1)) {
        dropPinnedHeader(*cell);
        cell->owner = nullptr;
    }
    forgetDisownedCells();
    // The count must not exceed the number of cells, or this would add null ones; dataCleared()
    // limits it and forgetCells() passes 0.
    cells_.resize(count);
    tags_.resize(count);
    rowCount_ = count;
    rowFull = false;
    visibleRows_.clear();
    bounce_.target.reset();
    lastCell_ = cells_.empty() ? nullptr : cells_.back().get();

    contentExtent = 0;
    for (ScrollCell* cell : cells_) {
        contentExtent += lengthOf(cell->getContentSize());
        cell->setVisible(true);
    }
    shownCells_ = cells_;

    if (!lastCell_) {
        prevAddedPosition_ = {};
        headers_ = {};
        cellsInOrder_ = true;
    } else if (isVertical()) {
        // With 300 of kept cells and a last shadow of 8, the next row starts at -292, over that
        // shadow.
        prevAddedPosition_ = {lastCell_->getContentSize().width, lastCell_->shadowHeight_ - contentExtent};
    } else {
        prevAddedPosition_ = {contentExtent, lastCell_->getContentSize().height};
    }
}

/// With headers kept and pinned, the list stays scrolled just far enough for them to remain where they are.
void PlacableScrollView::resetPositionAfterClear()
{
    stopBouncing();
    snapping = false;
    // With a view of 400, kept cells of 90 and 40 pinned, the limit is 450: a layer at 700 comes
    // back to 450, and one at 420 is left to setScrollDirection().
    const float belowKeptCells = getContentSize().height + contentExtent - headers_.pinnedHeight;
    if (!cells_.empty() && isVertical() && contentLayer->getPositionY() >= belowKeptCells)
        contentLayer->setPositionY(belowKeptCells);
    else
        setScrollDirection(direction_);
}

// headers_.pinned is not searched, so callers run dropPinnedHeader() on each cell first.
void PlacableScrollView::forgetDisownedCells()
{
    const auto isDisowned = [this](const ScrollCell* cell) { return cell->owner != this; };
    std::erase_if(shownCells_, isDisowned);
    std::erase_if(fadingCells_, isDisowned);
    std::erase_if(headers_.cells, isDisowned);
}

void PlacableScrollView::forgetCells()
{
    headers_.pinned.clear();
    keepFirstCells(0);
    // Ends a running clearing without calling dataClearedDelegate, and stepFades() then no longer
    // finishes it.
    if (std::exchange(clearing_.running, false))
        scrollEnabled = clearing_.savedScrollEnabled;
}

} // namespace velloquin
