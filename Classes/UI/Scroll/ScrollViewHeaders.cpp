// Section headers, which move from their cells onto the list itself while they are pinned at its top.
#include "UI/Layout/PlacableLayout.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>
#include <cmath>

namespace velloquin {

using engine::Node;
using engine::Ref;

namespace {

/// Sticky headers closer than this to their place are left there.
constexpr float kStickyTolerance = 2;

} // namespace

void PlacableScrollView::watchHeader(ScrollCell* cell)
{
    auto& cells = headers_.cells;
    if (std::find(cells.begin(), cells.end(), cell) != cells.end())
        return;
    const auto comesLater = [cell](const ScrollCell* other) { return other->index > cell->index; };
    cells.emplace(std::find_if(cells.begin(), cells.end(), comesLater), cell);
}

/// The pinned node of the highest row, or null.
Node* PlacableScrollView::lastPinnedNode() const
{
    const auto last = std::max_element(headers_.pinned.begin(), headers_.pinned.end(),
                                       [](const auto& a, const auto& b) { return a.cell->index < b.cell->index; });
    return last == headers_.pinned.end() ? nullptr : last->node.get();
}

int PlacableScrollView::getVisibleSectionSize() const
{
    const Node* last = lastPinnedNode();
    if (!last)
        return 0;
    return static_cast<int>(stickySectionHeaders ? last->getContentSize().height : headers_.pinnedHeight);
}

void PlacableScrollView::stepHeaders()
{
    if (!isVertical() || headers_.cells.empty())
        return;
    // Each header rests on those above it, so on the way back they come off from the bottom.
    const std::vector<Ref<ScrollCell>> cells = headers_.cells;
    for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
        if (!shouldUnpin(**cell))
            continue;
        unpinHeader(**cell);
        // The header that this one replaced takes its place again.
        if (const int group = (*cell)->headerGroup; group != 0 && !pinnedHeaderOfGroup(group)) {
            if (ScrollCell* earlier = lastHeaderScrolledPast(group, (*cell)->index))
                pinHeader(*earlier);
        }
    }
    for (ScrollCell* cell : cells) {
        if (!shouldPin(*cell))
            continue;
        if (cell->headerGroup != 0) {
            ScrollCell* pinned = pinnedHeaderOfGroup(cell->headerGroup);
            if (pinned && pinned->index > cell->index)
                continue;
            if (pinned)
                unpinHeader(*pinned);
        }
        pinHeader(*cell);
    }
}

bool PlacableScrollView::shouldPin(const ScrollCell& cell) const
{
    if (cell.owner != this || !cell.isSectionHeader() || cell.getChildrenCount() == 0 || drag_.moveDelta >= 0)
        return false;
    return hasScrolledPast(cell);
}

/// Whether the cell's place lies under the pinned headers or above the list.
bool PlacableScrollView::hasScrolledPast(const ScrollCell& cell) const
{
    return offset() > 0 && offset() + static_cast<float>(getVisibleSectionSize()) > std::abs(cell.getPositionY());
}

ScrollCell* PlacableScrollView::pinnedHeaderOfGroup(int group) const
{
    for (const PinnedNode& pinned : headers_.pinned) {
        if (pinned.cell->headerGroup == group)
            return pinned.cell;
    }
    return nullptr;
}

/// The last header of the group before row `before` that the list has scrolled past and that could pin, or null.
ScrollCell* PlacableScrollView::lastHeaderScrolledPast(int group, int before) const
{
    ScrollCell* last = nullptr;
    for (ScrollCell* cell : headers_.cells) {
        if (cell->headerGroup == group && cell->index < before && cell->owner == this && cell->getChildrenCount() > 0 &&
            hasScrolledPast(*cell))
            last = cell;
    }
    return last;
}

bool PlacableScrollView::shouldUnpin(const ScrollCell& cell) const
{
    if (!cell.isHeaderPinned() || (drag_.moveDelta <= 0 && !bounce_.springBackRunning))
        return false;
    const float bottom = leadingEdgeOf(cell) + cell.getContentSize().height;
    return offset() <= bottom - static_cast<float>(getVisibleSectionSize()) - 1;
}

// The nodes change parents without leaving the scene, which would tear a layout down.
void PlacableScrollView::pinHeader(ScrollCell& cell)
{
    const Node* above = stickySectionHeaders ? lastPinnedNode() : nullptr;
    const float top = above ? above->getPositionY() : start_ - static_cast<float>(getVisibleSectionSize());

    for (Node* node : cell.copyChildren()) {
        const float height = node->getContentSize().height;
        const float covered = height - shadowHeightOf(*node);
        headers_.pinned.push_back({&cell, node, covered});
        headers_.pinnedHeight += covered;
        cell.headerPinned_ = true;

        node->setPosition(contentLayer->getPositionX(), top - height);
        node->moveToParent(this, std::max(-getChildrenCount(), kContentZOrder + 1));
        if (auto* layout = dynamic_cast<PlacableLayout*>(node))
            layout->sectionHeaderHooked();
    }
}

/// Takes a cell's nodes out of the books of pinned headers, and returns those that the list still holds.
std::vector<Ref<Node>> PlacableScrollView::releasePinnedNodes(ScrollCell& cell)
{
    std::vector<Ref<Node>> nodes;
    for (const PinnedNode& pinned : headers_.pinned) {
        if (pinned.cell != &cell)
            continue;
        headers_.pinnedHeight -= pinned.coveredHeight;
        if (pinned.node->getParent() == this)
            nodes.push_back(pinned.node);
    }
    std::erase_if(headers_.pinned, [&cell](const PinnedNode& pinned) { return pinned.cell == &cell; });
    cell.headerPinned_ = false;
    return nodes;
}

void PlacableScrollView::unpinHeader(ScrollCell& cell)
{
    for (Node* node : releasePinnedNodes(cell)) {
        node->moveToParent(&cell, 0);
        node->setPosition(0, 0);
        if (auto* layout = dynamic_cast<PlacableLayout*>(node))
            layout->sectionHeaderUnhooked();
    }
    showUntilNextCulling(cell, true);
}

void PlacableScrollView::dropPinnedHeader(ScrollCell& cell)
{
    if (!cell.isHeaderPinned())
        return;
    for (Node* node : releasePinnedNodes(cell))
        node->removeFromParent();
}

void PlacableScrollView::removeSectionHeader(Node* node)
{
    const auto found = std::find_if(headers_.pinned.begin(), headers_.pinned.end(),
                                    [node](const PinnedNode& pinned) { return pinned.node == node; });
    if (found != headers_.pinned.end())
        releasePinnedNodes(*found->cell);
}

void PlacableScrollView::updateSectionHeaders(float dy)
{
    const Node* last = lastPinnedNode();
    if (!last)
        return;

    // The headers slide together until the last one is at the top of the list.
    const float excess = last->getPositionY() + last->getContentSize().height - start_;
    float drop = 0;
    if (dy < 0 && excess < -kStickyTolerance)
        drop = std::max(dy, excess);
    else if (dy > 0 && excess > kStickyTolerance)
        drop = std::min(dy, excess);
    for (const PinnedNode& pinned : headers_.pinned)
        pinned.node->setPositionY(pinned.node->getPositionY() - drop);
}

} // namespace velloquin
