#pragma once

#include "Controllers/Clans/FrenzyTabController.h"
#include "Layouts/PopupScenes/Clans/ClanPopup.h"
#include "Tests/Journeys/Clans/RallyFixture.h"

namespace test {

/// A stage for the rally tab of the clan popup alone: a full page with the footer, a list with a tab bar in its first
/// row, and the rally tab's controller, with the roles that the test gives it. Its pictures are stage pictures.
class RallyPopupHost : public velloquin::ClanPopup {
public:
    RallyPopupHost() { setModalWithFooter(true); }

    void onEnter() override
    {
        parseIfEmpty();
        ModalPopupScene::onEnter();
        showSecondaryContainer();
        engine::Node* container = getMainContainer();
        list = velloquin::PlacableScrollView::create("content", container->getContentSize());
        list->setScrollDirection(velloquin::PlacableScrollView::ScrollDirection::Vertical);
        container->addChild(list);
        auto* tabs = velloquin::createLayout<velloquin::TabbedLayout>(3);
        tabs->setButtonLabel(0, "ABOUT");
        tabs->setButtonLabel(1, "RUNWAY RALLY");
        tabs->setButtonLabel(2, "CHAT");
        tabs->setButtonToggled(1, true);
        list->addSectionHeader(tabs);
        showRallyTab();
    }
    void onExit() override
    {
        controller = nullptr;
        ModalPopupScene::onExit();
    }
    void actionSequenceFinished(engine::Node* node, velloquin::Transition transition) override
    {
        ModalPopupScene::actionSequenceFinished(node, transition);
    }
    void onApplicationWillEnterForeground() override
    {
        if (controller)
            controller->onApplicationWillEnterForeground();
    }
    velloquin::PlacableScrollView* getScrollView() override { return list.get(); }

    void showRallyTab()
    {
        controller = nullptr;
        controller = engine::make<velloquin::FrenzyTabController>(list.get());
        controller->setClanPopup(this);
        controller->loadFrenzyTabData();
    }

    engine::Ref<velloquin::PlacableScrollView> list;
    engine::Ref<velloquin::FrenzyTabController> controller;
};

class RallyPopupFixture : public RallyFixture {
protected:
    void openRallyPopup()
    {
        (*velloquin::getClassMap())["RallyPopupHost"] = &velloquin::createT<RallyPopupHost>;
        velloquin::sceneStack().pushPopup("RallyPopupHost", "modal");
        game.waitForPopup("RallyPopupHost");
        game.settle();
    }

    static RallyPopupHost& popupHost() { return *velloquin::sceneStack().currentPopupAs<RallyPopupHost>(); }
};

} // namespace test
