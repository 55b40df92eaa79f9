/*
 * Builds the header rows of the beauty lists and takes them out again. Counted headers are added
 * as ordinary rows, while the refine header is registered with the list as a section header, which
 * is why removal has to undo that registration too.
 */
#include "Layouts/Dressing/BeautyRows.h"

#include "Layouts/Dressing/StyleListHeader.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

std::string withLockGlyph(const std::string& text)
{
    return HudTopLayout::getFontSymbol("lock") + ' ' + text;
}

StyleListHeader* addCountedHeader(PlacableScrollView& list, const std::string& title, int count, int maximum)
{
    auto* header = createLayout<StyleListHeader>(title, "style_header");
    // A negative maximum drops the slash; a maximum of 0 is still shown, as "3/0".
    header->setText("txt_optional", std::to_string(count) + (maximum < 0 ? "" : '/' + std::to_string(maximum)));
    list.addRow(header);
    return header;
}

PlacableLayout* addRefineHeaderRow(PlacableScrollView& list, const std::string& title, int tagCount,
                                   const TapHandler& onTap)
{
    auto* header = createLayout<PlacableLayout>("style_header_refine");
    header->setText("txt_title", title, Fit::Shrink, TextFlags::UpperCase);
    header->onSwallowedTap("btn", onTap);
    FilterLayoutController::addRefineCountToHeader(header, tagCount);
    list.addSectionHeader(header);
    return header;
}

void removePinnedRow(PlacableLayout* row)
{
    if (!row)
        return;
    // The list is found through the row's ancestors, so this must come before the row leaves its
    // parent.
    if (auto* list = row->findAncestor<PlacableScrollView>())
        list->removeSectionHeader(row);
    row->removeFromParent();
}

} // namespace velloquin
