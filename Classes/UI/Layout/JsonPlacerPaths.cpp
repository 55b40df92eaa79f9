// Finding widgets by name and by dotted path.
#include "Engine/Scene/NodeKind.h"
#include "UI/Layout/JsonPlacer.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <charconv>

namespace velloquin {

using engine::Node;

namespace {

/// Hands out the segments of a dotted path one by one.
class PathReader {
public:
    // An empty path has no segments at all. The reader only views the text, which must outlive it
    // and its segments.
    explicit PathReader(std::string_view path) : rest_(path), done_(path.empty()) {}

    bool hasMore() const { return !done_; }

    std::string_view next()
    {
        const std::size_t dot = rest_.find('.');
        const std::string_view segment = rest_.substr(0, dot);
        // The end is noted apart from rest_, because a path that ends in a dot still has an empty
        // segment to give: "a." yields "a" and then "".
        done_ = dot == std::string_view::npos;
        rest_.remove_prefix(done_ ? rest_.size() : dot + 1);
        return segment;
    }

private:
    std::string_view rest_;
    bool done_;
};

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

bool hasName(const Node& node, std::string_view name)
{
    // A widget is judged by its widget name alone; the layout name counts only for nodes that are
    // not widgets.
    if (const auto* widget = widgetOf(&node))
        return widget->widgetName == name;
    const auto* layout = engine::nodeAs<PlacableLayout>(&node);
    return layout && layout->layoutName == name;
}

bool isBracketed(std::string_view segment)
{
    // A match has at least two characters, so selectInList can subtract 2 from the size without
    // wrapping round.
    return segment.starts_with('[') && segment.ends_with(']');
}

/// Applies a bracketed segment to a list.
Node* selectInList(PlacableScrollView& list, std::string_view segment)
{
    const std::string_view selector = segment.substr(1, segment.size() - 2);
    if (selector.starts_with('#')) {
        int index = 0;
        // "[#12]" arrives here as "#12" and gives 12. Text that is no number leaves the index at
        // 0, while a number too large for an int selects nothing.
        const auto read = std::from_chars(selector.data() + 1, selector.data() + selector.size(), index);
        return read.ec == std::errc::result_out_of_range ? nullptr : list.getCellAtIndex(index);
    }
    if (selector.starts_with('?'))
        return list.findCellWithTag(selector.substr(1));
    return JsonPlacer::getPlacedInstance(&list, selector);
}

/// The row of a cell, or of the cell around a node; -1 outside the list's cells.
int rowOf(const PlacableScrollView& list, const Node* node)
{
    for (; node; node = node->getParent()) {
        const auto* cell = engine::nodeAs<ScrollCell>(node);
        // Cells of a list nested inside this one have another owner and are passed over on the way
        // up.
        if (cell && cell->owner == &list)
            return cell->index;
    }
    return -1;
}

std::vector<Node*> cellsBetween(const PlacableScrollView& list, const Node* first, const Node* end)
{
    std::vector<Node*> cells;
    // The end row is excluded, and rows without a cell are left out. An end at or before the first
    // row gives an empty result.
    for (int row = rowOf(list, first), endRow = rowOf(list, end); row < endRow; ++row) {
        if (ScrollCell* cell = list.getCellAtIndex(row))
            cells.push_back(cell);
    }
    return cells;
}

} // namespace

Node* JsonPlacer::getPlacedInstance(std::string_view name) const
{
    const auto found = placedByName.find(name);
    return found == placedByName.end() ? nullptr : found->second;
}

Node* JsonPlacer::getPlacedInstance(Node* node, std::string_view name)
{
    if (!node)
        return nullptr;
    for (Node* child : node->getChildren()) {
        // Children come first, so a match deeper down wins over an ancestor of the same name.
        if (Node* found = getPlacedInstance(child, name))
            return found;
    }
    return hasName(*node, name) ? node : nullptr;
}

Node* JsonPlacer::getPlacedInstanceDotString(std::string_view path) const
{
    PathReader reader(path);
    // Only the first segment uses the register of names; the later ones search the tree below the
    // node found so far.
    Node* node = reader.hasMore() ? getPlacedInstance(reader.next()) : nullptr;
    while (node && reader.hasMore())
        node = getPlacedInstance(node, reader.next());
    return node;
}

Node* JsonPlacer::getPlacedInstanceDotStringSpecial(Node* root, std::string_view path)
{
    PathReader reader(path);
    if (!reader.hasMore())
        return nullptr;

    Node* node = nullptr;
    // A first segment such as "my_scroll_view" is not searched for by name, and gives null if the
    // root is no layout.
    if (const std::string_view first = reader.next(); !contains(first, "scroll_view"))
        node = getPlacedInstance(root, first);
    else if (auto* layout = engine::nodeAs<PlacableLayout>(root))
        node = layout->getScrollView();

    while (node && reader.hasMore()) {
        const std::string_view segment = reader.next();
        auto* list = engine::nodeAs<PlacableScrollView>(node);
        node = list && isBracketed(segment) ? selectInList(*list, segment) : getPlacedInstance(node, segment);
    }
    return node;
}

std::vector<Node*> JsonPlacer::getPlacedInstanceDotStringSpecialRange(std::string_view path) const
{
    PathReader reader(path);
    Node* node = reader.hasMore() ? getPlacedInstance(reader.next()) : nullptr;
    PlacableScrollView* list = nullptr;
    std::vector<Node*> cells;
    bool isRange = false;

    while (node && reader.hasMore()) {
        std::string_view segment = reader.next();
        // A hyphen counts as the range sign only once a cell has been selected; before that it is
        // part of a name. With nothing after it, the cells found so far are the result.
        if (!cells.empty() && contains(segment, "-")) {
            if (!reader.hasMore())
                break;
            isRange = true;
            segment = reader.next();
        }
        if (!contains(segment, "[")) {
            node = getPlacedInstance(node, segment);
            continue;
        }

        // Looked up once and kept, because after the first selection the node is a cell and the
        // end of a range refers to the same list.
        if (!list)
            list = engine::nodeAs<PlacableScrollView>(node);
        if (!list || !isBracketed(segment))
            continue;
        node = selectInList(*list, segment);
        if (node)
            cells.push_back(node);
        // For "content.[#2].-.[#5]" the cells are 2 and 5 at this point, and are replaced by rows
        // 2, 3 and 4.
        if (node && isRange && cells.size() == 2)
            cells = cellsBetween(*list, cells.front(), cells.back());
    }
    return cells;
}

} // namespace velloquin
