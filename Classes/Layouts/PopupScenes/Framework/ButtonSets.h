#pragma once

#include <string>

namespace velloquin {

class PlacableLayout;

/// The footer of a dialog holds three sets of buttons, "btn_set_1" to "btn_set_3", and shows the one with as many
/// buttons as the dialog needs.
namespace button_sets {

inline constexpr int kMaxButtons = 3;

/// The path of a button; both numbers count from 1.
std::string buttonPath(int buttonCount, int button);

/// Shows the set of that size, if any, hides the others, and disables every button of all three.
void showOnly(PlacableLayout& dialog, int buttonCount);

/// Enables or disables the buttons of the set of that size.
void setEnabled(PlacableLayout& dialog, int buttonCount, bool enabled);

} // namespace button_sets

} // namespace velloquin
