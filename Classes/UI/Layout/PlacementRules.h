#pragma once

#include "Engine/Forward.h"

/// The rules by which Placer turns an element's authored box into one in its parent. Widths follow the window's
/// width. Heights follow the smaller scale factor, so that things keep their shape, except for the elements whose
/// kind or name says that they fill the window.
namespace velloquin {

/// (x, y) is the top-left corner. As authored, y grows downward from the parent's top; once placed, it grows upward.
struct ElementBox {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

/// For a box given in fractions of the parent.
ElementBox placeRelative(const ElementBox& authored, const engine::Node& parent);
/// For a box given in stage units. The node already has its element's name.
ElementBox placeAbsolute(const ElementBox& authored, const engine::Node& node, const engine::Node& parent);

} // namespace velloquin
