/*
 * Lays out a full page between a header and an optional footer, and moves it on and off the
 * screen. Entering parses the layout, fits the two alternative containers to the window, hides
 * what the page may not need and fills the header. The number of popups on the stack then decides
 * both the entrance and whether there is a way back. The back and close buttons choose their exit
 * transitions before they pop.
 */
#include "Layouts/PopupScenes/Framework/ModalPopupScene.h"

#include "Engine/Base/Director.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Platform/DeviceInfo.h"
#include "UI/Layout/Placer.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/Quad.h"

namespace velloquin {

using engine::Node;

ModalPopupScene::ModalPopupScene()
{
    layoutName = "modal";
    isFullScreenPopup = DeviceInfo::isDevicePhone();
}

void ModalPopupScene::onEnter()
{
    // The steps below find their parts by name, so the layout has to be parsed before them.
    parseIfEmpty();
    fitPagesToWindow();
    // This one and the footer start hidden even on a page with a footer; showSecondaryContainer()
    // brings them up.
    setChildVisible("container", false);
    setChildVisible("container2", !getModalWithFooter());
    setChildVisible("footer", false);
    setText("footer.info", "");
    hideFooterParts();
    PopupScene::onEnter();
    setUpHeader();
}

void ModalPopupScene::hideFooterParts()
{
    // The footer offers a page three sets of buttons in one place, and a page shows the one it uses.
    for (const char* path : {"footer.btn_set_1", "footer.btn_set_2", "footer.btn_set_3", "footer.txt"}) {
        if (Node* part = findOptional(path))
            part->setVisible(false);
    }
}

void ModalPopupScene::fitPagesToWindow()
{
    // The placer centres a popup and stretches its containers by rules that depend on the window's shape; a page has
    // to meet its header and footer exactly on all of them.
    setPositionY(0);
    if (Node* header = find("header"))
        header->setPositionY(Placer::winHeight);
    const float top = Placer::winHeight - getChildSize("header").height;
    const float footerHeight = getChildSize("footer.bg_footer").height;
    if (Node* footer = find("footer"))
        footer->setPositionY(footerHeight);
    // In a window 1000 high with a header of 100 and a footer of 120, top is 900: this container
    // is 780 high with a footer, and 900 when the footer is absent or dropped. The other container
    // is 900 either way.
    fitPage("container", top, getModalWithFooter() && !footerDropped ? footerHeight : 0);
    fitPage("container2", top, 0);

    if (Node* dim = findOptional("dim")) {
        dim->setContentSize({Placer::winWidth, Placer::winHeight});
        dim->setPositionY(Placer::winHeight);
    }
}

void ModalPopupScene::fitPage(const std::string& name, float top, float bottom)
{
    Node* page = find(name);
    if (!page)
        return;
    page->setContentSize({page->getContentSize().width, top - bottom});
    page->setPositionY(top);
    if (auto* background = findOptional<Quad>(name + ".bg")) {
        background->setSize(engine::director().getWinSize());
        // Counted inside the page, this is its upper edge: 780 in the case of the footer of 120.
        background->setPositionY(top - bottom);
    }
}

void ModalPopupScene::setUpHeader()
{
    setGlyph("btn_back", "arrow_left", Fit::Shrink);
    onTap("btn_back", &ModalPopupScene::onBackBtnPressed);
    // The count includes this page, so the first page, at 1, has no way back, and the second, at
    // 2, has one.
    setVisibleAndEnabled("btn_back", sceneStack().getPopupCount() > 1);

    if (getCloseButtonEnabled()) {
        setGlyph("btn_close", "cross", Fit::Shrink);
        onTap("btn_close", &ModalPopupScene::onCloseBtnPressed);
    } else {
        setVisibleAndEnabled("btn_close", false);
    }
    setText("txt_title", title, Fit::Shrink);
    setVisibleAndEnabled("btn_info", false);
}

void ModalPopupScene::onEnterTransition()
{
    const bool isFirstPage = sceneStack().getPopupCount() == 1;
    // A transition that is already pending is kept and no slide is started over it. Otherwise a
    // lone page rises with its header, and a further one slides only its container, with its own
    // dim hidden.
    if (!enterTransitionPending && isFirstPage) {
        transitionSlideHeaderContainerBotToCenter(transitionFinished());
    } else {
        setChildVisible("dim", false);
        if (!enterTransitionPending)
            transitionSlideContainerRightToCenter(transitionFinished());
    }
    enterTransitionPending = true;
    PopupScene::onEnterTransition();
    pauseActionsWaitForNextFrame();
}

void ModalPopupScene::actionSequenceFinished(Node* node, Transition transition)
{
    PopupScene::actionSequenceFinished(node, transition);
}

void ModalPopupScene::onBackBtnPressed(Node* sender)
{
    // Disabling the button keeps a second tap from popping another page during the slide. A null
    // sender just fails the cast.
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    // Both transitions have to be set before the pop: this page leaves to the right while the one
    // beneath comes in from the left.
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerRight);
    sceneStack().setPreviousPopupEnterTransitionFunc(&PushedSceneBase::transitionSlideContainerLeftToCenter);
    sceneStack().popPopup();
}

void ModalPopupScene::onCloseBtnPressed(Node*)
{
    // Touches are cut off first, so nothing on the page can be tapped while it slides down.
    setTouchEnabled(false);
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideHeaderContainerToBottom);
    sceneStack().popAllPopup(true);
}

std::string ModalPopupScene::getAnimationMainContainer() const
{
    return getModalWithFooter() ? "container" : "container2";
}

Node* ModalPopupScene::getMainContainer() const
{
    return find(getAnimationMainContainer());
}

void ModalPopupScene::useFooterPage(bool withFooter)
{
    // Just one of the two containers shows at a time. The flag read by getMainContainer() is not
    // changed here, so it does not follow this switch.
    setChildVisible("container", withFooter);
    setChildVisible("footer", withFooter && !footerDropped);
    setChildVisible("container2", !withFooter);
}

} // namespace velloquin
