/*
 * Places a player's picture in a holder node and opens the profile popup, plainly or with the top
 * popup sliding out.
 */
#include "Layouts/Profiles/ProfileLinks.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "UI/Widgets/PlacableSprite.h"

namespace velloquin {

ProfilePicLayout* addProfilePicture(engine::Node* holder, std::int32_t userId, const TapHandler& onTap)
{
    if (!holder)
        return nullptr;
    auto* picture = createLayout<ProfilePicLayout>(userId, holder);
    if (onTap)
        picture->setButtonHandler(onTap, true);
    holder->addChild(picture);
    return picture;
}

void addAnonymousPicture(engine::Node* holder, std::int32_t userId)
{
    if (!holder)
        return;
    const auto picture = engine::make<ProfilePicLayout>(userId, holder);
    // Both flags are cleared before parseLayout(), which already works out the badge and starts
    // the download from them.
    picture->showLevel = picture->loadPicture = false;
    picture->parseLayout();
    holder->addChild(picture);
}

PopupScene* openProfilePopup(engine::Ref<ModalProfileSceneData> data)
{
    return sceneStack().pushPopup(getModalProfilePopupName(), getModalProfilePopupLayoutName(), data, kReplacePrevious);
}

void slideToProfilePopup(engine::Ref<ModalProfileSceneData> data, engine::Node* sender)
{
    // The Ref keeps the tapped widget alive across the push, so it can be enabled again when no
    // popup opened. A null sender, or one that is no PlacableSprite, is passed over.
    const engine::Ref<PlacableSprite> button = dynamic_cast<PlacableSprite*>(sender);
    if (button)
        button->setEnabled(false);
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
    if (!openProfilePopup(std::move(data)) && button)
        button->setEnabled(true);
}

} // namespace velloquin
