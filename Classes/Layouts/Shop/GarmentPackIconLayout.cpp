/*
 * Shows one garment of a pack and lets a tap pick or release it. Entering the scene settles
 * ownership first, then fills the tile, and connects the tap only if the player doesn't own the
 * garment. The tile holds its own picked state, while the number of picks is read and stored
 * through the callbacks given to it. Owned and picked garments share the same grey look.
 */
#include "Layouts/Shop/GarmentPackIconLayout.h"

#include "Data/Catalogue/Catalogues.h"
#include "Layouts/Shop/Pricing.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

GarmentPackIconLayout::GarmentPackIconLayout(std::int32_t id)
    : GarmentIconLayout(id, {.buildIconFromAssets = true, .garmentPack = true})
{}

void GarmentPackIconLayout::onEnter()
{
    // Parses only while the tile is empty, so entering again doesn't build its children twice. The
    // qualified call is needed because this class overrides parseLayout with the plain version.
    if (getChildrenCount() == 0)
        GarmentIconLayout::parseLayout();
    PlacableLayout::onEnter(); // NOLINT(bugprone-parent-virtual-call): the pack fills its own tile

    setPackItemOwned(playerOwnsGarment(garmentId));
    for (const char* unused : {"download", "selected", "alert.alert_bonus", "alert.alert_borrow", "spinner"})
        showIfPlaced(unused, false);
    setChildVisible("owned", packItemOwned);
    showGarment();
    attachIcon();

    // Must follow attachIcon, since setGarmentIconSelected does nothing without an icon.
    if (packItemOwned)
        setGarmentIconSelected();
    else
        onTap("btn", &GarmentPackIconLayout::activateToggleGarmentPackSelectedState);
}

void GarmentPackIconLayout::showGarment()
{
    initialAlertSetup(garmentValue(garmentId, &GarmentDataManager::getSuperType));
    if (hasPlacedElement("btn_info"))
        setText("btn_info", "");
    showBrand(garmentValue(garmentId, &GarmentDataManager::getBrandId));
    startPrice();
    if (const auto garments = readGarments(garmentId)) {
        setText("txt_item", std::string(garments->getName(garmentId)));
        setText("txt_season",
                std::string(garments->getCollection(garmentId)) + " " + std::to_string(garments->getYear(garmentId)),
                Fit::Shrink);
    }
}

void GarmentPackIconLayout::activateToggleGarmentPackSelectedState(engine::Node*)
{
    if (packItemOwned)
        return;
    // A limit applies only if both readers are set. Otherwise the count is taken as 0.
    const bool isLimited = getParentsGarmentCount && getParentsTotalGarmentCount;
    const int count = isLimited ? getParentsGarmentCount() : 0;
    const bool picked = !garmentPackSelectedState;
    // Only picking is limited: with 3 of 3 picked, a further pick is refused, but a release goes
    // through and stores 2.
    if (picked && isLimited && count >= getParentsTotalGarmentCount())
        return;

    setGarmentPackSelectedState(picked);
    // Without the writer or the total, the picked state has already changed but the count and the
    // tile's look stay as they were.
    if (!setParentsGarmentCount || !getParentsTotalGarmentCount)
        return;
    setParentsGarmentCount(picked ? count + 1 : count - 1);
    setChildVisible("selected", picked);
    if (picked && garmentIcon)
        setGarmentIconSelected();
    else
        showReleased();
}

void GarmentPackIconLayout::setGarmentIconSelected()
{
    if (!garmentIcon)
        return;
    restoreIconProgram();
    greyIcon();
    if (PlacableButton* button = findButton("btn"))
        button->applyGreyShader(false);
}

void GarmentPackIconLayout::showReleased()
{
    restoreIconProgram();
    greyOnLoad = selectionGreyed = false;
    if (PlacableButton* button = findButton("btn"))
        button->removeGreyShader();
}

} // namespace velloquin
