#include "Layouts/Chat/ChatRowHeights.h"

#include "Layouts/Chat/ChatRowRules.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Widgets/PlacableLabel.h"

#include <cmath>

namespace velloquin {

ChatRowHeights::ChatRowHeights() = default;
ChatRowHeights::~ChatRowHeights() = default;

const ChatRowHeights::Shape& ChatRowHeights::shapeOf(const std::string& layoutName)
{
    const auto known = shapes_.find(layoutName);
    if (known != shapes_.end())
        return known->second;
    Shape shape;
    shape.layout = engine::make<PlacableLayout>(layoutName);
    shape.layout->parseIfEmpty();
    shape.message = shape.layout->findOptional<PlacableLabel>("txt_msg");
    return shapes_.emplace(layoutName, std::move(shape)).first->second;
}

engine::Size ChatRowHeights::textRowSize(const std::string& layoutName, const std::string& text, int quotedLength)
{
    // The sums of the row's own filling, in its order, so that the two agree to the last bit; a layout keeps its
    // size in whole points, so each step drops the fraction as the row's does.
    const Shape& shape = shapeOf(layoutName);
    engine::Size size = shape.layout->getContentSize();
    if (!shape.message)
        return size;
    const auto [quoted, message] = chat_rows::splitQuotedText(text, quotedLength);
    // A quoted lead takes the line of the message, which moves down by a line and the row with it.
    if (quotedLength > 0)
        size.height = std::floor(size.height + shape.message->getContentSize().height);
    // The row grows with its text, but never shrinks below its one line.
    const float growth = shape.message->measureHeightGrowth(message);
    if (growth > 0)
        size.height = std::floor(size.height + growth);
    return size;
}

engine::Size ChatRowHeights::layoutSize(const std::string& layoutName)
{
    return shapeOf(layoutName).layout->getContentSize();
}

} // namespace velloquin
