#pragma once

namespace velloquin {

class DynamicButton;
class EventDataObject;

/// Puts an event's picture into a picture button that introduces its voting. A tour's picture fills its box and is
/// cropped to it; the others keep the button's own fit. The picture takes no touches.
void showEventPicture(DynamicButton& picture, const EventDataObject& event);

} // namespace velloquin
