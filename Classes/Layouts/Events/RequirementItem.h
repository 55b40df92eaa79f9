#pragma once

#include <string>

namespace velloquin {

class PlacableLayout;

/// Fills a row of an event's requirements, as the event's details and the restriction popup list them. With a meter
/// it shows the requirement, how far the look has come and the bar filled by `fraction`, and the mark of a requirement
/// met once the bar is full; without, the requirement alone, over as many lines as it needs.
void showRequirementItem(PlacableLayout& row, const std::string& text, bool withMeter, const std::string& value,
                         float fraction);

} // namespace velloquin
