/*
 * Hangs a garment's shop tile in a message row when the row enters the scene, with the tile's own
 * button turned off.
 */
#include "Layouts/Shop/Details/ModalBorrowItemLayout.h"

#include "Data/Catalogue/Catalogues.h"
#include "Layouts/Shop/GarmentIconLayout.h"

namespace velloquin {

void ModalBorrowItemLayout::setText(const std::string& text)
{
    PlacableLayout::setText("txt_title", text, Fit::Shrink);
}

void ModalBorrowItemLayout::onEnter()
{
    parseIfEmpty();
    engine::Node* holder = find("img");
    // An id outside the catalogue leaves the holder empty.
    if (holder && readGarments()->isValidIndex(garmentId)) {
        auto* tile = createLayout<GarmentIconLayout>(garmentId);
        tile->setModalButtonEnabled(false);
        tile->setAnchorPoint({0, 0});
        holder->addChild(tile);
    }
    PlacableLayout::onEnter();
}

} // namespace velloquin
