#pragma once

namespace velloquin {

class PlacableLayout;

/// Makes spacer rows for lists.
class LayoutHelper {
public:
    static LayoutHelper* getInstance();

    /// A hidden, autoreleased spacer. A fixed one is white and has exactly the given size; the other kind keeps the
    /// width of its file, and also its height when `height` is 0.
    PlacableLayout* addGenericSpacer(bool fixed, float height, float width) const;
};

} // namespace velloquin
