/*
 * Asks the server for the player's tiers and turns the reply into modules in the hub's list,
 * through a chain of callbacks. runRequests sends the call, userEventStoriesCallback stores the
 * tier ids, rebuild clears the list, and the list's cleared hook leads to clearedScrollViewData,
 * which calls buildModules. From then on the cell hooks run loadCell and unloadCell, which rely on
 * cellContents_ and the cell's tag to make a module again. pendingTierIds_ carries ids from the
 * reply to the build, while cellContents_ stays until the next request.
 */
#include "Controllers/Events/JetSetController.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Events/RecurringEventTierDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Base/Scheduler.h"
#include "Layouts/Events/CampaignLayouts.h"
#include "Layouts/Framework/PushedSceneBase.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopup/EventDetailsPopup.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/Pixlog.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Layout/PlacableLayoutCache.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/UIHost.h"
#include "UI/Widgets/PlacableContainer.h"

namespace velloquin {

namespace {

// An entry with this id is passed over and the loop goes on to the next one, unlike a tier without
// a model, which ends the loop.
constexpr std::int64_t kDroppedTierId = -1;

} // namespace

JetSetController::JetSetController(PushedSceneBase* scene, SceneDataBase* data)
{
    setParentScene(scene);
    setSceneData(data);
}

JetSetController::~JetSetController()
{
    engine::scheduler().unscheduleAllForTarget(this);
    for (PlacableLayout* module : createdModules_)
        module->setShouldCacheLayout(false);
    createdModules_.clear();
    PlacableLayoutCache::cache.clearCache();
    // The base takes the hooks off the list before it empties it, so this clearing cannot call
    // clearedScrollViewData on a controller that is being destroyed.
    detachFromList();
}

void JetSetController::initialize()
{
    hud().updateHUDItems();
    Pixlog::logAction("Event", {{"action_item", "click_style_challenge"}, {"type", "jet_set"}});
    if (PlacableScrollView* list = getScrollView())
        list->showSpinningWheel();
    hud().setAlert(kMenuEvents, false);
    hud().updateSaleData();
    runRequests();
}

// Gives up the held modules but keeps cellContents_, so loadCell can still find the tier of a cell
// while the scene is preserved.
void JetSetController::prepareSceneForPreservation()
{
    createdModules_.clear();
    BaseController::prepareSceneForPreservation();
}

void JetSetController::runRequests()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    // Both conditions are needed to skip the request: a preserved scene whose list has no cells
    // still asks for its tiers.
    if (list->getCellCount() > 0 && getParentScene()->getisSceneCurrentlyPreserved())
        return;
    // An event's card on top goes with the list it was opened from; the fashion fix's story page is such a card too.
    if (dynamic_cast<EventDetailsPopup*>(sceneStack().currentPopup.get()))
        sceneStack().popPopup();
    list->disableTouchofChildren(false);
    // Cancels the call of an earlier run, so that a quick second refresh does not end in two
    // replies.
    killCallbacks();
    // Until the next build fills this map again, loadCell and unloadCell find no entry and leave
    // the cells as they are.
    cellContents_.clear();
    WorkQueue::getInstance()->removeWorkers(this);
    // As the events' page: tiers that a server notice on another call drops end as a failed reply, which gives the tab
    // its touches back, where nothing else would.
    tiersAwaited_ = true;
    // The flag is raised before the call goes out and lowered by the callback, so a notice that
    // comes after the reply finds it false and does not end the request a second time.
    droppedTiers_.listen(this, [this](const std::string& action) {
        if (action == "GetUserTieredEvents" && tiersAwaited_)
            userEventStoriesCallback({}, false, false);
    });
    callServer(this, "GetUserTieredEvents", {}, &JetSetController::userEventStoriesCallback);
    PlacableContainer::disableTouchofChildren(getParentScene(), false);
}

// Needs a list, which the caller has checked. It runs on each successful reply, and the
// assignments simply replace the hooks set before.
void JetSetController::installListHooks()
{
    PlacableScrollView* list = getScrollView();
    list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    list->refreshDataCallback = {this, &JetSetController::runRequests};
    list->loadCellDelegate = {this, &JetSetController::loadCell};
    list->unloadCellDelegate = {this, &JetSetController::unloadCell};
}

