#include "Layouts/PopupScenes/Profiles/ProfilePopup.h"

#include "Controllers/Profiles/ProfileController.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/PopupScenes/Profiles/ProfilePopupPage.h"
#include "Layouts/Profiles/ProfileLayout.h"
#include "Platform/Services/BackKey.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

REGISTER_SCENE(ProfilePopup);

ProfilePopup::ProfilePopup()
{
    setKeypadEnabled(true);
}

ProfilePopup::~ProfilePopup()
{
    controller = nullptr;
    setKeypadEnabled(false);
}

bool ProfilePopup::init()
{
    // A link can name the popup; without a player there is nothing to show.
    return sceneDataAs<ModalProfileSceneData>() && ModalPopupScene::init();
}

void ProfilePopup::onEnter()
{
    parseIfEmpty();
    data = sceneDataAs<ModalProfileSceneData>();
    title = profilePopupTitle(*data);
    setModalWithFooter(!isOwnProfile(*data));
    ModalPopupScene::onEnter();
    if (!list)
        list = setUpProfilePage(*this, *data, {this, &ProfilePopup::onReportUser});
    if (list)
        list->nodesPerCell = ProfileLayout::kGridWidth;
}

void ProfilePopup::actionSequenceFinished(engine::Node* node, Transition transition)
{
    ModalPopupScene::actionSequenceFinished(node, transition);
    if (!data)
        return;
    if (!isOwnProfile(*data))
        showSecondaryContainer();
    if (contentCreated)
        return;
    contentCreated = true;
    controller = engine::make<ProfileController>(this, data->userId);
}

void ProfilePopup::onBtnBack(engine::Node* sender)
{
    ModalPopupScene::onBackBtnPressed(sender);
}

void ProfilePopup::activateBtnClose(engine::Node*)
{
    setTouchEnabled(false);
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideHeaderContainerToBottom);
    sceneStack().popAllPopup(true, false);
}

void ProfilePopup::requestFinishedCallback(engine::Node* sender)
{
    activateBtnClose(sender);
}

void ProfilePopup::onReportUser(engine::Node*)
{
    if (data)
        reportProfile(*data);
}

void ProfilePopup::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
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

void ProfilePopup::popupLostFocus()
{
    ModalPopupScene::popupLostFocus();
}

void ProfilePopup::popupRegainedFocus()
{
    ModalPopupScene::popupRegainedFocus();
}

} // namespace velloquin
