/*
 * Finds the scene's list on first use and holds it, and cuts a controller's ties: the destructor
 * runs killCallbacks, but detachFromList is left to derived classes.
 */
#include "Controllers/Framework/BaseController.h"

#include "Engine/Base/Scheduler.h"
#include "Layouts/Framework/PushedSceneBase.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

BaseController::BaseController(PlacableScrollView* list) : scrollView_(list) {}

BaseController::~BaseController()
{
    killCallbacks();
}

PlacableScrollView* BaseController::getScrollView()
{
    // A null result is not final, as the next call asks the scene again.
    if (!scrollView_ && parentScene_)
        scrollView_ = parentScene_->getScrollView();
    return scrollView_.get();
}

void BaseController::killCallbacks()
{
    cancelServerCalls(this);
    WorkQueue::getInstance()->removeWorkers(this);
    engine::scheduler().unscheduleAllForTarget(this);
}

void BaseController::detachFromList()
{
    if (!parentScene_)
        return;
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    // The hooks go first, so that clearData below cannot call back into the departing controller.
    list->loadCellDelegate = {};
    list->unloadCellDelegate = {};
    list->refreshDataCallback = {};
    list->dataClearedDelegate = {};
    list->loadMoreDelegate = {};
    list->clearData(0, true);
}

} // namespace velloquin
