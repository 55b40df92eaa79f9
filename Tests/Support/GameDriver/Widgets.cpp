/*
 * Finds nodes of the running scene by a dotted path and reports what the tree shows of them:
 * boxes, texts, class names. A search starts with the scene as its one candidate and replaces the
 * candidates once for each segment of the path; what is left is ranked by how well it can be seen,
 * with the topmost popup preferred. Visibility is worked out from the live tree, through parents
 * and clipping lists. Nothing is remembered between calls, and the nodes handed out are plain
 * pointers that nothing here keeps alive.
 */
#include "Tests/Support/GameDriver/Widgets.h"

#include "Engine/Base/Director.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/Label.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "Utilities/StringUtil.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace test::widgets {
namespace {

using engine::Label;
using engine::Node;
using engine::Rect;
using velloquin::PlacableLayout;
using velloquin::PlacableScrollView;
using velloquin::StringUtil;
using Nodes = std::vector<Node*>;

std::string withoutTags(std::string text)
{
    for (const std::string_view tag : {"</>", "<bold>", "<underline>", "<strike_1>", "<red_1>", "<green_1>", "<gray_1>",
                                       "<gold_1>", "<white_1>", "<blue_1>"}) {
        // The search starts again from the front after each cut, so a tag that a cut has just
        // joined together goes too.
        for (size_t at; (at = text.find(tag)) != std::string::npos;)
            text.erase(at, tag.size());
    }
    return text;
}

std::string folded(const std::string& text)
{
    // Tags go first, so that the spaces on either side of one are already neighbours when white
    // space is dealt with.
    return StringUtil::getUpperString(StringUtil::removeExtraWhiteSpace(withoutTags(text)));
}

std::string widgetName(const Node& node)
{
    if (const auto* widget = dynamic_cast<const velloquin::PlacableBaseInterface*>(&node);
        widget && !widget->widgetName.empty())
        return widget->widgetName;
    // A layout answers with its layoutName even when that is empty, so its node name is not
    // reached here; matches compares the node name separately.
    if (const auto* layout = dynamic_cast<const PlacableLayout*>(&node))
        return layout->layoutName;
    return node.getName();
}

bool matches(const Node& node, std::string_view segment)
{
    if (!segment.starts_with("[="))
        return widgetName(node) == segment || node.getName() == segment || isOfClass(node, segment);
    const auto* label = dynamic_cast<const Label*>(&node);
    // The last character is taken for the closing bracket: "[=OK]" has 5 characters, and the 2
    // from position 2 on are "OK". Both sides are folded, so tags and case make no difference.
    return label && folded(label->getString()) == folded(std::string(segment.substr(2, segment.size() - 3)));
}

Node* selectCell(const PlacableScrollView& list, std::string_view segment)
{
    const std::string selector(segment.substr(2, segment.size() - 3));
    if (segment.starts_with("[#"))
        return list.getCellAtIndex(StringUtil::convert<int>(selector));
    return list.findCellWithTag(selector);
}

void collectMatches(Node& node, std::string_view segment, Nodes& found)
{
    // A cell selector is put to the node itself first, so it works when the segment before it
    // named the list. The search ends at the first list on each branch, whether or not it has the
    // cell: lists inside that list are not asked.
    if (segment.starts_with("[#") || segment.starts_with("[?")) {
        if (const auto* list = dynamic_cast<PlacableScrollView*>(&node)) {
            if (Node* cell = selectCell(*list, segment))
                found.push_back(cell);
            return;
        }
    }
    for (Node* child : node.getChildren()) {
        if (matches(*child, segment))
            found.push_back(child);
        // The walk goes on below a match, so a node and its descendant can both be found, the
        // outer one first.
        collectMatches(*child, segment, found);
    }
}

/// A point inside brackets belongs to its segment.
std::vector<std::string_view> segmentsOf(std::string_view path)
{
    std::vector<std::string_view> segments;
    while (!path.empty()) {
        // The search for the point starts at the closing bracket: "Shop.[=No. 1].Buy" gives
        // "Shop", "[=No. 1]" and "Buy". Without a further point, the rest of the path is one
        // segment.
        const size_t end = std::min(path.find('.', path.starts_with('[') ? path.find(']') : 0), path.size());
        segments.push_back(path.substr(0, end));
        // The last segment has no point after it, and removing more than the view holds is
        // undefined.
        path.remove_prefix(std::min(end + 1, path.size()));
    }
    return segments;
}

bool isWithin(const Node* node, const Node* ancestor)
{
    // A node counts as within itself. A null ancestor gives false, since the climb then ends at
    // null.
    while (node && node != ancestor)
        node = node->getParent();
    return node != nullptr;
}

void describeInto(std::string& text, Node& node, int depth)
{
    if (!node.isVisible())
        return;
    const auto* label = dynamic_cast<const Label*>(&node);
    const auto* cell = dynamic_cast<const velloquin::ScrollCell*>(&node);
    std::string name = widgetName(node);
    if (label)
        name = label->getString().empty() ? "" : '"' + label->getString() + '"';
    else if (cell)
        name = StringUtil::format("[#%d]", cell->index);
    else if (dynamic_cast<const PlacableLayout*>(&node))
        name += " (" + className(node) + ")";

    if (!name.empty()) {
        const Rect box = node.getWorldBoundingBox();
        // The depth grows only when a line is written, so the children of a nameless node or an
        // empty label stand at the level their parent would have had.
        text += std::string(2 * depth++, ' ') +
                StringUtil::format("%s  %d,%d %dx%d\n", name, box.minX(), box.minY(), box.size.width, box.size.height);
    }
    for (Node* child : node.getChildren())
        describeInto(text, *child, depth);
}

} // namespace

