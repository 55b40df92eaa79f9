#pragma once

#include "Engine/Base/FastDelegate.h"

#include <string>

namespace velloquin {

class PlacableLayout;
class TextEditBox;

/// Lays an e-mail text box over the label of a single input row, in place of the label: the field in which the
/// sign-in and the link-account popups ask for an address. The box takes the label's type size, holds at most 50
/// characters, sits just above the row's field button (which it enables) and calls `changed` on every edit.
/// Returns the box, or null when the row has no label or no box could be made.
TextEditBox* placeEmailBox(PlacableLayout& inputRow, const std::string& hint, engine::FastDelegate0 changed);

} // namespace velloquin
