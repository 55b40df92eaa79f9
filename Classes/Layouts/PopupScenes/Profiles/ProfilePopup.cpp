/*
 * Fills the shared profile popup with a ProfileController for the player in the scene data, and
 * passes reloads and the return to the foreground on to it once it exists. Closing checks for no
 * pending request: touch goes off and the popups close at once.
 */
#include "Layouts/PopupScenes/Profiles/ProfilePopup.h"

#include "Controllers/Profiles/ProfileController.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"

namespace velloquin {

REGISTER_SCENE(ProfilePopup);

ProfilePopup::~ProfilePopup()
{
    controller = nullptr;
}

void ProfilePopup::createContent()
{
    controller = engine::make<ProfileController>(this, data->userId);
}

void ProfilePopup::activateBtnClose(engine::Node*)
{
    setTouchEnabled(false);
    closeAllPopups();
}

void ProfilePopup::requestFinishedCallback(engine::Node* sender)
{
    activateBtnClose(sender);
}

void ProfilePopup::reloadScene()
{
    if (controller)
        controller->reloadScene();
}

void ProfilePopup::onApplicationWillEnterForeground()
{
    if (controller)
        controller->onApplicationWillEnterForeground();
}

} // namespace velloquin
