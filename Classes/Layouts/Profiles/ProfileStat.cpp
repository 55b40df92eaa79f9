/*
 * Shows a figure and its caption, shrunk to fit, and attaches the button's tap handler once the
 * layout has been parsed.
 */
#include "Layouts/Profiles/ProfileStat.h"

namespace velloquin {

void ProfileStat::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    onTap("btn", &ProfileStat::btnHandler);
}

void ProfileStat::setText(const std::string& text)
{
    PlacableLayout::setText("txt_title", text, Fit::Shrink);
}

void ProfileStat::setSubText(const std::string& text)
{
    PlacableLayout::setText("txt_subtitle", text, Fit::Shrink);
}

} // namespace velloquin
