/*
 * Lists the worn garments as tiles and leaves the outfit itself to the dressing scene. didOpen
 * builds the tiles; after that the scene decides what is worn, and the tiles are refreshed from
 * it. A purchase made here first corrects the tiles and then the scene's borrow state. Closing is
 * by button or by a touch to the left of the flyout, and is put off while a purchase runs.
 */
#include "Layouts/PopupScenes/Dressing/WearingOverlay.h"

#include "Engine/Input/Touch.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Network/Actions/BuyGarment.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

// The set drops duplicates and sorts by id, so 7, 3, 7 becomes 3, 7. It is a copy taken at
// opening: a garment taken off later keeps its tile and can be put on again. The garment on loan
// is noted at the same moment.
WearingOverlay::WearingOverlay(BaseDressScene& scene, const GarmentIds& garmentIds)
    : FlyoutOverlay("WearingOverlay", true), scene_(scene), GarmetnIDList(garmentIds.begin(), garmentIds.end()),
      borrowedGarmentId_(scene.outfit.loan.garmentId)
{}

void WearingOverlay::parseLayout()
{
    FlyoutOverlay::parseLayout();
    setLocalizedText("header.txt_title", "wearing", Fit::None, TextFlags::UpperCase);
    setLocalizedText("btn_set_1.btn", "remove_all", Fit::None, TextFlags::UpperCase);
    onSwallowedTap("btn_set_1.btn", &WearingOverlay::removeAll);
}

void WearingOverlay::didOpen()
{
    if (PlacableScrollView* list = getScrollView()) {
        // Set before the first tile is added, because it decides how many share a row.
        list->nodesPerCell = ListState::kTilesPerRow;
        for (const GarmentId id : GarmetnIDList)
            addTile(id);
        list->dataLoaded();
    }
    unlockDelegate();
}

// Expects the scroll view to exist; didOpen calls this only after checking for it.
void WearingOverlay::addTile(GarmentId garmentId)
{
    const BaseDressSceneData& options = scene_.options();
    auto* tile =
        createLayout<GarmentIconLayout>(garmentId, GarmentTileOptions{.buildIconFromAssets = true,
                                                                      .isPriceEnabled = options.isGarmentPriceEnabled,
                                                                      .isInfoEnabled = options.isGarmentInfoEnabled,
                                                                      .useFakeData = options.useFakeGarments});
    tile->setIsParentOverlay(true);
    scene_.setLayoutProperties(tile);
    scene_.bindBorrowHandlers(*tile);
    tile->setBoughtGarmentCB([this](GarmentId id) { resetBorrowedOnWearingOverlay(id); });
    getScrollView()->addData(tile);

    if (garmentId == borrowedGarmentId_)
        tile->setIsBorrowable(true);
    scene_.initializeGarmentIconLayouts(tile, garmentId);
}

void WearingOverlay::updateGarmentSelectedStates()
{
    // Rows out of view too: "remove all" goes by what is selected.
    for (GarmentIconLayout* tile : BaseDressScene::allTilesOf(getScrollView()))
        scene_.initializeGarmentIconLayouts(tile, tile->garmentId);
}

void WearingOverlay::resetBorrowedOnWearingOverlay(GarmentId garmentId)
{
    // Only addTile reads this, to mark the borrowed garment. The loop below clears the mark on
    // tiles that already exist.
    borrowedGarmentId_ = kNoGarment;
    for (GarmentIconLayout* tile : BaseDressScene::allTilesOf(getScrollView())) {
        if (tile->garmentId == garmentId)
            tile->setIsBorrowable(false);
    }
    updateGarmentSelectedStates();
    scene_.checkToResetBorrowAndUnownedAfterBuy(garmentId);
    scene_.updateUnwornAndSeasonBar();
}

void WearingOverlay::removeAll(engine::Node*)
{
    for (GarmentIconLayout* tile : BaseDressScene::allTilesOf(getScrollView())) {
        // Asked afresh for each tile, after the earlier taps have taken effect. Tiles of garments
        // no longer worn are skipped, since a tap is meant here only to take something off.
        if (scene_.isWearing(tile->garmentId))
            scene_.activateBtnTapIcon(tile);
    }
}

void WearingOverlay::closeWearingOverlay()
{
    if (BuyGarment::bBuying)
        unlockDelegate();
    else
        slideOut();
}

bool WearingOverlay::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // Only the left side counts: if the flyout begins at x = 600, a touch at 599 is outside and
    // one at 600 is not. While it is closing, no touch is.
    touchBeganOutside_ = !isClosing() && touch->getLocation().x < getWorldBoundingBox().minX();
    return touchBeganOutside_ || FlyoutOverlay::onTouchBegan(touch, event);
}

void WearingOverlay::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    FlyoutOverlay::onTouchEnded(touch, event);
    // What counts is where the touch began, so a drag from outside that ends on the flyout closes
    // it as well.
    if (touchBeganOutside_)
        closeWearingOverlay();
}

} // namespace velloquin
