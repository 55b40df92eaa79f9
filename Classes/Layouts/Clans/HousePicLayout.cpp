#include "Layouts/Clans/HousePicLayout.h"

#include "UI/Pictures/DynamicButton.h"

#include <algorithm>

namespace velloquin {

HousePicLayout::HousePicLayout(std::string picture, int version, bool isPrivate, engine::Node* placeholder)
    : PlacableLayout("house_pic"), picture_(std::move(picture)), version_(version), isPrivate_(isPrivate),
      placeholder_(placeholder)
{}

void HousePicLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    setChildVisible("lock", isPrivate_);
    if (auto* image = findOptional<DynamicButton>("img")) {
        image->cropToFill = true;
        image->showPicture(picture_, version_);
    }
    // The layout is drawn square; it takes the size of the node that holds it.
    const engine::Size own = getContentSize();
    if (placeholder_ && own.width > 0 && own.height > 0) {
        const engine::Size room = placeholder_->getContentSize();
        setScale(std::min(room.width / own.width, room.height / own.height));
    }
}

} // namespace velloquin
