/*
 * Fills the flyout with up to two sections, hair accessories and then hair colours, from the ids
 * in its scene data. Every tile passes through addTile, which wires its tap and marks it if the
 * avatar's current hair or accessory has its id. Accessory taps go straight to the delegate in the
 * data, while hair taps pass through activateHairTap so that the guided flow hears of them first.
 * The data also supplies the delegate that is told of the closing.
 */
#include "Layouts/PopupScenes/Dressing/HairOverlay.h"

#include "Layouts/Dressing/StyleListHeader.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shop/HairIconLayout.h"
#include "Network/Actions/BuyGarment.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

REGISTER_SCENE(HairOverlay);

HairOverlay::HairOverlay() : FlyoutOverlay("HairOverlay", false) {}

void HairOverlay::parseLayout()
{
    FlyoutOverlay::parseLayout();
    setLocalizedText("header.txt_title", "dressup_hairstyles", Fit::Shrink, TextFlags::UpperCase);
}

void HairOverlay::didOpen()
{
    if (!data())
        return;
    getScrollView()->clearData();

    // A section without ids is left out together with its header, so no title stands over nothing.
    if (!data()->accessoryIds.empty()) {
        addSectionHeader("hair_accessories_header");
        addGarmentIcons(data()->accessoryIds, data()->accessoryTapDelegate);
    }
    if (!data()->hairIds.empty()) {
        addSectionHeader("hair_colors_header");
        const TapHandler onTap{this, &HairOverlay::activateHairTap};
        // Both kinds of icon get the same handler and the same treatment in addTile; the flag
        // changes only which tile class is created.
        useNewHairIcons ? addHairIcons(data()->hairIds, onTap) : addGarmentIcons(data()->hairIds, onTap);
    }
}

void HairOverlay::addSectionHeader(const std::string& titleKey)
{
    getScrollView()->addRow(createLayout<StyleListHeader>(localized(titleKey)));
}

// Reads the price, info and fake data switches from the scene data, so it must not be called
// without data; didOpen has checked that before it gets here.
void HairOverlay::addGarmentIcons(const GarmentIds& ids, const TapHandler& onTap)
{
    const GarmentTileOptions options{.buildIconFromAssets = true,
                                     .useAltLayout = true,
                                     .isPriceEnabled = data()->isPriceEnabled,
                                     .isInfoEnabled = data()->isInfoEnabled,
                                     .useFakeData = data()->useFakeData};
    for (const GarmentId id : ids)
        addTile(createLayout<GarmentIconLayout>(id, options), onTap);
}

void HairOverlay::addHairIcons(const GarmentIds& ids, const TapHandler& onTap)
{
    for (const GarmentId id : ids)
        addTile(createLayout<HairIconLayout>(id), onTap);
}

void HairOverlay::addTile(GarmentIconLayout* tile, const TapHandler& onTap)
{
    tile->setIsParentOverlay(true);
    tile->isDressingRoomTile = true;
    tile->setModalButtonEnabled(false);
    getScrollView()->addData(tile);
    tile->onTap("btn", onTap);
    tile->setChildEnabled("btn", true);

    // One test serves both sections: a tile is marked if it is either the current hair or the
    // current accessory, so one of each can be selected at once. The delegate gets the tile before
    // it is toggled.
    if (tile->garmentId == data()->currentHairId || tile->garmentId == data()->currentHairAccessoryId) {
        if (data()->addToActiveLayoutsDelegate)
            data()->addToActiveLayoutsDelegate(tile);
        tile->toggleSelected(true);
    }
}

void HairOverlay::activateHairTap(engine::Node* button)
{
    // Without a tile above the button there is no id to report, so the event is skipped, but the
    // tap still reaches the delegate below.
    if (const auto* tile = button->findAncestor<GarmentIconLayout>()) {
        std::int64_t garmentId = tile->garmentId;
        GuidedFlowManager::fireEvent("HAIR_SELECTED", garmentId);
    }
    if (data()->hairTapDelegate)
        data()->hairTapDelegate(button);
}

void HairOverlay::closeHairOverlay()
{
    // Closing is refused while a purchase is under way. The second test keeps the close delegate
    // from being replaced once the overlay has begun to close.
    if (BuyGarment::bBuying || isClosing())
        return;
    // The delegate is taken over just before slideOut, which calls it. Without data, the one
    // already set on the overlay stays.
    if (data())
        closeDelegate = data()->closeDelegate;
    slideOut();
}

void HairOverlay::updateGarmentSelectedStates()
{
    BaseDressScene* scene = BaseDressScene::current();
    if (!scene || !getScrollView())
        return;
    // Only the tiles now visible are refreshed, and the scene works out each one's state from its
    // garment id.
    for (GarmentIconLayout* tile : BaseDressScene::visibleTilesOf(getScrollView()))
        scene->initializeGarmentIconLayouts(tile, tile->garmentId);
}

} // namespace velloquin
