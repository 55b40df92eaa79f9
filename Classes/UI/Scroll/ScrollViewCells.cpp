// Finding a list's cells, and culling those out of view.
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/Quad.h"

#include <algorithm>

namespace velloquin {

using engine::Node;
using engine::Rect;
using engine::Ref;

ScrollCell* PlacableScrollView::getCellAtIndex(int index) const
{
    return index >= 0 && index < getCellCount() ? cells_[index].get() : nullptr;
}

int PlacableScrollView::getIndexAtCell(const ScrollCell* cell) const
{
    const auto found = std::find(cells_.begin(), cells_.end(), cell);
    return found == cells_.end() ? -1 : static_cast<int>(found - cells_.begin());
}

ScrollCell* PlacableScrollView::getCellWithTag(int tag) const
{
    for (ScrollCell* cell : cells_) {
        if (cell->getTag() == tag)
            return cell;
    }
    return nullptr;
}

// tags_ holds one entry per cell, with the tags of its nodes joined by commas in packing order. A
// match on the whole entry gives the cell itself; otherwise the commas before the match tell which
// child it is. In "a,b,c" the tag "c" has two commas before it, so child 2 is returned, provided
// the cell has that many nodes.
Node* PlacableScrollView::findCellWithTag(std::string_view tag) const
{
    for (ScrollCell* cell : cells_) {
        const std::string_view tags = tags_[cell->index];
        if (tags == tag)
            return cell;
        const std::size_t position = tags.find(tag);
        if (position == std::string_view::npos)
            continue;
        const auto nodesBefore = std::count(tags.begin(), tags.begin() + position, ',');
        if (nodesBefore < cell->getChildrenCount())
            return cell->getChildren()[nodesBefore];
    }
    return nullptr;
}

std::vector<ScrollCell*> PlacableScrollView::getVisibleCells() const
{
    std::vector<ScrollCell*> visible;
    for (const int row : visibleRows_) {
        if (ScrollCell* cell = getCellAtIndex(row))
            visible.push_back(cell);
    }
    return visible;
}

void PlacableScrollView::loadCells()
{
    // Works on a copy, since the delegate may add or remove cells and so change visibleRows_.
    for (const int row : std::set(visibleRows_)) {
        if (const Ref<ScrollCell> cell = getCellAtIndex(row))
            loadCellDelegate(cell);
    }
}

void PlacableScrollView::unloadCells()
{
    for (ScrollCell* cell : std::vector(cells_))
        unloadCellDelegate(cell);
}

/// Where a cell begins, measured from the start of the content.
float PlacableScrollView::leadingEdgeOf(const ScrollCell& cell) const
{
    return isVertical() ? -cell.getPositionY() : cell.getPositionX();
}

/// The area in which cells count as visible, in the content layer's coordinates.
Rect PlacableScrollView::cullingWindow() const
{
    Rect window = boundsCheckRect_;
    if (isVertical() && !stickySectionHeaders)
        window.origin.y -= headers_.pinnedHeight;
    return contentLayer->getNodeToParentTransform().inverse().apply(window);
}

/// The rows in view. The owner fills each one that is new as it is found, which may move those after it.
std::set<int> PlacableScrollView::loadRowsInView()
{
    const Rect window = cullingWindow();
    // Y grows upwards, so the top edge of the window is its start: one from y -500 to -100 runs
    // from 100 to 500.
    const float windowStart = isVertical() ? -window.maxY() : window.minX();
    const float windowEnd = windowStart + lengthOf(window.size);
    const auto endsBeforeWindow = [&](const ScrollCell* cell) {
        return leadingEdgeOf(*cell) + lengthOf(cell->getContentSize()) < windowStart;
    };

    int row = 0;
    // The binary search holds only while each cell begins no earlier than the one before it.
    // appendCell() clears cellsInOrder_ when that breaks, and the scan then starts at row 0.
    if (cellsInOrder_)
        row = static_cast<int>(std::partition_point(cells_.begin(), cells_.end(), endsBeforeWindow) - cells_.begin());

    std::set<int> rows;
    for (; row < std::min(rowCount_, getCellCount()); ++row) {
        const Ref<ScrollCell> cell = cells_[row];
        if (cell->getBoundingBox().intersects(window)) {
            rows.insert(row);
            // Rows already in visibleRows_ are not loaded again, and a new one is recorded before
            // its delegate runs.
            if (visibleRows_.insert(row).second)
                loadCellDelegate(cell);
        } else if (cellsInOrder_ ? leadingEdgeOf(*cell) > windowEnd
                                 : isVertical() && skipUpdatingNonVisibleCells_ && !rows.empty()) {
            // In order, nothing after a cell that begins past the window can be in view. Out of
            // order, the scan stops at the first miss after a hit, and only where the list allows
            // that short cut.
            break;
        }
    }
    return rows;
}

/// What the content layer has to draw. There is no answer when the owner has put nodes of its own on it.
std::optional<std::vector<Ref<Node>>> PlacableScrollView::shownContent() const
{
    if (contentLayer->getChildrenCount() != getCellCount() + (backgroundQuad_ ? 1 : 0))
        return std::nullopt;

    std::vector<Ref<Node>> shown;
    if (backgroundQuad_)
        shown.emplace_back(backgroundQuad_);
    shown.insert(shown.end(), shownCells_.begin(), shownCells_.end());
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    return shown;
}

void PlacableScrollView::updateCells()
{
    if (cells_.empty())
        return;
    const Ref<PlacableScrollView> held = this;

    const std::set<int> rows = loadRowsInView();
    // visibleRows_ gets the new rows before any cell is unloaded, so a delegate that asks for the
    // visible cells sees the new state. Going from rows 2 to 4 to rows 3 to 5 unloads row 2.
    for (const int row : std::exchange(visibleRows_, rows)) {
        if (const Ref<ScrollCell> cell = getCellAtIndex(row); cell && !rows.contains(row))
            unloadCellDelegate(cell);
    }

    // shownCells_ has to hold each cell that is visible, as appendCell() and
    // showUntilNextCulling() see to; one missing from it would stay visible out of view.
    for (ScrollCell* cell : shownCells_)
        cell->setVisible(false);
    shownCells_.clear();
    for (ScrollCell* cell : getVisibleCells()) {
        cell->setVisible(true);
        shownCells_.emplace_back(cell);
    }
}

} // namespace velloquin
