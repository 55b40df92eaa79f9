#pragma once

#include <map>
#include <string>

namespace velloquin {

class DynamicButton;
class PlacableLayout;

/// The parts of a card that is stacked from the bottom up, by layout name.
using StackedParts = std::map<std::string, PlacableLayout*>;

/// Puts the part under those already in the card (in its "content" when it has one), and grows the card, its
/// "content" and its "btn" by the part's height; the first part sets the card's height.
void stackPart(PlacableLayout& card, PlacableLayout* part, StackedParts& parts);
/// Stacks a spacer of that layout whose background is see-through.
void stackSpacer(PlacableLayout& card, const std::string& layout, StackedParts& parts);

/// Has a card's picture that is already there show another picture, from the start, as a new one would.
void showPictureAgain(DynamicButton& picture, PlacableLayout& card, const std::string& url, int version);

} // namespace velloquin
