/*
 * Hands an event's picture address and version to a button, settling the box size and the crop
 * mode before the download starts.
 */
#include "Layouts/Events/EventPicture.h"

#include "Data/Models/Events/EventDataObject.h"
#include "UI/Pictures/DynamicButton.h"

namespace velloquin {

void showEventPicture(DynamicButton& picture, const EventDataObject& event)
{
    picture.setOldSize(picture.getContentSize(), true);
    picture.setURLAndVersion(event.imgUrl, event.version);
    picture.cropToFill = event.eventQue == "tour";
    picture.startDownload();
    picture.setIsTouchEnabled(false);
}

} // namespace velloquin
