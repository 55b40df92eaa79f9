#pragma once

#include "Engine/Math/Geometry.h"

namespace engine {
class Node;
}

namespace velloquin {

class PlacableLayout;

/// Gives a widget a size: a quad through its scale, by which it is drawn, and any other node through its content size.
void setWidgetSize(engine::Node* node, engine::Size size);
/// Stretches a widget between two heights of its parent and keeps its width; it stands at `top`. Null is skipped.
void spanBetween(engine::Node* node, float top, float bottom);
/// Sets a widget's box in its parent, by its left and top edges, whatever its anchor. Null is skipped.
void placeBox(engine::Node* node, float x, float top, float width, float height);

/// Makes spacer rows for lists.
class LayoutHelper {
public:
    static LayoutHelper* getInstance();

    /// A hidden, autoreleased spacer. A fixed one is white and has exactly the given size; the other kind keeps the
    /// width of its file, and also its height when `height` is 0.
    PlacableLayout* addGenericSpacer(bool fixed, float height, float width) const;
};

} // namespace velloquin
