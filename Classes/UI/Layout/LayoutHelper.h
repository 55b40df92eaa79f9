#pragma once

#include "Engine/Math/Geometry.h"

namespace engine {
class Node;
}

namespace velloquin {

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

    /// A hidden, autoreleased spacer: a bare node that holds nothing and draws nothing. A fixed one has exactly the
    /// given size; the other kind keeps the width of its layout file, and also its height when `height` is 0.
    engine::Node* addGenericSpacer(bool fixed, float height, float width) const;
};

} // namespace velloquin
