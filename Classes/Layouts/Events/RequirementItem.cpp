/*
 * Fills one requirement row by hiding whichever of its two halves, "yes" or "no", is not needed;
 * the hidden half is not shown again here, so a row should be filled only once.
 */
#include "Layouts/Events/RequirementItem.h"

#include "UI/Layout/PlacableLayout.h"
#include "UI/Widgets/ProgressBar.h"

#include <algorithm>

namespace velloquin {

void showRequirementItem(PlacableLayout& row, const std::string& text, bool withMeter, const std::string& value,
                         float fraction)
{
    if (withMeter) {
        row.setChildVisible("no", false);
        row.setText("yes.txt_title", text, Fit::Shrink);
        row.setText("yes.txt_num", value, Fit::Shrink);
        if (auto* bar = row.find<ProgressBar>("yes.meter.bar")) {
            bar->progressWidth = row.getChildSize("yes.meter.bg").width;
            // Only the bar is clamped: 1.4 draws it full and -0.2 empty.
            bar->currentProgress = std::clamp(fraction, 0.0f, 1.0f);
        }
        row.setChildVisible("yes.txt_max", fraction >= 1);
    } else {
        row.setChildVisible("yes", false);
        row.setText("no.txt_title", text, Fit::GrowHeight);
    }
}

} // namespace velloquin
