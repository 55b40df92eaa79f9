/*
 * Shows, fills and opens what a chat row's picture stands for, without keeping state of its own.
 * The wheel becomes a child of the button and the download settings are written into the button,
 * so both last as long as it does. The profile helper checks the model cache first and hands the
 * popup only a user id.
 */
#include "Layouts/Chat/ChatRowPictures.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/SpinningWheelLayout.h"

namespace velloquin::chat_rows {

namespace {

/// The rows' scale-mode word: the picture stays hidden while it is empty.
constexpr std::uint32_t kWaitingDisplayFlags = 10;

} // namespace

SpinningWheelLayout* addLoadingImage(DynamicButton* button)
{
    if (!button)
        return nullptr;
    SpinningWheelLayout* wheel = SpinningWheelLayout::create({}, SpinningWheelLayout::kWidgetScale);
    if (!wheel)
        return nullptr;
    const engine::Size size = button->getContentSize();
    wheel->setPosition({size.width / 2, size.height / 2});
    // The position is in the button's own coordinates, so a 200 by 100 button centres the wheel at
    // (100, 50); the high order draws it above the button's other children.
    button->addChild(wheel, 1000);
    return wheel;
}

void startPictureDownload(DynamicButton* button, const std::string& url, PictureLook look,
                          engine::FastDelegate1<DynamicButton*> loaded)
{
    if (!button)
        return;
    button->clear(false);
    button->displayFlags = kWaitingDisplayFlags;
    button->isAvatarImage = look.avatarPicture;
    button->fillAndClip = look.fill;
    button->noAvatarPadding = look.noMargin;
    button->setDefaultImageDownloadFolder("outfit", "default");
    button->setURLAndVersion(url, DynamicButton::kNoVersion, false);
    // The callback is in place before the download starts, so a picture that is ready at once can
    // still report.
    button->onImageReady = std::move(loaded);
    button->startDownload();
}

bool openProfile(std::int32_t userId)
{
    auto data = engine::make<ModalProfileSceneData>();
    {
        // The inner braces end the hold on the cached profile before any popup is pushed; only the
        // id is carried further.
        const auto profile = readModel<UserProfileDataObject>(userId);
        if (!profile)
            return false;
        data->userId = profile->userId;
    }
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
    sceneStack().pushPopup(getModalProfilePopupName(), getModalProfilePopupLayoutName(), data,
                           {.removePrevious = true, .hidePrevious = true, .animate = true});
    return true;
}

} // namespace velloquin::chat_rows
