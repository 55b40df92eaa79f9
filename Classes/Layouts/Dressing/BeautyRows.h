#pragma once

// The headers that the hair and makeup tabs share.

#include "TouchHandler/TouchEventType.h"

#include <string>

namespace velloquin {

class PlacableLayout;
class PlacableScrollView;
class StyleListHeader;

inline constexpr int kNoMaximum = -1;

/// The lock glyph, a blank and the text.
std::string withLockGlyph(const std::string& text);

/// Appends a section's title with its count at the right: "3", or "3/6" with a maximum.
StyleListHeader* addCountedHeader(PlacableScrollView& list, const std::string& title, int count,
                                  int maximum = kNoMaximum);

/// Appends the pinned header that names the ticked tags and opens the refine flyout.
PlacableLayout* addRefineHeaderRow(PlacableScrollView& list, const std::string& title, int tagCount,
                                   const TapHandler& onTap);

/// Takes a header out of its list, whether it is pinned or in its cell. Null is ignored.
void removePinnedRow(PlacableLayout* row);

} // namespace velloquin
