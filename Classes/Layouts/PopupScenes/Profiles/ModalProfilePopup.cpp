/*
 * Hosts a ProfileLayout as the popup's content and passes reloads and the return to the foreground
 * on to it. Closing takes two steps while the layout has a request pending: the first call only
 * leaves a callback with the layout, and that callback starts the close again.
 */
#include "Layouts/PopupScenes/Profiles/ModalProfilePopup.h"

#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/Profiles/ProfileLayout.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

REGISTER_SCENE(ModalProfilePopup);

ModalProfilePopup::~ModalProfilePopup()
{
    page = nullptr;
}

void ModalProfilePopup::createContent()
{
    page = engine::make<ProfileLayout>(this, list.get(), nullptr, data->userId, data->profileTab, data->likesGroup);
}

void ModalProfilePopup::activateBtnClose(engine::Node* sender)
{
    // Touch goes off before the pending check, so it is already off while the close waits.
    setTouchEnabled(false);
    if (page && page->getRequestPending()) {
        page->setRequestFinishedCallback({this, &ModalProfilePopup::requestFinishedCallback});
        return;
    }
    if (data) {
        if (const std::shared_ptr<TapHandler> handler = data->closeHandler.lock(); handler && *handler)
            (*handler)(sender);
    }
    closeAllPopups();
}

void ModalProfilePopup::requestFinishedCallback(engine::Node*)
{
    // Cleared before the retry; activateBtnClose sets it again if another request is pending by
    // then.
    if (page)
        page->setRequestFinishedCallback({});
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
    ProfilePopupBase::popupLostFocus();
    // createContent reads this field, so a page built later from the same data starts on the group
    // last shown.
    if (page && data)
        data->likesGroup = page->getCurrentLikesGroup();
}

} // namespace velloquin
