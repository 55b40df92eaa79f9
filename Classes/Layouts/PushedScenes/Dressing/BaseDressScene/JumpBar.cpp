// The bar that jumps between the sections of an event's list, and the alert rows that go with each section.
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Dressing/StyleListRefine.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

// Does nothing if a bar already exists, so repeated calls can't stack two of them in the list.
void BaseDressScene::createStyleListRefine()
{
    if (!isEventStyleScene() || list.styleRefineLayout || !getScrollView())
        return;
    StyleListRefine* bar = list.styleRefineLayout = createLayout<StyleListRefine>();
    for (const ListSection section : {kBorrowSection, kShopSection, kOwnedSection}) {
        if (PlacableButton* button = bar->getButton(section))
            button->setActivateHandler({this, &BaseDressScene::activateRefineBtn});
    }
    bar->setVisibleAndEnabled("btn_refine_1", isEventSocialEnabled() && options().isBorrowEnabled);
    getScrollView()->addSectionHeader(bar);
}

void BaseDressScene::removeStyleListRefine()
{
    // The field is emptied before the bar leaves its parent, so a second call does nothing and the
    // other methods find no bar to update.
    if (const auto bar = std::exchange(list.styleRefineLayout, nullptr))
        bar->removeFromParent();
}

void BaseDressScene::activateRefineBtn(engine::Node* button)
{
    const int section = list.styleRefineLayout ? list.styleRefineLayout->indexOfButton(button) : 0;
    if (section == 0)
        return;
    // The button's tag serves as the index of the cell to scroll to, while `section` only says
    // which button was pressed.
    getScrollView()->moveCellToVisibility(button->getTag(), true, true);
    refineLayoutSelectButton(section);
    if (section == kBorrowSection && readField(HudTopLayout::getCachedUserID(), &UserDataObject::requireFacebookReauth))
        showReauthPopup();
}

// Scrolling calls this too, through loadCell and unloadCell, so it changes the bar and the alerts
// but must not move the list itself.
void BaseDressScene::refineLayoutSelectButton(int section)
{
    if (!list.styleRefineLayout)
        return;
    list.styleRefineLayout->selectButton(section);

    if (closet.borrowedFriendIsSleeping) {
        // The borrow alert's layout is added before the alert is switched on; choosing another
        // section switches it off.
        if (section == kBorrowSection)
            safeAddBorrowGarmentAlertLayout();
        activateBorrowStyleAlert(section == kBorrowSection, true);
    }
    if (section == kShopSection)
        checkAndSetStyleAlert();
    else
        activateStyleAlert(false, true);
}

} // namespace velloquin