void forEachVisible(const std::function<void(Node&)>& visit, Node* root)
{
    if (!root)
        root = engine::director().getRunningScene();
    // Only the flags from the root down count: a hidden node hides its whole branch, but a hidden
    // parent above the given root goes unnoticed.
    if (!root || !root->isVisible())
        return;
    visit(*root);
    for (Node* child : root->getChildren())
        forEachVisible(visit, child);
}

Node* find(std::string_view path)
{
    Node* scene = engine::director().getRunningScene();
    if (!scene)
        return nullptr;
    // An empty path has no segments and so gives the scene itself. A name never does, because
    // collectMatches compares only children.
    Nodes found{scene};
    for (const std::string_view segment : segmentsOf(path)) {
        Nodes below;
        for (Node* node : found)
            collectMatches(*node, segment, below);
        found = std::move(below);
    }

    const Node* popup = topPopup();
    const auto rank = [&](const Node* node) {
        // Compared from left to right: a widget on screen behind the popup beats one in the popup
        // that is scrolled out of view. A hidden node ranks lowest but can still be returned, so
        // callers check isOnScreen themselves.
        return std::tuple(isOnScreen(*node), popup && isWithin(node, popup), node->isVisibleInTree());
    };
    // Among equals max_element keeps the first, which is the earliest in the tree.
    const auto best =
        std::max_element(found.begin(), found.end(), [&](Node* left, Node* right) { return rank(left) < rank(right); });
    return best != found.end() ? *best : nullptr;
}

Rect visibleArea(const Node& node)
{
    if (!node.isVisibleInTree())
        return {};
    Rect area = node.getWorldBoundingBox().intersection({{}, engine::director().getWinSize()});
    for (const Node* above = node.getParent(); above; above = above->getParent()) {
        // A cell from 90 to 130 in a clipping list from 100 to 300 keeps 100 to 130. Nodes drawn
        // on top take nothing away.
        if (const auto* list = dynamic_cast<const PlacableScrollView*>(above); list && list->clipToBounds)
            area = area.intersection(list->getWorldBoundingBox());
    }
    return area;
}

bool isOnScreen(const Node& node)
{
    // A node with a size is judged by its own box alone, even if its children reach further.
    if (node.getContentSize().hasArea())
        return visibleArea(node).size.hasArea();
    // A group may have no size of its own.
    const Nodes& children = node.getChildren();
    return std::any_of(children.begin(), children.end(), [](const Node* child) { return isOnScreen(*child); });
}

namespace {

std::string demangled(const std::type_info& type)
{
    // The demangler allocates with malloc, hence free; on failure it gives null, which becomes an
    // empty name.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    return readable ? readable.get() : "";
}

/// Whether the class is the wanted one or derives from it, by the compiler's own record of each class's bases.
bool isOrDerivesFrom(const std::type_info& type, const std::string& wanted)
{
    if (demangled(type) == wanted)
        return true;
    // The type_info of a class with bases is itself an object of one of these two ABI classes. A
    // class without bases is neither, which ends the recursion.
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type))
        return isOrDerivesFrom(*single->__base_type, wanted);
    if (const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        for (unsigned int base = 0; base < multiple->__base_count; ++base) {
            if (isOrDerivesFrom(*multiple->__base_info[base].__base_type, wanted))
                return true;
        }
    }
    return false;
}

} // namespace

std::string className(const Node& node)
{
    const std::string name = demangled(typeid(node));
    // "velloquin::Shop" gives "Shop". Without a colon, npos + 1 wraps to 0 and the whole name
    // stays.
    return name.substr(name.rfind(':') + 1);
}

// Compares the name with its namespace, so a test's own class of the same short name, which
// isOfClass accepts, is turned down here.
bool isGameScreen(const Node& node, std::string_view name)
{
    // A test may show a base screen of the game through a subclass that fills it; that is still the game's screen.
    return isOrDerivesFrom(typeid(node), "velloquin::" + std::string(name));
}

bool isOfClass(const Node& node, std::string_view name)
{
    const auto* layout = dynamic_cast<const PlacableLayout*>(&node);
    return layout && (layout->getObjectType() == name || className(node) == name);
}

PlacableLayout* topPopup()
{
    PlacableLayout* top = nullptr;
    forEachVisible([&](Node& node) {
        if (auto* layout = dynamic_cast<PlacableLayout*>(&node); layout && layout->popupTraits())
            top = layout;
    });
    return top;
}

std::vector<std::string> textsBelow(Node& root)
{
    std::vector<std::string> texts;
    forEachVisible(
        [&](Node& node) {
            // Labels that are clipped or outside the window count here, unlike in textsOnScreen.
            if (const auto* label = dynamic_cast<const Label*>(&node); label && !label->getString().empty())
                texts.push_back(withoutTags(label->getString()));
        },
        &root);
    return texts;
}

std::vector<std::string> textsOnScreen()
{
    std::vector<std::string> texts;
    forEachVisible([&](Node& node) {
        if (const auto* label = dynamic_cast<const Label*>(&node); label && isOnScreen(node))
            texts.push_back(withoutTags(label->getString()));
    });
    return texts;
}

std::string describe()
{
    std::string text;
    if (Node* scene = engine::director().getRunningScene())
        describeInto(text, *scene, 0);
    return text;
}

} // namespace test::widgets
