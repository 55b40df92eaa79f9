/*
 * Builds a vertical list that fills the modal's container and hands it to an
 * EventResultsLooksController, which receives the kind of look and the event from the scene data.
 * The popup holds references to both and passes the return to the foreground on to the controller.
 */
#include "Layouts/PopupScenes/Events/Results/EventLooksPopup.h"

#include "Controllers/Events/EventResultsLooksController.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

REGISTER_SCENE(EventLooksPopup);

EventLooksPopup::EventLooksPopup() = default;

EventLooksPopup::~EventLooksPopup() = default;

bool EventLooksPopup::init()
{
    // onEnter uses the data without a test, so the popup refuses to start without it.
    return sceneDataAs<EventLooksPopupData>() && ModalPopupScene::init();
}

void EventLooksPopup::onEnter()
{
    parseIfEmpty();
    const auto* data = sceneDataAs<EventLooksPopupData>();
    title = readField(data->eventId, &EventDataObject::moduleHeaderTitle);
    ModalPopupScene::onEnter();
    // Entering again keeps the list and controller of the first time instead of adding a second
    // list on top.
    if (controller_)
        return;
    Node* container = getMainContainer();
    scrollView_ = PlacableScrollView::create("content", container->getContentSize());
    scrollView_->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    container->addChild(scrollView_);
    controller_ = engine::make<EventResultsLooksController>(scrollView_.get(), data->lookType, data->eventId, false);
}

void EventLooksPopup::onApplicationWillEnterForeground()
{
    // There is no controller before the first onEnter.
    if (controller_)
        controller_->onApplicationWillEnterForeground();
}

void EventLooksPopup::actionSequenceFinished(Node* node, Transition transition)
{
    ModalPopupScene::actionSequenceFinished(node, transition);
}

} // namespace velloquin
