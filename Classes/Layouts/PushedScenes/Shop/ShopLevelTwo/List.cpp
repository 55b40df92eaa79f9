// The shop list's rows: pages of garments, rows that are filled as they come into view, and the pool of tiles.

#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Layouts/Feed/StoryRows.h"
#include "Layouts/Filters/FilterLayout.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/PushedScenes/Shop/ShopLevelTwo.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/ShopTiles.h"
#include "Layouts/Shop/StoreData.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <utility>

namespace velloquin {
namespace {

/// A row's tiles join the pool only while it holds fewer than this.
constexpr std::size_t kPoolSize = 30;

// The filter is asked first, so a garment it rejects never costs a catalogue read. An id for which
// readGarments gives nothing counts as not listed.
bool isListed(std::int32_t id)
{
    if (!filterData().garmentIDPassesFilter(id, true))
        return false;
    const auto garments = readGarments(id);
    return garments && garments->getSuperType(id) == "garment";
}

} // namespace

// An open panel at rest blocks the refill, so choices made while it is open reach the list when
// closeFilter calls this. The order matters: the alert goes in before the garments, because
// sceneRegainedFocus looks for it in cell 0.
void ShopLevelTwo::refilter()
{
    const FilterLayout* panel = getFiltersIfCreated();
    if (!getScrollView() || (panel && panel->isOpen() && !panel->getisAnimating()))
        return;
    emptyList();
    checkShowEarnCashAlert();
    addGarments();
}

void ShopLevelTwo::emptyList()
{
    rowTileCount = 0;
    nextGarmentIndex = 0;
    outOfSeasonChecked = false;
    // With no garment rows on record, unloadCell returns early for every cell, so nothing can
    // enter the pool through it while the list is cleared below.
    rowGarments.clear();
    emptyTilePool();
    if (const auto divider = std::exchange(seasonDivider, nullptr))
        divider->setisExiting(true);

    PlacableScrollView* list = getScrollView();
    list->stopScroll();
    list->clearData();
    list->getContentLayer()->stopAllActions();
    // It stays clear until loadCell sets it again, so no further page is asked for before a row of
    // the new content loads.
    list->loadMoreDelegate.clear();
    list->stopScroll();
}

void ShopLevelTwo::addGarments()
{
    const StoreData::Ids& ids = storeData().storeGarmentIds;
    int added = 0;
    for (; nextGarmentIndex < ids.size(); ++nextGarmentIndex) {
        if (!isListed(ids[nextGarmentIndex]))
            continue;
        // Tested after isListed and before the index moves on, so a full page leaves
        // nextGarmentIndex on a listed garment that has not been added. The next page starts with
        // exactly that one.
        if (added == kGarmentsPerPage)
            break;
        garmentIconWorker(ids[nextGarmentIndex]);
        ++added;
    }
    // The whole list is counted, so a later page that adds nothing does not put the message under
    // existing rows.
    if (getScrollView()->getCellCount() == 0)
        createNullContentLayout();
}

void ShopLevelTwo::garmentIconWorker(std::int32_t id)
{
    // The divider goes in once per fill, before the first garment of another season. This relies
    // on the ids having the current season's garments first.
    if (!outOfSeasonChecked && GarmentManager::getGarmentSeason(id) != kCurrentSeason) {
        outOfSeasonChecked = true;
        addSeasonDivider();
    }

    PlacableScrollView* list = getScrollView();
    // From here on a garment gets no tile, only a place in an empty row that loadCell fills later.
    // If kShopTilesPerRow were 3, the count would run 0, 1, 2, 0, and the first and fourth
    // garments would each open a row.
    if (list->isRowFull()) {
        if (rowTileCount == 0)
            list->addPlaceholder({kShopTilesPerRow * tileSize.width, tileSize.height});
        rowTileCount = (rowTileCount + 1) % kShopTilesPerRow;
    } else {
        // The first tiles of a later page start a row of their own, whatever room the last empty row has.
        rowTileCount = 0;
        GarmentIconLayout* tile = takeTile(id);
        // Placeholders are built from this size, so a real tile has to come before the first of
        // them.
        tileSize = tile->getContentSize();
        list->addData(tile);
    }
    // Recorded for real tiles too, so that their row can be filled again after unloadCell has
    // emptied it.
    rowGarments[list->getLastCell()->index].push_back(id);
}

void ShopLevelTwo::addSeasonDivider()
{
    seasonDivider = createLayout<StorySeperatorLayout>("story_header");
    seasonDivider->setLocalizedText("txt_title", "out_of_season_divider_text", Fit::Shrink);
    seasonDivider->setChildVisible("txt_subtitle", false);
    seasonDivider->setChildEnabled("bg", true);
    seasonDivider->setChildSwallowsTouches("bg", true);
    getScrollView()->addSectionHeader(seasonDivider);
    // The next placeholder garment must open a row below the divider, not join the one above.
    rowTileCount = 0;
}

/// Autoreleased.
GarmentIconLayout* ShopLevelTwo::takeTile(std::int32_t id)
{
    if (tilePool.empty())
        return createGarmentModule(id);
    GarmentIconLayout* tile = tilePool.front();
    tile->retain(); // From the pool's hold to the frame's.
    tile->autorelease();
    tilePool.pop_front();

    tile->keepAliveOnExit = false;
    tile->garmentId = id;
    tile->intializeGarmentIconLayout(false);
    tile->resumeIconUpdate();
    return tile;
}

GarmentIconLayout* ShopLevelTwo::createGarmentModule(std::int32_t id)
{
    return createShopTile(id, {this, &ShopLevelTwo::garmentModalCloseCB});
}

void ShopLevelTwo::emptyTilePool()
{
    // Pooled tiles have no parent to take them through exit and cleanup, so it is done here. The
    // member is emptied first, and the temporary holds the tiles until the loop ends.
    for (GarmentIconLayout* tile : std::exchange(tilePool, {})) {
        tile->keepAliveOnExit = false;
        tile->onExit();
        tile->cleanup();
    }
}

void ShopLevelTwo::loadCell(ScrollCell* cell)
{
    if (cell->getCellData())
        return;
    getScrollView()->loadMoreDelegate = {this, &ShopLevelTwo::loadMoreData};
    if (const auto row = rowGarments.find(cell->index); row != rowGarments.end()) {
        for (const std::int32_t id : row->second)
            cell->loadCellData(takeTile(id));
    }
}

void ShopLevelTwo::unloadCell(ScrollCell* cell)
{
    if (!cell->getCellData() || cell->isSectionHeader() || !rowGarments.contains(cell->index))
        return;
    // Checked once per row, not per tile: at 29 the whole row still joins, so the pool can end
    // above 30.
    if (tilePool.size() >= kPoolSize)
        return cell->removeAllChildren();

    // The pool takes its hold before the cell lets go of its children.
    for (engine::Node* child : cell->getChildren()) {
        if (auto* tile = dynamic_cast<GarmentIconLayout*>(child)) {
            tile->keepAliveOnExit = true;
            tile->pauseIconUpdate();
            tilePool.emplace_back(tile);
        }
    }
    cell->removeAllChildren(false);
}

void ShopLevelTwo::loadMoreData()
{
    addGarments();
    getScrollView()->dataLoaded();
}

/// The rows after it move up one index, and so must their garments.
void ShopLevelTwo::removeFirstRow()
{
    // Garments of rows 1 and 2 move to 0 and 1. Row 0 must hold none, since there is no index
    // before it; the caller makes sure an alert is there.
    for (auto& [index, ids] : std::exchange(rowGarments, {}))
        rowGarments[index - 1] = std::move(ids);
    getScrollView()->removeCell(0);
}

void ShopLevelTwo::createNullContentLayout()
{
    auto* row = createLayout<PlacableLayout>("content_null");
    row->setLocalizedText("txt_title", "localization_no_items_found", Fit::Shrink);
    row->setLocalizedText("txt_message", "localization_no_items_criteria", Fit::Shrink);
    getScrollView()->addRow(row);
}

void ShopLevelTwo::garmentModalCloseCB(engine::Node* closeButton)
{
    if (!closeButton)
        return;
    // The button's tag says which tile is meant, and the first cell that owns it ends the search.
    for (const ScrollCell* cell : getScrollView()->getVisibleCells()) {
        if (tickTileIfOwned(*cell, closeButton->getTag()))
            return;
    }
}

} // namespace velloquin
