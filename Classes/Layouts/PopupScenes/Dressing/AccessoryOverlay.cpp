/*
 * Lists each pairing of a hair and a variant of one accessory as a tile, under numbered style
 * headers. Once the overlay has slid in, createModules groups the pairings by style and adds the
 * tiles, recording in cells which pairings each scroll row holds. The list then uses that record
 * through loadCell and unloadCell to empty rows and build them again. Both the first fill and the
 * rebuild go through addHair, so a tile is set up the same way each time.
 */
#include "Layouts/PopupScenes/Dressing/AccessoryOverlay.h"

#include "Avatar/Avatar.h"
#include "Layouts/Dressing/BeautyRows.h"
#include "Layouts/Dressing/StyleListHeader.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shop/AccessoryIconLayout.h"
#include "Layouts/Shop/StoreData.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

REGISTER_SCENE(AccessoryOverlay);

namespace {

// False when the avatar wears nothing in that place, shown by a null garment.
bool isWorn(const Garment* worn, GarmentId id)
{
    return worn && worn->catalogueId == id;
}

} // namespace

AccessoryOverlay::AccessoryOverlay() : FlyoutOverlay("AccessoryOverlay", false) {}

void AccessoryOverlay::parseLayout()
{
    FlyoutOverlay::parseLayout();
    // Needs accessoryId already set. The same name later finds the variants in groupByStyle, which
    // is why one variant's id is enough.
    setText("header.txt_title", garmentName(accessoryId), Fit::Shrink, TextFlags::UpperCase);
}

void AccessoryOverlay::createModules()
{
    const BaseDressScene* scene = BaseDressScene::current();
    if (!scene)
        return;
    PlacableScrollView* list = getScrollView();
    list->clearData();
    list->loadCellDelegate = {this, &AccessoryOverlay::loadCell};
    list->unloadCellDelegate = {this, &AccessoryOverlay::unloadCell};

    const HairLists hair = scene->loadHairVectors(false);
    const Groups unlocked = groupByStyle(hair.unlocked, false);
    const Groups locked = groupByStyle(hair.locked, true);
    // Counts headers, not tiles. With two unlocked styles and one locked, the headers read 1/3,
    // 2/3 and 3/3; a style found in both groups is counted twice, as it gets two headers.
    const int total = static_cast<int>(unlocked.size() + locked.size());
    int index = 0;
    for (const Groups* groups : {&unlocked, &locked}) {
        for (const auto& [style, combinations] : *groups) {
            addHeader(style, groups == &locked, ++index, total);
            // The scroll view may put several tiles into one cell, so pairings are gathered under
            // the index of the cell that took the tile. Their order is kept for loadCell.
            for (const cellData& combination : combinations)
                cells[addHair(combination, nullptr)->index].push_back(combination);
        }
    }
}

AccessoryOverlay::Groups AccessoryOverlay::groupByStyle(const GarmentIds& hairIds, bool locked) const
{
    Groups groups;
    const auto variants = storeData().accessoryIdsByName.find(garmentName(accessoryId));
    // An accessory whose name the store data does not list gives no groups, and so an empty list.
    if (variants == storeData().accessoryIdsByName.end())
        return groups;

    for (const GarmentId variantId : variants->second) {
        const std::string style = garmentSecondaryTitle(variantId);
        for (const GarmentId hairId : hairIds) {
            // The group is created only on a match, so a style without a fitting hair gets no
            // header and is left out of the total. If one hair fits the styles of two variants, it
            // appears once under each.
            if (isHairOfStyle(hairId, style))
                groups[style].push_back({hairId, variantId, locked});
        }
    }
    return groups;
}

void AccessoryOverlay::addHeader(const std::string& style, bool locked, int index, int total)
{
    const std::string position = std::to_string(index) + '/' + std::to_string(total);
    auto* header = createLayout<StyleListHeader>(style, "style_header");
    header->setText("txt_optional", locked ? withLockGlyph(position) : position);
    getScrollView()->addRow(header);
}

ScrollCell* AccessoryOverlay::addHair(const cellData& combination, ScrollCell* cell)
{
    auto* tile = createLayout<AccessoryIconLayout>(combination.hairId, combination.variantId);
    tile->isDressingRoomTile = true;
    tile->eventId = eventId;
    tile->setBreaksRestriction(combination.locked);
    BaseDressScene* scene = BaseDressScene::current();
    // A locked combination gets no tap handler here.
    if (scene && !combination.locked)
        tile->onTap("btn", [scene](engine::Node* tapped) { scene->activateBtnTapIcon(tapped); });
    if (cell)
        cell->loadCellData(tile);
    else
        cell = getScrollView()->addData(tile);

    const Avatar* avatar = scene ? scene->getAvatar() : nullptr;
    // Both parts must match, since the same hair can appear with several variants and the same
    // variant on several hairs. A rebuilt tile is checked again, so it regains its selection and
    // is reported to the delegate anew.
    if (avatar && isWorn(avatar->getHair(), combination.hairId) &&
        isWorn(avatar->getHairAccessory(), combination.variantId)) {
        if (addToActiveLayoutsDelegate)
            addToActiveLayoutsDelegate(tile);
        tile->toggleSelected(true);
    }
    return cell;
}

void AccessoryOverlay::loadCell(ScrollCell* cell)
{
    const auto row = cells.find(cell->index);
    // Rows that took no tile have no entry in cells and are left alone. A cell that still has
    // children is skipped too, or its tiles would be added twice.
    if (row == cells.end() || cell->getChildrenCount() > 0)
        return;
    for (const cellData& combination : row->second)
        addHair(combination, cell);
}

void AccessoryOverlay::unloadCell(ScrollCell* cell)
{
    if (!cells.contains(cell->index))
        return;
    // The scene is told to drop each tile while the tile still exists; removing the children first
    // would leave no tiles to report. The entry in cells stays, so loadCell can fill the row
    // again.
    BaseDressScene* scene = BaseDressScene::current();
    for (engine::Node* child : cell->getChildren()) {
        if (auto* tile = dynamic_cast<GarmentIconLayout*>(child); tile && scene)
            scene->removeLayoutFromPreactiveLayouts(tile->garmentId, tile);
    }
    cell->removeAllChildren();
}

} // namespace velloquin
