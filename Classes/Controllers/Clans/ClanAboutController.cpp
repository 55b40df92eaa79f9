/*
 * Fills the scene's list with a clan card followed by member rows, and passes the list's cell
 * requests on to the members layout. The layouts are made in `initialize`, so a clan id has to be
 * set before that call to take effect. The list belongs to the scene and only borrows the
 * controller, which is why the destructor unhooks itself first.
 */
#include "Controllers/Clans/ClanAboutController.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Clans/ClanAboutLayout.h"
#include "Layouts/Clans/ClanMembersLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Clans/ClanScene.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

ClanAboutController::ClanAboutController(PushedSceneBase* parent)
{
    setParentScene(parent);
}

ClanAboutController::~ClanAboutController()
{
    // These delegates may be bound to this object; left in place, a list that lives on would call
    // a destroyed controller.
    if (PlacableScrollView* list = getScrollView()) {
        list->loadCellDelegate = {};
        list->unloadCellDelegate = {};
        list->loadMoreDelegate = {};
    }
    if (about_) {
        about_->killCallbacks();
        about_->removeFromParent();
    }
    if (members_) {
        members_->killCallbacks();
        members_->removeFromParent();
    }
}

void ClanAboutController::initialize()
{
    // Without a cached user model the id stays -1, and both layouts receive it so.
    if (clanId_ == -1) {
        if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID()))
            clanId_ = user->clanId;
    }
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;

    about_ = engine::make<ClanAboutLayout>(list, clanId_, false, nullptr);
    // The card learns its scene before it is built: it binds the head's picture to the picker only when it knows one.
    if (auto* scene = dynamic_cast<ClanScene*>(getParentScene()))
        about_->setAboutClanScene(scene);
    about_->initialize();

    list->loadCellDelegate = {this, &ClanAboutController::loadCell};

    members_ = engine::make<ClanMembersLayout>(list);
    // Counted after the card is built, so its rows are included: with 5 rows in the list, 4 is
    // passed.
    members_->setNumHeaderRows(list->getRowCount() - 1);
    members_->initialize(clanId_);

    GuidedFlowManager::fireEvent("CONTROLLER_LOADED", "ClanAboutController");
}

void ClanAboutController::loadCell(ScrollCell* cell)
{
    // The list's delegate is set before the members layout exists, so a cell may be asked for too
    // early.
    if (members_)
        members_->loadCell(cell);
}

void ClanAboutController::removeBoostAlert()
{
    if (about_)
        about_->removePricingAlertRow();
}

void ClanAboutController::onApplicationWillEnterForeground()
{
    sceneStack().popAllPopup(false, true);
}

void ClanAboutController::sceneRegainedFocus()
{
    if (about_)
        about_->popupRegainedFocus();
}

} // namespace velloquin
