#include "Layouts/Clans/HousePicLayout.h"

#include "UI/Pictures/DynamicButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

HousePicLayout::HousePicLayout(std::string picture, int version, bool isPrivate, engine::Node* placeholder)
    : PlacableLayout("house_pic"), picture_(std::move(picture)), version_(version), isPrivate_(isPrivate),
      placeholder_(placeholder)
{}

DynamicButton* HousePicLayout::getBtn() const
{
    return findOptional<DynamicButton>("img");
}

void HousePicLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    // Drawn square; it takes the height of the node it stands in for, from its lower left corner.
    const engine::Size own = getContentSize();
    if (placeholder_ && own.height > 0) {
        setAnchorPoint({0, 0});
        setScale(placeholder_->getContentSize().height / own.height);
    }
    updateUserProfilePicture();
}

void HousePicLayout::onEnter()
{
    if (getChildren().empty())
        parseLayout();
    PlacableLayout::onEnter();
}

void HousePicLayout::onExit()
{
    // A late download must not call back into a picture that has gone.
    if (DynamicButton* button = getBtn())
        button->onImageReady = {};
    PlacableLayout::onExit();
}

void HousePicLayout::updateUserProfilePicture()
{
    DynamicButton* button = getBtn();
    const bool hasPicture = StringUtil::isPresent(picture_);
    if (button) {
        if (hasPicture) {
            button->cropToFill = true;
            button->onImageReady = {this, &HousePicLayout::pictureLoaded};
            button->showPicture(picture_, version_);
        }
        // Without a picture only the crest shows; a picture that takes taps stays over it, clear, so that the head of
        // a house without one can give it its first.
        button->setVisible(hasPicture || tappable_);
    }
    setChildVisible("bg_private", isPrivate_);
}

void HousePicLayout::pictureLoaded(DynamicButton* button)
{
    button->createCircleShader();
}

void HousePicLayout::setButtonHandler(const TapHandler& handler, bool swallow, bool swallowInPopup,
                                      bool swallowElsewhere, const std::pair<std::string, std::string>& metadata)
{
    DynamicButton* button = getBtn();
    if (!button)
        return;
    onTap("img", handler);
    button->setDoesSwallowTouch(swallow || swallowInPopup || swallowElsewhere);
    tappable_ = true;
    button->setVisible(true);
    if (!metadata.first.empty() && !metadata.second.empty())
        button->setMetadata(metadata.first, metadata.second);
}

} // namespace velloquin
