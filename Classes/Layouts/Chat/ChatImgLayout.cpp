/*
 * Shows one shared picture in a chat row and opens it in a zoom popup on a tap. Parsing places the
 * inner layout and finds the picture in it; setImage then starts the download, and its callback
 * hides the wheel and reveals the picture. The layout has to be parsed before setImage, which
 * otherwise returns without keeping the address.
 */
#include "Layouts/Chat/ChatImgLayout.h"

#include "Layouts/Chat/ChatRowPictures.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Chat/ChatZoomPopupSceneData.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/SpinningWheelLayout.h"

namespace velloquin {

ChatImgLayout::ChatImgLayout(const std::string& layout) : PlacableLayout(layout) {}

void ChatImgLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    engine::Node* content = findOptional("content");
    if (!content)
        return;
    auto* inner = engine::create<PlacableLayout>("chat_img");
    inner->stretchToScreen = false;
    inner->parseLayout();
    content->addChild(inner);
    // Stays null if the layout has no such element, which setImage checks.
    picture = inner->findOptional<DynamicButton>("avatar_placeholder");
    loadingImage = chat_rows::addLoadingImage(picture.get());
}

void ChatImgLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
}

void ChatImgLayout::onExit()
{
    PlacableLayout::onExit();
}

void ChatImgLayout::setImage(const std::string& url)
{
    if (!picture)
        return;
    chat_rows::startPictureDownload(picture.get(), url, {.avatarPicture = true, .fill = true},
                                    {this, &ChatImgLayout::avatarImageLoaded});
    picture->setActivateHandler({this, &ChatImgLayout::activateImagePopup});
    picture->setDoesSwallowTouch(true);
    // Kept for the popup, which gets the address and loads from it, not from this row's picture.
    imageURL = url;
}

void ChatImgLayout::avatarImageLoaded(DynamicButton* button)
{
    // Hidden and not removed, so the row keeps its wheel.
    if (loadingImage)
        loadingImage->setVisible(false);
    if (button)
        button->revealOnNextFrame();
}

void ChatImgLayout::activateImagePopup(engine::Node*)
{
    auto data = engine::make<ChatZoomPopupSceneData>();
    data->imageURL = imageURL;
    sceneStack().pushPopup("ChatZoomPopup", "chat_zoom", data, {.removePrevious = false, .hidePrevious = false});
}

} // namespace velloquin
