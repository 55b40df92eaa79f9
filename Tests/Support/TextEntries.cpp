/*
 * Looks for text entries in TextEditBox's own list of instances and not in the node tree, then
 * climbs from a box through its parents to see where it stands. A node counts as being under
 * itself.
 */
#include "Tests/Support/TextEntries.h"

#include "UI/Widgets/TextEditBox.h"

namespace test {

namespace {

bool isUnder(const engine::Node* node, const engine::Node* ancestor)
{
    for (; node; node = node->getParent()) {
        if (node == ancestor)
            return true;
    }
    return false;
}

} // namespace

velloquin::TextEditBox* runningTextBox(const engine::Node* within)
{
    for (velloquin::TextEditBox* box : velloquin::TextEditBox::instances()) {
        if (box->isRunning() && (!within || isUnder(box, within)))
            return box;
    }
    return nullptr;
}

bool showsTextEntry(const engine::Node& within)
{
    for (velloquin::TextEditBox* box : velloquin::TextEditBox::instances()) {
        // A box that is being edited counts even when it is not visible in the tree.
        if (box->isRunning() && isUnder(box, &within) && (box->isVisibleInTree() || box->isEditing()))
            return true;
    }
    return false;
}

} // namespace test
