// Buying the unowned garment from its alert row, and wearing what has just been bought.

#include "Avatar/AvatarHost.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Garments/GarmentPackDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Filters/FilterLayout.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Dressing/WearingOverlay.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Framework/GenericPreamblePopup.h"
#include "Layouts/PopupScenes/Shop/ModalItemPopupScene.h"
#include "Layouts/PopupScenes/Store/CurrencyPurchase.h"
#include "Layouts/PopupScenes/Store/GarmentPackPopupSceneData.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shop/BuyItemClass.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/Pricing.h"
#include "Network/Actions/BuyGarment.h"

namespace velloquin {
namespace {

/// kSlotUnknown for a garment that is not loaded.
int slotOf(GarmentId garmentId)
{
    // The null check matters because ids can refer to garments that are not loaded; callers must
    // not treat two unknown slots as equal.
    const Garment* garment = GarmentManager::singleton()->getGarmentForID(garmentId);
    return garment ? garment->slot : kSlotUnknown;
}

} // namespace

bool BaseDressScene::isBought(GarmentId garmentId) const
{
    return playerOwnsGarment(garmentId);
}

// First step of buying from the alert row: it swaps the alert for the price and waits for
// buyYesHandler or cancelBuyGarment. Presses are ignored while one is pending, while a popup,
// overlay or open filter panel covers the row, or if there is no unowned garment.
void BaseDressScene::activateBuyGarment(engine::Node*)
{
    const FilterLayout* panel = getFiltersIfCreated();
    const bool isCovered =
        sceneStack().getOverlayCount() > 0 || sceneStack().currentPopup || (panel && panel->isOpen());
    const GarmentId garmentId = outfit.unownedGarmentId;
    if (purchase.btnBuyGarmentPressed || isCovered || garmentId < 0)
        return;
    if (isPrizeOnly(garmentId))
        return BuyItemClass::showPrizeOnlyDialog();

    purchase.btnBuyGarmentPressed = true;
    showGarmentAlertState(false);
    // Without a clan boost the discount is 0, so the list price is shown.
    setGarmentAlertText(listPrice(garmentId).discounted(clanBoostDiscount().value_or(0)).text(), false);
    setEnabledAllShopButtons(false);
}

// Buys through a garment tile made for the purpose, since the alert row has none of its own. The
// tile is kept in purchase so that it and its callback last until the purchase ends.
void BaseDressScene::buyYesHandler(engine::Node*)
{
    // A second tile would replace the one whose purchase is under way.
    if (outfit.unownedGarmentId < 0 || BuyGarment::bBuying)
        return;
    purchase.standInTile = createModule(outfit.unownedGarmentId, false);
    // The outfit is settled first, and only then is the press cleared and the shop unlocked.
    purchase.standInTile->setBoughtGarmentCB([this](GarmentId garmentId) {
        checkToResetBorrowAndUnownedAfterBuy(garmentId);
        resetBuyPress();
        setEnabledAllShopButtons(true);
    });
    purchase.standInTile->buyYesHandler(purchase.standInTile->find("img"));
}

// Undoes activateBuyGarment: the alert returns, the press is cleared and the shop buttons work
// again.
void BaseDressScene::cancelBuyGarment(engine::Node*)
{
    showGarmentAlertState(true);
    resetBuyPress();
    setEnabledAllShopButtons(true);
}

// Covers only the tiles currently visible in the wearing overlay, and does nothing when that
// overlay is closed.
void BaseDressScene::setEnableAllWearingButtons(bool enabled)
{
    if (!overlays.wearing)
        return;
    for (GarmentIconLayout* tile : visibleTilesOf(overlays.wearing->getScrollView()))
        tile->setEnabledBuyResetButton(enabled);
}

// A purchase that the background interrupted

void BaseDressScene::resumeGarmentPurchase()
{
    // A purchase counts as interrupted if it is still running or an earlier confirmation has not
    // finished, so coming back twice asks again.
    if (!BuyGarment::bBuying && !purchase.beingConfirmed)
        return;
    if (sceneStack().currentPopupAs<ConfirmationPopup>())
        sceneStack().popPopup();
    // The garment's own popup looks after the purchase that it started.
    if (!sceneStack().currentPopupAs<ModalItemPopupScene>()) {
        sceneStack().popAllPopup();
        purchase.beingConfirmed = true;
    }
    // With the garment's own popup on top, this is reached with the flag unset unless a
    // confirmation was already pending, and then nothing is fetched.
    if (purchase.beingConfirmed)
        refreshCloset(&BaseDressScene::purchaseConfirm);
}

void BaseDressScene::refreshCloset(void (BaseDressScene::*then)())
{
    // The reply may arrive after the scene is gone. The weak pointer is tested first because
    // isRunning would already touch the scene.
    hud().getLatestUserGarments([this, then, alive = std::weak_ptr(purchase.sceneAlive)] {
        if (!alive.expired() && isRunning())
            (this->*then)();
    });
}

void BaseDressScene::purchaseConfirm()
{
    // Ownership in the refreshed closet decides the outcome. If the garment is not there, the
    // outfit stays as it was, but both flags are still cleared so buying is possible again.
    if (const GarmentId garmentId = BuyItemClass::tryingToBuyGarmentID; isBought(garmentId)) {
        checkToResetBorrowAndUnownedAfterBuy(garmentId);
        updateGarmentSelectedStates();
    }
    purchase.beingConfirmed = false;
    BuyGarment::bBuying = false;
}

// Wearing what was bought

void BaseDressScene::applyRecentPurchasedGarments(GarmentId garmentId)
{
    const GarmentIconLayout* tile = getVisibleGarmentIconLayout(garmentId);
    if (!tile)
        return applyRecentPurchasedGarments();
    // Wearing is skipped for a garment that breaks a restriction, is not loaded or is already
    // worn; in the last case activating it could take it off again.
    if (!tile->breaksRestriction && GarmentManager::singleton()->getGarmentForID(garmentId) && !isWearing(garmentId))
        activateGarmentForAvatar(garmentId, nullptr);
    AvatarHost::current().clearRecentPurchases();
}

void BaseDressScene::applyRecentPurchasedGarments()
{
    // Filtering comes before the list is read, so purchases the event does not allow never reach
    // the outfit.
    removeFilterBreakingRecentlyPurchased();
    if (avatarLayout)
        avatarLayout->applyRecentPurchasedGarments(false);
    const auto bought = AvatarHost::current().getRecentPurchases();
    if (bought.empty())
        return;

    // Taken before the loop, since ending the loan inside it would lose the garment id.
    const int loanSlot = outfit.loan.isWorn() ? slotOf(outfit.loan.garmentId) : kSlotUnknown;
    for (const GarmentId garmentId : bought) {
        if (!readGarments(garmentId))
            continue;
        outfit.garmentIdsToAdd.push_back(garmentId);
        // A bought garment in the loan's slot ends the loan: with the loan in slot 3, a purchase
        // in slot 3 replaces it and one in slot 5 does not. The kSlotUnknown test keeps two
        // unloaded garments from matching.
        if (loanSlot != kSlotUnknown && slotOf(garmentId) == loanSlot)
            outfit.loan.end();
    }
    trackActiveGarmentIds();
    shouldShowTuckBtn();
    // Cleared only after everything has been applied, so the next call does not add the same
    // garments again.
    AvatarHost::current().clearRecentPurchases();
}

// The store

void BaseDressScene::launchGarmentPackPopup(engine::Node*)
{
    if (sceneStack().currentPopupAs<GenericPreamblePopup>())
        sceneStack().popPopup(true);

    const auto pack = copyModel<GarmentPackDataObject>(sceneEvent.garmentPackId);
    auto data = engine::make<GarmentPackPopupSceneData>();
    data->garmentPackId = sceneEvent.garmentPackId;
    // The pack's model may not be cached, in which case a placeholder name is used and the popup
    // still opens with the id.
    data->setText(pack ? pack->name : "none");
    data->setupButtonByIndex(1, "Garment Pack", {}, {.showWithoutHandler = true});
    sceneStack().pushPopup("GarmentPackPopup", "generic", data, kReplacePrevious);
}

void BaseDressScene::buyInAppPurchaseCallback(engine::Node*)
{
    sceneStack().popPopup();
    // Scheduled instead of called directly, so the closing popup's button handler returns before
    // the next popup is pushed.
    scheduleOnce("currencyPurchasePopup", [this](float) { currencyPurchasePopup(); });
}

void BaseDressScene::currencyPurchasePopup()
{
    pushCurrencyPurchase({.hidePrevious = true});
}

} // namespace velloquin
