/*
 * Fills a tile in steps that a subclass runs from its own onEnter. The shared entry comes first,
 * since it settles the lock on which the later replacement of the tap handler depends.
 */
#include "Layouts/Shop/BeautyIconLayout.h"

#include "Platform/LocalizationManager.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

void BeautyIconLayout::enterWithoutOptions()
{
    // Calls the garment tile's parse by name, past this class's own override, and only while there
    // are no children, so entering again does not build the layout twice.
    if (getChildrenCount() == 0)
        GarmentIconLayout::parseLayout();
    PlacableLayout::onEnter(); // NOLINT(bugprone-parent-virtual-call): without the garment tile's price and tags

    showDownloadIcon(false);
    for (const char* unused :
         {"guides", "designer", "btn_info", "alert_unworn", "alert_prize", "alert_borrow", "alert_runway"})
        hideIfPlaced(unused);
    if (engine::Node* options = findOptional("options"))
        options->removeAllChildren();

    isLocked = checkForLocked();
    attachIcon();
    hideLoadingSpinner();
    setChildSwallowsTouches("btn", true);
}

void BeautyIconLayout::explainLockOnTap()
{
    if (!isLocked)
        return;
    removeTapHandlers("btn");
    onTap("btn", &GarmentIconLayout::activateModalButtonLocked);
}

void BeautyIconLayout::hideIfPlaced(std::string_view path)
{
    // A path that leads to something other than a button is only hidden.
    if (auto* button = findOptional<PlacableButton>(path))
        button->setEnabled(false);
    showIfPlaced(path, false);
}

std::string BeautyIconLayout::levelText(int closetLevel)
{
    return localized("garment_level_txt", closetLevel);
}

} // namespace velloquin
