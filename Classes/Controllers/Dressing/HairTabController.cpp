/*
 * Fills the hair tab's list in one of two modes: filter mode shows the selected section alone,
 * while jump mode shows all sections in one list with a bar that scrolls between them. Each build
 * loads the hair vectors, pins the bar and adds the sections from the top down, noting in
 * `rowItems` what each row of tiles holds. The list's load and unload callbacks use those notes to
 * empty rows and build them again, so the notes must match the row indices of the current list. In
 * jump mode the same callbacks move the bar's selection, guided by tags on the cells. The selected
 * section, the ticked tags and most tap actions belong to the scene.
 */
#include "Controllers/Dressing/HairTabController.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/Dressing/BeautyRows.h"
#include "Layouts/Dressing/StyleListHeader.h"
#include "Layouts/Dressing/StyleListRefine.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Filters/RefineHairAndMakeupOverlay.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shop/HairIconLayout.h"
#include "Layouts/Shop/StoreTypeLayout.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>

namespace velloquin {

using engine::Node;
using MoveDirection = PlacableScrollView::MoveDirection;

namespace {

constexpr int kDefaultMaxFavoriteHair = 6;

int maxFavoriteHair()
{
    // A limit of 0 is taken as not set and gives 6.
    const int limit = readField(&GameDataObject::maxFavoriteHair);
    return limit != 0 ? limit : kDefaultMaxFavoriteHair;
}

/// The bar numbers its buttons from the last section.
int buttonOf(HairSection section)
{
    // A section of value 0 has button 3 and one of value 2 has button 1. The result also forms the
    // button's name in the layout, so the enum's order and the layout must change together.
    return 3 - static_cast<int>(section);
}

void sortFavoriteHair(UserGarmentsDataObject::IdPairs& favorites)
{
    // Stable, so favorites that compare as equal keep their stored order.
    std::ranges::stable_sort(favorites,
                             [](const auto& a, const auto& b) { return isFavoriteBefore(a.first, b.first, true); });
}

} // namespace

HairTabController::HairTabController(PlacableScrollView* list, std::int32_t eventId, BaseDressScene& scene)
    : BaseController(list), scene_(scene), eventId_(eventId)
{}

HairTabController::~HairTabController() = default;

bool HairTabController::isFilterMode() const
{
    return scene_.presentation.showHairMakeupFilters;
}

// Jump mode shows every section; filter mode only the selected one.
bool HairTabController::shows(HairSection section) const
{
    return !isFilterMode() || scene_.hair.tabSelected == section;
}

// Builds the tab but does not empty the list, so a rebuild calls `clearScrollViewData` first, as
// `activateHairTab` does.
void HairTabController::createBaseHairLook(GarmentId focusAccessoryId)
{
    hair_ = scene_.loadHairVectors(false);
    // The notes are keyed by row index; entries of an earlier build would put old tiles into rows
    // that now hold something else.
    rowItems.clear();
    getScrollView()->loadCellDelegate = {this, &HairTabController::loadCell};
    getScrollView()->unloadCellDelegate = {this, &HairTabController::unloadCell};

    creatHairListRefine();
    if (shows(HairSection::Favorites))
        isFilterMode() ? addRecentandFavoriteHair() : addRecentHair();
    if (shows(HairSection::Styles))
        addHair();
    if (shows(HairSection::Accessories))
        addAccessories(focusAccessoryId);

    // Runs after the bar has been created. Jump mode starts at the recent hair, its first section.
    refineLayoutSelectButton(isFilterMode() ? buttonOf(scene_.hair.tabSelected) : kRecentButton);
    GuidedFlowManager::fireEvent("CONTROLLER_LOADED", std::string("HairTabController"));
}

// Takes away the pinned rows along with the list's own; `createBaseHairLook` sets the cell
// delegates and the bar again.
void HairTabController::clearScrollViewData()
{
    clearDataDelegate();
    removeSectionHeaders();
    getScrollView()->clearData(scene_.getClearDataIndex());
}

void HairTabController::removeSectionHeaders()
{
    // The member is null before the row is removed, so nothing reaches a removed bar through it;
    // `refineLayoutSelectButton` and `activateRefineBtn` both test for that null.
    removePinnedRow(std::exchange(refineLayout, nullptr));
    removePinnedRow(std::exchange(refineHeader, nullptr));
}

// The bar

void HairTabController::creatHairListRefine()
{
    using Names = StyleListRefine::Names;
    // Drops the bar of an earlier build, so that two are never pinned together.
    removeSectionHeaders();
    refineLayout = createLayout<StyleListRefine>(isFilterMode() ? Names::HairWithFilters : Names::Hair);
    getScrollView()->addSectionHeader(refineLayout);

    for (const HairSection section : {HairSection::Favorites, HairSection::Styles, HairSection::Accessories}) {
        // The lambda captures the section by value because the loop variable is gone when the tap
        // comes. The mode is read at the tap, not here.
        refineLayout->onTap("btn_refine_" + std::to_string(buttonOf(section)), [this, section](Node* button) {
            isFilterMode() ? activateHairTab(section) : activateRefineBtn(button);
        });
    }
}

void HairTabController::refineLayoutSelectButton(int button)
{
    if (refineLayout)
        refineLayout->selectButton(button);
}

void HairTabController::activateHairTab(HairSection section)
{
    refineLayoutSelectButton(buttonOf(section));
    // The exchange stores the new section and returns the old one. Going from Styles to
    // Accessories returns Styles and rebuilds the list; tapping Accessories again returns
    // Accessories and stops here, keeping the rows and the scroll position.
    if (std::exchange(scene_.hair.tabSelected, section) == section)
        return;
    clearScrollViewData();
    createBaseHairLook();
}

void HairTabController::activateRefineBtn(Node* button)
{
    if (!refineLayout)
        return;
    // The button's tag is the row to scroll to, set by `markSection` or `addRecentHair`, and not
    // the button's number.
    const int row = button->getTag();
    if (row == 1)
        getScrollView()->moveCellToVisibility(0, true, false);
    getScrollView()->moveCellToVisibility(row, true, true);
    refineLayoutSelectButton(refineLayout->indexOfButton(button));
}

/// The button scrolls to the header, and the row after it tells the bar when the section is in view.
void HairTabController::markSection(Button button, int headerRow)
{
    // Filter mode has nothing to jump to, and its buttons switch sections instead.
    if (isFilterMode())
        return;
    // Two tags with different meanings: for a header at row 12, the button gets 12 as its scroll
    // target, and the cell at row 13 gets the button's number, which the follow methods read.
    refineLayout->setRefineBtnTag(button, headerRow);
    if (ScrollCell* firstRow = getScrollView()->getCellAtIndex(headerRow + 1))
        firstRow->setTag(button);
}

void HairTabController::followLoadedCell(const ScrollCell& cell)
{
    const MoveDirection direction = getScrollView()->getLastMoveDirection();
    const int tag = cell.getTag();
    // Only cells that mark a section carry a button's number; the range check passes over the
    // others.
    if (direction == MoveDirection::Backward && tag >= kAccessoriesButton && tag <= kRecentButton)
        refineLayoutSelectButton(tag);
    else if (direction == MoveDirection::Forward && PlacableLayout::getChildOfType<GarmentIconLayout>(&cell))
        refineLayoutSelectButton(kRecentButton);
}

void HairTabController::followUnloadedCell(const ScrollCell& cell)
{
    const MoveDirection direction = getScrollView()->getLastMoveDirection();
    const int tag = cell.getTag();
    // Moving forward leads to the sections higher up, whose buttons have higher numbers: when the
    // first row of the styles is unloaded, the selection goes to the next higher button, the
    // recent hair's.
    if (direction == MoveDirection::Forward && tag >= kAccessoriesButton && tag <= kRecentButton)
        refineLayoutSelectButton(tag + 1);
    else if (direction == MoveDirection::Backward && tag == kAccessoriesButton)
        refineLayoutSelectButton(kAccessoriesButton);
    else if (direction == MoveDirection::Backward && tag == kRecentButton)
        refineLayoutSelectButton(kStylesButton);
}

// Headers

void HairTabController::addStyleListHeader(const std::string& title, int count, int maximum)
{
    // Only filter mode shows the count and maximum; jump mode drops both, which is why callers
    // there can pass 0.
    if (isFilterMode())
        addCountedHeader(*getScrollView(), title, count, maximum);
    else
        getScrollView()->addRow(createLayout<StyleListHeader>(title));
}

void HairTabController::addRefineHeader(const std::string& title)
{
    // Without a chosen filter the header reads as the title followed by the word for all. The row
    // is kept in `refineHeader` so that `removeSectionHeaders` can take it away.
    const std::string& tags = RefineHairAndMakeupOverlay::hairFilteringType;
    refineHeader = addRefineHeaderRow(
        *getScrollView(), title + ": " + (tags.empty() ? localized("hair_makeup_ui_all") : tags),
        RefineHairAndMakeupOverlay::numberOfHairFilters, [this] { scene_.openRefineHairAndMakeup(true); });
}

void HairTabController::addStyleEmptyText(PlacableScrollView* list, const std::string& text)
{
    const auto addSpacer = [list] {
        list->addRow(
            PlacableLayout::createBaseSpacer(list->getContentSize().width, DeviceInfo::isDevicePhone() ? 30 : 60));
    };
    addSpacer();
    auto* note = createLayout<PlacableLayout>("style_txt_empty");
    note->setText("txt_details", text, Fit::GrowHeight);
    list->addRow(note);
    addSpacer();
}

// Hair

void HairTabController::addRecentHair()
{
    PlacableScrollView* list = getScrollView();
    // The count before the rows are added is the index of the first recent row, so this must come
    // before `addPreviousHair`.
    refineLayout->setRefineBtnTag(kRecentButton, list->getCellCount());
    scene_.addPreviousHair(hair_.recent);
    // Tags the last recent row, where `markSection` tags a section's first: once this row is
    // unloaded on the way down, `followUnloadedCell` selects the styles.
    list->getLastCell()->setTag(kRecentButton);
}

void HairTabController::addRecentandFavoriteHair()
{
    // `auto` makes a copy, so the sort below leaves the cached model's order alone.
    auto favorites = readField(HudTopLayout::getCachedUserID(), &UserGarmentsDataObject::favoriteHair);
    sortFavoriteHair(favorites);
    addStyleListHeader(localized("hair_ui_favorite"), static_cast<int>(favorites.size()), maxFavoriteHair());
    // Having no favorites adds a note but does not end the method; the recent hair still follows.
    if (favorites.empty()) {
        addStyleEmptyText(getScrollView(),
                          localized("save_fav_hair_empty_body", HudTopLayout::getFontSymbol("heart_outline")));
    }
    RowItems items;
    // The flag tells whether the player saved a whole style or one colour of it, which decides the
    // kind of tile.
    for (const auto& [id, wholeStyle] : favorites)
        items.push_back({id, wholeStyle ? Tile::Style : Tile::Colour});
    addTiles(items);

    if (hair_.recent.empty())
        return;
    addStyleListHeader(localized("hair_ui_recent"), static_cast<int>(hair_.recent.size()), kNoMaximum);
    items.clear();
    for (const GarmentId id : hair_.recent)
        items.push_back({id, Tile::Colour});
    addTiles(items);
}

void HairTabController::addHair()
{
    const std::string title = localized("hair_ui_styles");
    isFilterMode() ? addRefineHeader(title) : addStyleListHeader(title, 0, kNoMaximum);
    // Must be read before any tile is added, while the header is still the last cell.
    const int headerRow = getScrollView()->getLastCell()->index;

    RowItems unlocked = listUnlockedHair();
    const RowItems locked = listLockedHair();
    if (unlocked.empty() && locked.empty())
        addStyleEmptyText(getScrollView(), localized("no_items_found"));

    // Only filter mode puts locked styles under a header of their own. Otherwise they follow the
    // unlocked ones in one run, so that a row may hold both.
    if (isFilterMode() && !locked.empty()) {
        addTiles(unlocked);
        addStyleListHeader(withLockGlyph(title), static_cast<int>(locked.size()), kNoMaximum);
        addTiles(locked);
    } else {
        unlocked.insert(unlocked.end(), locked.begin(), locked.end());
        addTiles(unlocked);
    }
    markSection(kStylesButton, headerRow);
}

/// A tile for each style; with colours ticked, one for each hair of those colours.
HairTabController::RowItems HairTabController::listUnlockedHair() const
{
    const TagFilter& tags = scene_.hair.tags;
    // The black hair stands for its style. With black, red and blonde of a style unlocked and no
    // colour ticked, only the black one passes, as one style tile; with red ticked, the red hair
    // gets a colour tile.
    const bool byColour = !tags.colors.empty();
    RowItems items;
    for (const GarmentId id : hair_.unlocked) {
        if (tags.passes(id) && (byColour ? isHair(id) : isBlackHair(id)))
            items.push_back({id, byColour ? Tile::Colour : Tile::Style});
    }
    return items;
}

HairTabController::RowItems HairTabController::listLockedHair() const
{
    const TagFilter& tags = scene_.hair.tags;
    RowItems items;
    // Locked hair is offered by style only, so ticking any colour hides it all.
    if (!showLockedHair || !tags.colors.empty())
        return items;
    for (const GarmentId id : hair_.locked) {
        if (tags.passesStyle(id) && isBlackHair(id))
            items.push_back({id, Tile::LockedStyle});
    }
    return items;
}

PlacableLayout* HairTabController::createStyleTile(GarmentId id, bool locked)
{
    // Jump mode leaves the tile and its taps to the scene; the handler below serves filter mode
    // alone.
    if (!isFilterMode())
        return scene_.createHairGroupTile(id, locked);
    auto* tile = createLayout<HairIconLayout>(id, true, garmentName(id));
    tile->onTap("btn", [this, locked](Node* tapped) {
        locked ? scene_.activateHairGroupLocked(tapped) : scene_.activateHairFilter(tapped);
    });
    return tile;
}

PlacableLayout* HairTabController::createColourTile(GarmentId id)
{
    auto* tile = createLayout<HairIconLayout>(id);
    tile->isDressingRoomTile = true;
    if (scene_.sceneKind == SceneKind::EventStyle)
        tile->eventId = eventId_;
    scene_.setLayoutProperties(tile);
    // Checked each time the tile is built, so a row that is loaded again shows what is worn at
    // that moment.
    if (scene_.isWearing(id))
        scene_.showTileAsWorn(*tile);
    return tile;
}

// Rows

void HairTabController::addTiles(const RowItems& items)
{
    PlacableScrollView* list = getScrollView();
    // Rows that are filled later take their size from a real tile, so the first is always made.
    engine::Size tileSize;
    for (const RowItem& item : items) {
        // An id without garment data is skipped before anything is recorded, and so leaves no gap
        // in the row.
        if (!readGarments(item.id))
            continue;
        // Past the first tile, and once the list reports its row as full, items are only noted
        // down. If a row takes three, the fourth such item finds three in the last row and opens a
        // placeholder; the fifth and sixth just join its notes.
        if (tileSize.isZero() || !list->isRowFull()) {
            PlacableLayout* tile = createTile(item);
            tileSize = tile->getContentSize();
            list->addData(tile);
        } else if (rowItems[list->getLastCell()->index].size() >= ListState::kTilesPerRow) {
            list->addPlaceholder({ListState::kTilesPerRow * tileSize.width, tileSize.height});
        }
        // Comes after the cell is added, because the item belongs to the row that is last by then.
        // Tiles already built are noted too, or `unloadCell` would never empty their rows.
        rowItems[list->getLastCell()->index].push_back(item);
    }
}

// Both the first fill and `loadCell` make tiles here, so a row comes back with the same kinds of
// tile it had.
PlacableLayout* HairTabController::createTile(const RowItem& item)
{
    if (item.tile == Tile::Accessory)
        return createAccessoryRow(item.id);
    return item.tile == Tile::Colour ? createColourTile(item.id)
                                     : createStyleTile(item.id, item.tile == Tile::LockedStyle);
}

void HairTabController::loadCell(ScrollCell* cell)
{
    if (!isFilterMode())
        followLoadedCell(*cell);
    // A cell that still has its tiles is left alone; filling it again would double them.
    if (cell->getChildrenCount() > 0)
        return;

    // `find` adds no entry, whereas indexing would create an empty one for each header row and
    // make `unloadCell` strip that header.
    if (const auto row = rowItems.find(cell->index); row != rowItems.end()) {
        for (const RowItem& item : row->second)
            cell->loadCellData(createTile(item));
    } else if (!isFilterMode() && scene_.list.rowGarmentIds.contains(cell->index)) {
        // The recent hair of jump mode is the scene's to show.
        scene_.loadCell(cell);
    }
}

void HairTabController::unloadCell(ScrollCell* cell)
{
    if (!isFilterMode())
        followUnloadedCell(*cell);
    // Headers, notes and spacers have no entry and keep their content, since nothing here could
    // build them again.
    if (!rowItems.contains(cell->index))
        return;

    // The scene is told of each garment tile before the cell drops its children, while the
    // pointers are still valid. Accessory rows are plain layouts, so the cast passes over them.
    for (Node* child : cell->getChildren()) {
        if (auto* tile = dynamic_cast<GarmentIconLayout*>(child))
            scene_.removeLayoutFromPreactiveLayouts(tile->garmentId, tile);
    }
    // An empty cell is what `loadCell` looks for before it builds the row again.
    cell->removeAllChildren();
}

} // namespace velloquin
