/*
 * Shows a section's title in capitals; updateTitle() stores the new text first, since
 * showContent() draws from title_.
 */
#include "Layouts/Dressing/StyleListHeader.h"

namespace velloquin {

StyleListHeader::StyleListHeader(std::string title, std::string layout)
    : StyleListRow(std::move(layout)), title_(std::move(title))
{}

void StyleListHeader::updateTitle(std::string title)
{
    title_ = std::move(title);
    showContent();
}

void StyleListHeader::showContent()
{
    setText("txt_title", title_, Fit::None, TextFlags::UpperCase);
}

} // namespace velloquin
