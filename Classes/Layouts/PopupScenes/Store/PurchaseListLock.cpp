/*
 * Switches the list's children and the close button together; without a list, the close button
 * still follows the flag.
 */
#include "Layouts/PopupScenes/Store/PurchaseListLock.h"

#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

void PurchaseListLock::setPurchaseControlsLocked(bool locked)
{
    if (PlacableScrollView* list = getIAPScrollView()) {
        if (locked)
            list->disableTouchofChildren(true);
        else
            list->enableTouchofChildren(true);
    }
    closeBtnEnabled(!locked);
}

} // namespace velloquin