// Ends the request on success, on failure and on a dropped call; in the last case the listener
// passes an empty value with success false, so the data is read under the success check alone.
void JetSetController::userEventStoriesCallback(const GameJSONValue& data, bool success, bool)
{
    tiersAwaited_ = false;
    if (getParentScene()->getisSceneCurrentlyPreserved())
        return;
    PlacableScrollView* list = getScrollView();
    if (success && list) {
        installListHooks();
        headerTitle_ = data["header_title"].GetString();
        headerDescription_ = data["header_description"].GetString();
        if (data.HasMember("tier_ids")) {
            // Ids left over from a build that stopped early go here, so they cannot mix with the
            // new ones.
            pendingTierIds_.clear();
            for (const GameJSONValue& element : data["tier_ids"].elements()) {
                // An id of 0 is left out: a reply of 7, 0, 9 leaves 7 and 9 pending.
                if (const std::int64_t id = element.GetInt64(); id != 0)
                    pendingTierIds_.push_back(id);
            }
            rebuild();
        }
    }
    // A failed reply, or one without tiers, rebuilds nothing: the list and the scene take touches again here.
    if (list) {
        list->hideSpinningWheel();
        list->enableTouchofChildren(false);
    }
    PlacableContainer::enableTouchofChildren(getParentScene(), false);
    GuidedFlowManager::fireEvent("CONTROLLER_LOADED", std::string("JetSetController"));
}

void JetSetController::rebuild()
{
    PlacableScrollView* list = getScrollView();
    // The hook has to be in place before clearData below, because the new modules are built from
    // it and not from here.
    list->dataClearedDelegate = {this, &JetSetController::clearedScrollViewData};
    WorkQueue::getInstance()->removeWorkers(this);
    for (PlacableLayout* module : createdModules_)
        module->setShouldCacheLayout(false);
    createdModules_.clear();
    list->clearData(0, true);
}

void JetSetController::clearedScrollViewData()
{
    inForeground_ = false;
    createdModules_.clear();
    PlacableLayoutCache::cache.clearCache();
    buildModules();
    if (PlacableScrollView* list = getScrollView())
        list->enableTouchofChildren(false);
    PlacableContainer::enableTouchofChildren(getParentScene(), false);
}

// Consumes pendingTierIds_ from the back, so the cells stand in the reverse order of the reply:
// ids 11, 12, 13 give cells for 13, 12 and 11.
void JetSetController::buildModules()
{
    PlacableScrollView* list = getScrollView();
    const float careerStars = readField(UIHost::current().cachedUserId(), &UserDataObject::careerStars, 0.0f);
    while (!pendingTierIds_.empty()) {
        const std::int64_t tierId = pendingTierIds_.back();
        if (tierId == kDroppedTierId) {
            pendingTierIds_.pop_back();
            continue;
        }
        // Stays empty when the tier has no model, which tells that case apart from a tier whose
        // threshold is 0.
        std::optional<float> unlockValue;
        if (const auto tier = readModel<RecurringEventTierDataObject>(tierId))
            unlockValue = tier->unlockValue;
        pendingTierIds_.pop_back();
        if (!unlockValue)
            break; // A tier without its model ends the list.

        PlacableLayout* module = nullptr;
        int tag = 0;
        // Reaching the threshold exactly opens the tier: at a threshold of 500, a player with 500
        // stars gets the available module and one with 499 the locked one.
        if (careerStars < *unlockValue) {
            module = createLayout<UnAvailableCampaignLayout>(tierId);
            tag = kLockedTierTag;
        } else {
            module = createLayout<AvailableCampaignLayout>(tierId);
            tag = kAvailableTierTag;
        }
        createdModules_.push_back(module);
        if (ScrollCell* cell = list->addData(module, true, {}))
            cell->setTag(tag);
        // The cell just added is the last, so its index is the count less one: the first tier is
        // filed under 0 in an empty list.
        cellContents_[list->getCellCount() - 1].push_back(tierId);
    }
}

void JetSetController::loadCell(ScrollCell* cell)
{
    if (!cell || cell->getCellData())
        return;
    const auto found = cellContents_.find(cell->index);
    if (found == cellContents_.end())
        return;
    for (const std::int64_t tierId : found->second) {
        if (tierId == kDroppedTierId)
            continue;
        if (!readModel<RecurringEventTierDataObject>(tierId))
            break;
        PlacableLayout* module = nullptr;
        // The tag from the build decides the kind, not the current stars, so a tier that was
        // locked then comes back locked until the list is rebuilt. With another tag the module
        // stays null and the cell stays empty.
        if (cell->getTag() == kAvailableTierTag)
            module = createLayout<AvailableCampaignLayout>(tierId);
        else if (cell->getTag() == kLockedTierTag)
            module = createLayout<UnAvailableCampaignLayout>(tierId);
        if (module)
            cell->loadCellData(module);
    }
}

// Empties just the cells that have an entry in cellContents_, since loadCell could not fill the
// others again.
void JetSetController::unloadCell(ScrollCell* cell)
{
    if (!cell || cell->getChildrenCount() == 0)
        return;
    const auto found = cellContents_.find(cell->index);
    if (found == cellContents_.end() || found->second.empty())
        return;
    cell->removeAllChildren(true);
}

} // namespace velloquin
