// Filling and emptying the list, and keeping its tiles in step with what the avatar wears.
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/NUFDataObject.h"
#include "Layouts/Dressing/StyleListHeader.h"
#include "Layouts/Dressing/StyleListItemEmpty.h"
#include "Layouts/Events/EventDataRestrictionHelper.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Dressing/WearingOverlay.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/DressingRules.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/StoreData.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>

namespace velloquin {
namespace {

// Looks at the direct children of the cells and passes over whatever is not a garment tile, so
// headers and empty rows may share the view.
template <class Cells>
std::vector<GarmentIconLayout*> tilesIn(const Cells& cells)
{
    std::vector<GarmentIconLayout*> tiles;
    for (const ScrollCell* cell : cells) {
        for (engine::Node* child : cell->getChildren()) {
            if (auto* tile = dynamic_cast<GarmentIconLayout*>(child))
                tiles.push_back(tile);
        }
    }
    return tiles;
}

// Drops unknown ids, hair, makeup and what the filter refuses. The ids that stay keep their order.
void keepFilteredClothes(GarmentIds& ids, bool realFiltering)
{
    const auto garments = readGarments();
    const GarmentFilterTest filter(filterData(), realFiltering);
    std::erase_if(ids, [&](GarmentId id) {
        // Has to come before the type lookup, which needs an id the catalogue knows.
        if (!garments->isValidIndex(id))
            return true;
        const std::string_view type = garments->getGarmentTechType(id);
        return type == "hair" || type == "makeup" || !filter.passes(id);
    });
}

} // namespace

// Lists garments that break no event rule ahead of those that do, each group in its incoming
// order. With ids 5, 8, 9 where 8 breaks a rule, the two calls receive 5, 9 and then 8. The result
// is the sum of both counts.
int BaseDressScene::listByRestrictions(const GarmentIds& ids)
{
    const bool filterFirst = isFeatureOn(Feature::FastFilters);
    const GarmentFilterTest filter(filterData(), filters.realFiltering);
    const GarmentRuleTest rules(getSceneEventID());
    GarmentIds allowed;
    GarmentIds breaking;
    for (const GarmentId id : ids) {
        // Uses the same filter that filterAndCreateFromList applies later, so the rule test is
        // spared for garments that would be dropped anyway.
        if (filterFirst && (id > StoreData::kHighestGarmentId || !filter.passes(id)))
            continue;
        (rules.breaksAny(id) ? breaking : allowed).push_back(id);
    }
    const int listed = filterAndCreateFromList(std::move(allowed));
    return listed + filterAndCreateFromList(std::move(breaking));
}

// Returns how many ids passed the filter, not how many tiles were made: an id that falls under a
// placeholder counts too.
int BaseDressScene::filterAndCreateFromList(GarmentIds ids)
{
    // A reference, so the garment required by the tutorial stays in the scene's options after this
    // call.
    GarmentId& firstId = options().moveGarmentIdToTopOfList;
    if (GameApplication::isUserInTutorial() && GameApplication::getInstance()->getUseOldLoginFlow())
        firstId = readField(&NUFDataObject::requiredGarmentId, firstId);
    if (firstId > 0)
        dressing::moveToFront(ids, firstId);
    keepFilteredClothes(ids, filters.realFiltering);

    // Forgets waiting ids that this list shows but the avatar does not wear. Ids outside the list
    // stay, and while an outfit is arriving nothing is dropped, since its garments may not be on
    // yet.
    if (checkIfAvatarLoaded() && !outfit.isArriving())
        std::erase_if(outfit.garmentIdsToAdd,
                      [&](GarmentId id) { return !isWearing(id) && std::ranges::find(ids, id) != ids.end(); });
    for (const GarmentId id : ids) {
        list.pendingGarmentIds.push_back(id);
        if (GarmentIconLayout* tile = createGarmentModules())
            markIfWorn(*tile);
    }
    downloadVisibleGarments();
    return static_cast<int>(ids.size());
}

GarmentIconLayout* BaseDressScene::createGarmentModules()
{
    GarmentIconLayout* tile = placePendingGarment([this](GarmentId id) { return createModule(id, false); });
    // The row count already includes the row the tile went into, so the zero-based index is one
    // less: with 4 rows the tile is in row 3.
    if (tile)
        markTileForRow(*tile, getScrollView()->getRowCount() - 1);
    return tile;
}

// Takes one id from the front of the queue and gives it either a real tile or a share in a
// placeholder. Null means that no tile was made, so callers must check before marking it.
GarmentIconLayout* BaseDressScene::placePendingGarment(const std::function<GarmentIconLayout*(GarmentId)>& makeTile)
{
    if (list.pendingGarmentIds.empty())
        return nullptr;
    const GarmentId id = list.pendingGarmentIds.front();
    list.pendingGarmentIds.pop_front();
    PlacableScrollView* view = getScrollView();
    if (!view)
        return nullptr;

    GarmentIconLayout* tile = nullptr;
    if (view->isRowFull()) {
        // Starts a new placeholder when the current one stands for kTilesPerRow garments, or when
        // the view has gained or lost rows since the last one was counted.
        if (list.countScrollIndex != view->getRowCount() || list.count == ListState::kTilesPerRow)
            resetCountIndex();
        // Only the first garment of a group adds a placeholder, and the others just raise the
        // count. Its size is that of the last real tile, so the row takes up matching space.
        if (list.count == 0)
            view->addPlaceholder(list.moduleSize);
        ++list.count;
        list.countScrollIndex = view->getRowCount();
    } else {
        resetCountIndex();
        tile = makeTile(id);
        view->addData(tile);
        list.moduleSize = tile->getContentSize();
    }
    // Recorded for placeholders as well as tiles, so the row knows its garments whether or not
    // they have been built.
    list.rowGarmentIds[view->getRowCount() - 1].push_back(id);
    return tile;
}

void BaseDressScene::addStyleListHeader(const std::string& title)
{
    if (PlacableScrollView* view = getScrollView()) {
        auto* header = createLayout<StyleListHeader>(title);
        ScrollCell* cell = view->addSectionHeader(header);
        // Tags count downwards from kOwnedSection: the first header gets that value, the second
        // one less. The tag is worked out before the header joins the list, which keeps the tags
        // distinct.
        cell->setTag(kOwnedSection - static_cast<int>(list.listHeaders.size()));
        // Under the bars that stay, one section's title at a time.
        cell->headerGroup = kListSectionHeaderGroup;
        list.listHeaders.emplace_back(header);
    }
    resetCountIndex();
}

void BaseDressScene::addStyleListEmpty(const std::string& title)
{
    if (PlacableScrollView* view = getScrollView())
        view->addRow(createLayout<StyleListItemEmpty>(title));
}

// Counts the scene's own layouts in the list: 1 for the refine layout and 1 for the tabs when they
// live there. Both give 2, neither gives 0, and clearList passes the number to clearData.
int BaseDressScene::getClearDataIndex() const
{
    const bool tabsInList = !presentation.useNewFilterLayout && tabs.layout;
    return (list.styleRefineLayout ? 1 : 0) + (tabsInList ? 1 : 0);
}

void BaseDressScene::removeLayoutsFromScrollView()
{
    // Holds plain pointers to tiles, so it is emptied before the tiles are let go.
    list.prevActiveLayouts.clear();
    list.rowGarmentIds.clear();
    destroyMakeupRefineLayout();
    hideAlertRows();

    if (PlacableScrollView* view = getScrollView())
        view->nodesPerCell = ListState::kTilesPerRow;
    for (GarmentIconLayout* tile : allTilesOf(getScrollView()))
        tile->keepAliveOnExit = false;
    // Pooled tiles are handled apart from those in cells, with onExit and cleanup called by hand.
    // The exchange empties the member first, so a callback that reaches the pool cannot disturb
    // this loop.
    for (GarmentIconLayout* tile : std::exchange(list.layoutPool, {})) {
        tile->keepAliveOnExit = false;
        tile->onExit();
        tile->cleanup();
    }
    for (StyleListHeader* header : std::exchange(list.listHeaders, {}))
        header->removeFromParent();
}

void BaseDressScene::clearList()
{
    // Runs before clearData, because it finds the tiles through the cells that clearData is about
    // to empty.
    removeLayoutsFromScrollView();
    if (PlacableScrollView* view = getScrollView())
        view->clearData(getClearDataIndex());
    resetCountIndex();
}

std::vector<GarmentIconLayout*> BaseDressScene::visibleTilesOf(const PlacableScrollView* view)
{
    return view ? tilesIn(view->getVisibleCells()) : std::vector<GarmentIconLayout*>();
}

std::vector<GarmentIconLayout*> BaseDressScene::allTilesOf(const PlacableScrollView* view)
{
    return view ? tilesIn(view->getCells()) : std::vector<GarmentIconLayout*>();
}

// Null also means that the garment is listed but its tile is outside the visible cells. With
// several tiles the first is returned.
GarmentIconLayout* BaseDressScene::getVisibleGarmentIconLayout(GarmentId garmentId)
{
    const auto tiles = visibleTilesOf(getScrollView());
    const auto found = std::ranges::find(tiles, garmentId, &GarmentIconLayout::garmentId);
    return found == tiles.end() ? nullptr : *found;
}

// A garment can have several tiles, for example among the recent ones and in a flyout, so each id
// keeps a list in which a tile appears once.
void BaseDressScene::addToPrevActiveLayouts(GarmentId garmentId, GarmentIconLayout* tile)
{
    auto& tiles = list.prevActiveLayouts[garmentId];
    if (std::find(tiles.begin(), tiles.end(), tile) == tiles.end())
        tiles.emplace_back(tile);
}

void BaseDressScene::removeLayoutFromPreactiveLayouts(GarmentId garmentId, GarmentIconLayout* tile)
{
    const auto entry = list.prevActiveLayouts.find(garmentId);
    if (entry == list.prevActiveLayouts.end())
        return;
    std::erase(entry->second, tile);
    // An id without tiles must not keep an empty entry, since TogglePredicate treats the entry
    // itself as a sign that tiles are tracked.
    if (entry->second.empty())
        list.prevActiveLayouts.erase(entry);
}

void BaseDressScene::markIfWorn(GarmentIconLayout& tile)
{
    if (!isWearing(tile.garmentId))
        return;
    addToPrevActiveLayouts(tile.garmentId, &tile);
    // A borrowed garment is tracked like the others, but its tile is set to unselected.
    tile.toggleSelected(tile.garmentId != outfit.loan.garmentId);
}

// An open wearing overlay is refreshed along with the main list. An open hair flyout takes the
// list's place: its tiles are set up here, but not added to the tracked ones.
void BaseDressScene::updateGarmentSelectedStates()
{
    PlacableScrollView* view = nullptr;
    if (overlays.wearing)
        overlays.wearing->updateGarmentSelectedStates();
    else
        view = refreshHairOverlay();

    for (GarmentIconLayout* tile : visibleTilesOf(view ? view : getScrollView())) {
        initializeGarmentIconLayouts(tile, tile->garmentId);
        if (!view && isWearing(tile->garmentId))
            addToPrevActiveLayouts(tile->garmentId, tile);
    }
}

/// Shows the garment's tiles as the avatar has it. True when it is no longer worn.
bool BaseDressScene::TogglePredicate(GarmentId garmentId)
{
    const bool worn = isWearing(garmentId);
    const auto entry = list.prevActiveLayouts.find(garmentId);
    if (entry == list.prevActiveLayouts.end())
        return !worn;
    // A garment whose tile shows it worn stays in the look while the registry has let it go.
    if (!GarmentManager::singleton()->getGarmentForID(garmentId))
        return false;
    // Walks a copy, so the tracked list may change while a tile is being toggled.
    for (GarmentIconLayout* tile : std::vector(entry->second))
        tile->toggleSelected(worn);
    return !worn;
}

void BaseDressScene::trackActiveGarmentIds()
{
    GarmentIds& ids = outfit.garmentIdsToAdd;
    // Sorted because unique removes only neighbouring duplicates: 7, 3, 7 becomes 3, 7, 7 and then
    // 3, 7.
    std::ranges::sort(ids);
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // TogglePredicate stands first because it also updates the tiles. The other way round, they
    // would go stale while an outfit is arriving.
    std::erase_if(ids, [this](GarmentId id) { return TogglePredicate(id) && !outfit.isArriving(); });

    if (overlays.wearing) {
        for (GarmentIconLayout* tile : allTilesOf(overlays.wearing->getScrollView()))
            tile->toggleSelected(isWearing(tile->garmentId));
    }
}

void BaseDressScene::setEnabledAllShopButtons(bool enabled)
{
    for (GarmentIconLayout* tile : visibleTilesOf(getScrollView())) {
        tile->setEnabledBuyResetButton(enabled);
        if (enabled)
            tile->initializeShopStyleStates();
    }
    if (enabled)
        resetBuyPress();
}

} // namespace velloquin
