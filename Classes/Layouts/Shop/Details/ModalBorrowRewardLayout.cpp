/*
 * Words the tickets earned for a message row, putting the ticket's font symbol and then the number
 * into one localized text, shrunk to fit.
 */
#include "Layouts/Shop/Details/ModalBorrowRewardLayout.h"

#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Platform/LocalizationManager.h"

namespace velloquin {

void ModalBorrowRewardLayout::setText(int tickets)
{
    PlacableLayout::setText("txt_borrow_message",
                            localized("you_earned_tickets", HudTopLayout::getFontSymbol("ticket"), tickets),
                            Fit::Shrink);
}

void ModalBorrowRewardLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
}

} // namespace velloquin
