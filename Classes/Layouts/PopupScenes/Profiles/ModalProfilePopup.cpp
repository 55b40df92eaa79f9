#include "Layouts/PopupScenes/Profiles/ModalProfilePopup.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/PopupScenes/Profiles/ProfilePopupPage.h"
#include "Layouts/Profiles/ProfileLayout.h"
#include "Platform/Services/BackKey.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

REGISTER_SCENE(ModalProfilePopup);

ModalProfilePopup::ModalProfilePopup()
{
    setKeypadEnabled(true);
}

ModalProfilePopup::~ModalProfilePopup()
{
    page = nullptr;
    setKeypadEnabled(false);
}

bool ModalProfilePopup::init()
{
    // A link can name the popup; without a player there is nothing to show.
    return sceneDataAs<ModalProfileSceneData>() && ModalPopupScene::init();
}

void ModalProfilePopup::onEnter()
{
    parseIfEmpty();
    data = sceneDataAs<ModalProfileSceneData>();
    title = profilePopupTitle(*data);
    setModalWithFooter(!isOwnProfile(*data));
    ModalPopupScene::onEnter();
    if (!list)
        list = setUpProfilePage(*this, *data, {this, &ModalProfilePopup::onReportUser});
    if (list)
        list->nodesPerCell = ProfileLayout::kGridWidth;
}

void ModalProfilePopup::actionSequenceFinished(engine::Node* node, Transition transition)
{
    ModalPopupScene::actionSequenceFinished(node, transition);
    if (!data)
        return;
    if (!isOwnProfile(*data))
        showSecondaryContainer();
    if (contentCreated)
        return;
    contentCreated = true;
    page = engine::make<ProfileLayout>(this, list.get(), nullptr, data->userId, data->profileTab, data->likesGroup);
}

void ModalProfilePopup::onBtnBack(engine::Node* sender)
{
    ModalPopupScene::onBackBtnPressed(sender);
}

void ModalProfilePopup::activateBtnClose(engine::Node* sender)
{
    setTouchEnabled(false);
    if (page && page->getRequestPending()) {
        page->setRequestFinishedCallback({this, &ModalProfilePopup::requestFinishedCallback});
        return;
    }
    if (data) {
        if (const std::shared_ptr<TapHandler> handler = data->closeHandler.lock(); handler && *handler)
            (*handler)(sender);
    }
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideHeaderContainerToBottom);
    sceneStack().popAllPopup(true, false);
}

void ModalProfilePopup::requestFinishedCallback(engine::Node*)
{
    if (page)
        page->setRequestFinishedCallback({});
    activateBtnClose(nullptr);
}

void ModalProfilePopup::onReportUser(engine::Node*)
{
    if (data)
        reportProfile(*data);
}

void ModalProfilePopup::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

void ModalProfilePopup::reloadScene()
{
    if (page)
        page->reloadScene();
}

void ModalProfilePopup::onApplicationWillEnterForeground()
{
    if (page)
        page->rerunActionOnEnteringForeground();
}

void ModalProfilePopup::popupLostFocus()
{
    ModalPopupScene::popupLostFocus();
    if (page && data)
        data->likesGroup = page->getCurrentLikesGroup();
}

void ModalProfilePopup::popupRegainedFocus()
{
    ModalPopupScene::popupRegainedFocus();
}

} // namespace velloquin
