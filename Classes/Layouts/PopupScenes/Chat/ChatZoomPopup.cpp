#include "Layouts/PopupScenes/Chat/ChatZoomPopup.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Chat/ChatZoomPopupSceneData.h"
#include "Platform/Services/BackKey.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableSprite.h"

#include <utility>

namespace velloquin {

REGISTER_SCENE(ChatZoomPopup);

namespace {

/// How far beyond its box the close button takes taps, as a share of its size.
constexpr float kCloseButtonReach = 0.2f;

} // namespace

ChatZoomPopup::ChatZoomPopup()
{
    layoutName = "chat_zoom";
    setKeypadEnabled(true);
}

void ChatZoomPopup::onEnter()
{
    parseIfEmpty();
    if (const auto* data = sceneDataAs<ChatZoomPopupSceneData>()) {
        imageURL = data->imageURL;
        if (auto* picture = findOptional<DynamicButton>("img")) {
            // Set up whole before the button's own loading on entering the stage can start.
            picture->setDefaultImageDownloadFolder("outfit", "default");
            picture->setURLAndVersion(imageURL, DynamicButton::kNoVersion, false);
            picture->startDownload();
        }
        if (auto* close = onSwallowedTap("btn_close", &ChatZoomPopup::activateBtnClose))
            close->isExtraTouchBoundsEnabled(true, kCloseButtonReach);
    }
    PopupScene::onEnter();
}

void ChatZoomPopup::onExit()
{
    PopupScene::onExit();
}

void ChatZoomPopup::activateBtnClose(engine::Node*)
{
    sceneStack().popPopup(false);
}

void ChatZoomPopup::onBackKey(engine::Event* event)
{
    closePopupOnBackKey(handlingBackKey_, event, this, [this] { activateBtnClose(nullptr); });
}

} // namespace velloquin
