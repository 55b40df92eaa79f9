/*
 * Builds the shop's home page in steps that run as work orders. runRequests empties the list and
 * posts loadData, which sets up the tab bar and the list's callbacks once and then has
 * createHomePageModules fill in the rows of the current tab. Brands and garment types are added in
 * one go, while new arrivals come section by section. Once the list has its first tiles, new
 * arrivals can be noted by id alone in lazyRowGarments, and loadCell and unloadCell make and
 * remove their tiles. A tap on a brand or type tile sets a filter and switches to the shop page.
 */
#include "Layouts/PushedScenes/Shop/ShopLevelOne.h"

#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shop/BrandIconLayout.h"
#include "Layouts/Shop/EarnCashInvite.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/ShopTiles.h"
#include "Layouts/Shop/StoreTypeLayout.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/TabbedLayout.h"

namespace velloquin {

REGISTER_SCENE(ShopLevelOne);

namespace {

/// The shop's bit among the screens that the player has visited.
constexpr int kShopScreen = 16;
constexpr int kLaterSectionPriority = 1;

} // namespace

ShopLevelOne::ShopLevelOne()
{
    titleKey = localized("localization_shop");
    setKeypadEnabled(true);
}

void ShopLevelOne::onEnter()
{
    // Taken before the base class enters, so that the right tab is already set whenever the bar is
    // toggled or the rows are built. Without scene data the shop opens on the brands.
    if (const auto* data = sceneDataAs<LevelOneData>())
        currentTab = data->filterMode;
    LevelOne::onEnter();
    if (currentTab == kNewArrivals)
        sceneStack().setSource(NavigationSource::NewArrivalsInShop);

    if (auto* tip = findOptional<PlacableSprite>("btn_tip")) {
        onTap("btn_tip", &ShopLevelOne::showTipPopup);
        tip->isExtraTouchBoundsEnabled(true, 0.15f, ExtraBoundsLockType::Horizontal);
    }
    setUpEarnCashButton(*this);
    // The button stays hidden unless the garment manager has an active saved outfit.
    if (hasPlacedElement("header.shop.btn_info") && !GarmentManager::singleton()->savedOutfit.active)
        setVisibleAndEnabled("header.shop.btn_info", false);

    // The scene counts itself on top of the history: with two scenes behind it, the count is 3.
    setsavedHistoryCount(static_cast<int>(sceneStack().getSceneHistory().size()) + 1);
    hud().setAlert(kMenuShop, false);
}

void ShopLevelOne::runRequests()
{
    // Returning to the foreground sets this flag, and one reload is then passed over so that the
    // list stays as the player left it. With no scene in the history the page is built regardless.
    if (skipNextReload && !sceneStack().getSceneHistory().empty()) {
        skipNextReload = false;
        return;
    }
    killCallbacks();
    lazyRowGarments.clear();
    sectionTileCount = 0;
    // Keeps cell 0 if the tab bar is there already. On the first run there is no bar yet, and the
    // whole list goes.
    getScrollView()->clearData(tabBar ? 1 : 0);

    // The page is built from the catalogue at hand; the reply serves the next reload.
    storeData().setupData();
    // Has to be set by the time loadData runs, because createHomePageModules returns without
    // building anything while it is false.
    isDataRequested = true;
    postWork(this, "load_data_shop", &ShopLevelOne::loadData);
}

void ShopLevelOne::loadData()
{
    createModules();
    createHomePageModules();
}

void ShopLevelOne::createModules()
{
    // The bar and the list's callbacks outlast a reload. Since a refresh of the list leads back
    // here through runRequests, going on would add a second bar.
    if (tabBar)
        return;
    setupTabBar();
    PlacableScrollView* list = getScrollView();
    list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    list->setRefreshDataCallback({this, &ShopLevelOne::runRequests});
    list->nodesPerCell = kShopTilesPerRow;
    list->loadCellDelegate = {this, &ShopLevelOne::loadCell};
    list->unloadCellDelegate = {this, &ShopLevelOne::unloadCell};
    list->addSectionHeader(tabBar);
}

void ShopLevelOne::setupTabBar()
{
    const bool modern = HudTopLayout::getUserUIVersion() == HudTopLayout::kModernVersion;
    const TextFlags flags = modern ? TextFlags::UpperCase : TextFlags{};
    tabBar = createLayout<TabbedLayout>(3);
    tabBar->setButtonLabel(kNewArrivals, localized("localization_new_arrivals"), Fit::Shrink, flags);
    tabBar->setButtonLabel(kByBrand, localized("localization_by_brand"), Fit::Shrink, flags);
    tabBar->setButtonLabel(kByType, localized("localization_by_type"), Fit::Shrink, flags);
    tabBar->setButtonCallback(kNewArrivals, {this, &ShopLevelOne::tabActionOne});
    tabBar->setButtonCallback(kByBrand, {this, &ShopLevelOne::tabActionTwo});
    tabBar->setButtonCallback(kByType, {this, &ShopLevelOne::tabActionThree});
    // Marks the tab chosen in onEnter. The rows are not built here but by createHomePageModules,
    // which loadData calls next.
    tabBar->setButtonToggled(currentTab, true);
}

void ShopLevelOne::tabActionOne(Node* sender)
{
    LevelOne::tabActionOne(sender);
    // Checked before showTab, which overwrites currentTab; afterwards the test could not tell a
    // change of tab from a tap on the open one.
    if (currentTab != kNewArrivals)
        sceneStack().setSource(NavigationSource::NewArrivalsInShop);
    showTab(kNewArrivals);
}

void ShopLevelOne::tabActionTwo(Node* sender)
{
    LevelOne::tabActionTwo(sender);
    showTab(kByBrand);
}

void ShopLevelOne::tabActionThree(Node* sender)
{
    LevelOne::tabActionThree(sender);
    showTab(kByType);
}

void ShopLevelOne::showTab(Tab tab)
{
    if (tab == currentTab)
        return;
    // Both belong to the tab being left. A work order still waiting for the next section finds the
    // queue empty and returns, and no old cell index is left to make loadCell put garments into
    // another tab's row.
    pendingNewestSections.clear();
    lazyRowGarments.clear();
    currentTab = tab;
    createHomePageModules();
}

void ShopLevelOne::createHomePageModules()
{
    if (!isDataRequested)
        return;
    LevelOne::createHomePageModules();
    sectionTileCount = 0;
    getScrollView()->clearData(1);

    if (currentTab == kByBrand) {
        loadByBrand();
    } else if (currentTab == kByType) {
        loadByType();
    } else {
        const auto& sections = storeData().newestGarmentSections;
        // A copy, because loadNewGarment uses the queue up, and the store's own sections are
        // needed again when the tab is next opened.
        pendingNewestSections.assign(sections.begin(), sections.end());
        loadNewGarment();
    }
}

void ShopLevelOne::loadByBrand()
{
    for (const std::int32_t brandId : hud().facts.brandIds) {
        auto* tile = createLayout<BrandIconLayout>(brandId, true);
        tile->onTap("btn", TapHandler(this, &ShopLevelOne::activateBrandIcon));
        getScrollView()->addData(tile);
    }
}

void ShopLevelOne::loadByType()
{
    const StoreData& store = storeData();
    // The two lists run in parallel: the names must be at least as many as the garment ids, as
    // only the ids set the bound.
    for (std::size_t index = 0; index < store.shopTypeGarmentIds.size(); ++index) {
        auto* tile = createLayout<StoreTypeLayout>(store.shopTypeGarmentIds[index], store.shopTypeNames[index]);
        tile->onTap("btn", TapHandler(this, &ShopLevelOne::activateStoreType));
        getScrollView()->addData(tile);
    }
}

void ShopLevelOne::loadNewGarment()
{
    if (pendingNewestSections.empty())
        return;
    // The section is moved out before pop_front destroys the element it came from.
    const auto [title, garmentIds] = std::move(pendingNewestSections.front());
    pendingNewestSections.pop_front();

    addSectionTitle(title);
    sectionTileCount = 0;
    for (const std::int32_t id : garmentIds) {
        // An id that the catalogue does not know is left out, so a section can show fewer garments
        // than it lists.
        if (readGarments(id))
            addNewArrival(id);
    }
    // One section for each order. With three sections, the first is built by createHomePageModules
    // directly and the other two by an order each, the second posting the third.
    if (!pendingNewestSections.empty())
        postWork(this, "Newest_Garment_Worker", &ShopLevelOne::loadNewGarment, kLaterSectionPriority);
}

void ShopLevelOne::addSectionTitle(const std::string& title)
{
    auto* header = createLayout<PlacableLayout>("story_header");
    header->setText("txt_title", title, Fit::Shrink);
    header->setChildVisible("txt_subtitle", false);
    getScrollView()->addRow(header);
}

void ShopLevelOne::addNewArrival(std::int32_t garmentId)
{
    PlacableScrollView* list = getScrollView();
    // A placeholder needs a size, which is known only after a real tile has been made. Until then,
    // and while the last row has room, tiles are made at once.
    if (list->isRowFull() && !tileSize.isZero()) {
        // A new empty row starts whenever the count is a multiple of the row's length. If a row
        // held 3 tiles, 7 garments deferred in a section would open rows at counts 0, 3 and 6 and
        // fill them with 3, 3 and 1. The count restarts with each section, so sections do not
        // share a row.
        if (sectionTileCount++ % kShopTilesPerRow == 0)
            list->addPlaceholder(tileSize);
        lazyRowGarments[list->getLastCell()->index].push_back(garmentId);
    } else {
        GarmentIconLayout* tile = createShopTile(garmentId, {this, &ShopLevelOne::garmentModalCloseCB});
        tileSize = tile->getContentSize();
        list->addData(tile);
    }
}

void ShopLevelOne::loadCell(ScrollCell* cell)
{
    const auto row = lazyRowGarments.find(cell->index);
    // A cell that still has its tiles must not get them twice, and rows outside the map were built
    // with real tiles.
    if (cell->getCellData() || row == lazyRowGarments.end())
        return;
    for (const std::int32_t id : row->second)
        cell->loadCellData(createShopTile(id, {this, &ShopLevelOne::garmentModalCloseCB}));
}

void ShopLevelOne::unloadCell(ScrollCell* cell)
{
    if (!cell->getCellData() || cell->isSectionHeader())
        return;
    // Only rows in the map are emptied, since loadCell can make their tiles again from the ids.
    // Tiles added directly are recorded nowhere else and would be lost.
    if (lazyRowGarments.contains(cell->index))
        cell->removeAllChildren();
    engine::textureCache().removeUnusedTextures();
}

void ShopLevelOne::activateBrandIcon(Node* sender)
{
    filterData().clearFilterData();
    // The tap arrives from the button inside the tile, so the brand is read from the tile above
    // it. Old filters are cleared first; otherwise they would narrow the brand's list.
    if (const auto* tile = sender->findAncestor<BrandIconLayout>())
        filterData().selectBrandFilter(tile->getObjectDataId());
    SwitchSceneManager::switchScene(SceneType::ShopPage);
}

void ShopLevelOne::activateStoreType(Node* sender)
{
    filterData().clearFilterData();
    if (const auto* tile = sender->findAncestor<StoreTypeLayout>())
        filterData().selectTypeFilter(tile->typeName, true);
    SwitchSceneManager::switchScene(SceneType::ShopPage);
}

void ShopLevelOne::garmentModalCloseCB(Node* closeButton)
{
    if (!closeButton)
        return;
    // Stops at the first cell for which tickTileIfOwned returns true, so at most one cell is
    // reported as ticked for each closed popup.
    for (const ScrollCell* cell : getScrollView()->getCells()) {
        if (tickTileIfOwned(*cell, closeButton->getTag()))
            return;
    }
}

void ShopLevelOne::showTipPopup()
{
    showTourPopup(kShopScreen, false);
}

void ShopLevelOne::onBackKey(engine::Event* event)
{
    closeMenuOrLeaveGame(event);
}

} // namespace velloquin
