// The scroll indicator beside a vertical list.
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>
#include <cmath>

namespace velloquin {

using engine::Node;
using engine::Vec2;

namespace {

/// Shortens the indicator a little towards one of its ends, which stays where it is.
void squash(Node& indicator, Vec2 anchor)
{
    // A new anchor alone would shift the indicator, so the position makes up for it: going from
    // the bottom anchor to the top one with a height of 100 adds 100 to y. Repeated calls with the
    // same anchor add 0.
    const float rise = (anchor.y - indicator.getAnchorPoint().y) * indicator.getContentSize().height;
    indicator.setPositionY(indicator.getPositionY() + rise);
    indicator.setAnchorPoint(anchor);
    // Each call takes off another hundredth, down to a tenth, so the shortening depends on how
    // often the position is updated, not on how far the content is pulled.
    indicator.setScaleY(std::max(indicator.getScaleY() - 0.01f, 0.1f));
}

} // namespace

void PlacableScrollView::setScroller(Node* indicator, int startRow)
{
    indicator_.node = indicator;
    indicator_.startRow = startRow;
}

void PlacableScrollView::placeIndicatorForNewRow()
{
    Node* indicator = indicator_.node;
    if (!indicator)
        return;
    if (rowCount_ == indicator_.startRow) {
        indicator_.baseY = contentLayer->getPositionY();
        if (indicator_.startRow == 1)
            indicator->setAnchorPoint(engine::kAnchorBottomLeft);
        else
            indicator_.baseY -= cells_.front()->getContentSize().height;
        indicator->setPositionY(indicator_.baseY);
    }
    indicator->setVisible(rowCount_ >= indicator_.startRow && contentExtent > viewLength());
}

/// How far the indicator moves for each point that the content does.
float PlacableScrollView::indicatorRatio() const
{
    const float viewHeight = getContentSize().height;
    const float track = viewHeight - indicator_.node->getContentSize().height;
    // With a view of 600, an indicator of 100 and content of 1600, the track is 500 and the range
    // 1000, so the indicator moves half a point per point.
    float range = contentExtent - viewHeight;
    if (indicator_.startRow == 1)
        return range > 0 ? track / range : 0;
    if (cells_.empty())
        return 0;
    range += cells_.front()->getContentSize().height;
    return range > 0 ? (track < range ? track : viewHeight) / range : 0;
}

void PlacableScrollView::updateScrollerPosition()
{
    Node* indicator = indicator_.node;
    if (!indicator)
        return;
    indicator->setVisible(contentExtent >= getContentSize().height);
    if (!indicator->isVisible())
        return;

    const float height = indicator->getContentSize().height;
    const float shift = (start_ - contentLayer->getPositionY()) * indicatorRatio();
    const bool squashes = indicator_.startRow == 1;
    if (squashes && shift > 0) {
        squash(*indicator, engine::kAnchorTopLeft);
    } else if (squashes && indicator_.baseY < std::abs(shift) + height) {
        squash(*indicator, engine::kAnchorBottomLeft);
    } else {
        indicator->setAnchorPoint(engine::kAnchorTopLeft);
        // The base is the lower edge at rest while the anchor is now the upper one, hence the
        // added height. A shift of -300 from base 500 with height 100 puts the top at 300.
        indicator->setPositionY(shift + indicator_.baseY + height);
        indicator->setScaleY(1);
    }
}

} // namespace velloquin
