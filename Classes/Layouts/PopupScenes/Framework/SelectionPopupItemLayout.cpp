/*
 * Shows one item of the list and turns a tap on it into the popup's choice. The row stores just
 * its index and the popup, and fetches the item from there each time.
 */
#include "Layouts/PopupScenes/Framework/SelectionPopupItemLayout.h"

#include "Layouts/PopupScenes/Framework/SelectionPopup.h"
#include "UI/Widgets/PlacableSprite.h"

namespace velloquin {

SelectionPopupItemLayout::SelectionPopupItemLayout(int index, SelectionPopup* popup)
    : PlacableLayout("select_item"), index_(index), popup_(popup)
{}

void SelectionPopupItemLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    setText("btn", popup_->getSelectionItem(index_).text, Fit::Shrink);
    if (PlacableSprite* button = onSwallowedTap("btn", &SelectionPopupItemLayout::activateBtnItem))
        button->setCustomTagi("item_idx", index_);
    setGlyph("txt_icn", "tick");
    showChosen(false);
    setContentSize({getContentSize().width, getContentSize().height + 1});
}

void SelectionPopupItemLayout::activateBtnItem(engine::Node* sender)
{
    // The item's handler runs before the choice is recorded, so selectedIndex still holds the
    // former one during it.
    popup_->getSelectionItem(index_).onTap(sender);
    select();
}

void SelectionPopupItemLayout::select()
{
    // Clearing comes first, since it covers this row too and would otherwise take away its new
    // tick.
    popup_->unToggleBtns();
    showChosen(true);
    popup_->selectedIndex = index_;
}

void SelectionPopupItemLayout::showChosen(bool chosen)
{
    setChildEnabled("btn", !chosen);
    setChildVisible("txt_icn", chosen);
}

} // namespace velloquin
