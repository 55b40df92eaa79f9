#include "Layouts/PopupScenes/Events/FashionFixBasePopup.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Platform/DeviceInfo.h"
#include "Platform/Services/BackKey.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

namespace {

// How far the list moves down on the phones whose screens have rounded corners; none of them runs this build.
constexpr float kPhone5ContentDrop = 13;
constexpr float kPhone6ContentDrop = 19;
constexpr float kPhone6PlusContentDrop = 49;

} // namespace

FashionFixBasePopup::FashionFixBasePopup()
{
    setKeypadEnabled(true);
    // The page rises through its entrance transition, not through the popups' fade.
    setModalWithFooter(true);
}

void FashionFixBasePopup::onEnter()
{
    ModalPopupScene::onEnter();
    showSecondaryContainer();
    // The page has been fitted between header and footer; the list fills it, hanging from its top edge.
    if (const engine::Node* page = getMainContainer(); page && getScrollView()) {
        const engine::Size size = page->getContentSize();
        getScrollView()->setContentSize({size.width, size.height});
        getScrollView()->setPositionY(size.height);
    }

    if (engine::Node* content = find("content")) {
        float drop = 0;
        if (DeviceInfo::isDevicePhone5())
            drop = kPhone5ContentDrop;
        else if (DeviceInfo::isDevicePhone6())
            drop = kPhone6ContentDrop;
        else if (DeviceInfo::isDevicePhone6Plus())
            drop = kPhone6PlusContentDrop;
        content->setPositionY(content->getPositionY() - drop);
    }

    removeTapHandlers("btn_close");
    onSwallowedTap("btn_close", &FashionFixBasePopup::activateBtnClose);
    removeTapHandlers("btn_back");
    if (sceneStack().getPopupCount() >= 2) {
        onSwallowedTap("btn_back", &FashionFixBasePopup::activateBtnBack);
    } else if (PlacableButton* back = findButton("btn_back")) {
        back->setVisibleAndEnabled(false);
        back->setIsTouchEnabled(false);
    }
    setVisibleAndEnabled("btn_action_3", false);
    if (PlacableScrollView* list = getScrollView())
        list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
}

void FashionFixBasePopup::actionSequenceFinished(engine::Node* node, Transition transition)
{
    ModalPopupScene::actionSequenceFinished(node, transition);
}

PlacableScrollView* FashionFixBasePopup::getScrollView()
{
    return findOptional<PlacableScrollView>("content");
}

void FashionFixBasePopup::activateBtnClose(engine::Node*)
{
    sceneStack().popPopup();
}

void FashionFixBasePopup::activateBtnBack(engine::Node*)
{
    sceneStack().popPopup();
}

void FashionFixBasePopup::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

} // namespace velloquin
