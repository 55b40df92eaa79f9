// What the garments tab shows: the type chooser, the filters, or the list in its sections.
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Dressing/StyleListItem.h"
#include "Layouts/Dressing/StyleListRefine.h"
#include "Layouts/Events/EventDataRestrictionHelper.h"
#include "Layouts/Filters/FilterHeaderLayout.h"
#include "Layouts/Filters/FilterLayout.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shop/StoreData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>

namespace velloquin {

namespace {

/// A season alone narrows a large closet too little to list it.
bool isNothingButSeasonsSelected()
{
    return filterData().checkForAllCategoryIndexesInFilters(filterData().seasonCategoryIndex);
}

} // namespace

/// Whether the closet may be listed whole; nothing without the game's data.
std::optional<bool> BaseDressScene::isClosetSmall()
{
    const int total = hud().getUserGarmentCountByType("Total");
    const auto game = readModel<GameDataObject>();
    // A total equal to the limit still counts as small: with a limit of 200, 200 garments are
    // listed whole and 201 are not. Callers must keep "not known" apart from "large".
    return game ? std::optional(total <= game->garmentFilterCount) : std::nullopt;
}

void BaseDressScene::refilter()
{
    if (filters.header)
        filters.header->setVisibleAndEnabled("btn_clear", filters.header->hasPills());
    if (!presentation.useNewFilterLayout)
        filters.realFiltering = true;

    // While the filter panel stands open and still, the list is rebuilt only if filters apply by
    // themselves; otherwise the choices wait until the panel is closed.
    const bool choosing = isFilterPanelOpen() && !getFiltersIfCreated()->getisAnimating();
    if (tabs.current != StyleTab::Garments || !getScrollView() || (choosing && !isFeatureOn(Feature::FilterAutoApply)))
        return;
    // Set when the list is put off for want of an avatar, and cleared by the next pass that gets
    // this far and finds one.
    filters.waitsForAvatar = !avatarLayout;
    if (filters.waitsForAvatar)
        return;

    // The comparison with false holds only for a closet known to be large; without the game's data
    // the list is built. allBtnPressed lets the player's choice of "All" through, which would
    // otherwise lead back to the type chooser.
    if (isClosetSmall() == false && !filters.allBtnPressed && isNothingButSeasonsSelected())
        activateAllBtn();
    else
        buildList();
    filters.isFiltering = false;
}

// Rebuilds the tab from nothing: old rows and bars go first, then the bars are made again, then
// the sections follow in the order owned, shop, borrow.
void BaseDressScene::buildList()
{
    // Pressing "All" counts for this one list. If the flag stayed up, the next refilter would list
    // a large closet without asking.
    filters.loadedTypes = filters.allBtnPressed = false;
    showEmptyNote(false);
    if (presentation.oneTouchFiltering) {
        // The header names the new selection, and the jump bar stands below it.
        removeFilterHeaderLayout();
        removeStyleListRefine();
    }
    clearList();
    // These row numbers belong to the rows just removed. Both go back to "no section", and
    // listShopSection sets its own again if the shop is listed.
    list.shopSectionRow = -1;
    list.borrowFilterRow = ListState::kNoBorrowSection;
    // Comes after clearList, when the old tiles have given up their textures; any earlier and
    // those would still be in use.
    engine::textureCache().removeUnusedTextures();

    const bool hasShop = !options().useFakeGarments && !storeData().storeGarmentIds.empty();
    if (presentation.oneTouchFiltering)
        createFilterHeaderLayout();
    // The jump bar must exist before the sections are listed, because beginSection writes each
    // section's row into it and skips that when there is no bar.
    if (hasShop)
        createStyleListRefine();
    if (sceneEvent.showingJoinTimer)
        addCountDownTimer();

    // The unworn marks are brought up to date before any garment is listed, so that the tiles are
    // made from the current state.
    resetResubmitGarments(false);
    prepareClanCloset();
    if (filters.controller)
        filters.controller->setFiltersShowing(false);

    listOwnedSection();
    if (isEventStyleScene() && hasShop)
        listShopSection();
    if (isEventSocialEnabled() && options().isBorrowEnabled) {
        beginSection(kBorrowSection, "localization_borrow");
        addBorrowSection();
    }
    refineLayoutSelectButton(kOwnedSection);
    announceList();
}

void BaseDressScene::beginSection(ListSection section, const std::string& titleKey)
{
    addStyleListHeader(localized(titleKey));
    // The row count is read after the header has been added, so the order of these two calls
    // decides where the section's jump button leads.
    if (list.styleRefineLayout)
        list.styleRefineLayout->setRefineBtnTag(section, getScrollView()->getRowCount());
}

void BaseDressScene::listOwnedSection()
{
    if (isEventStyleScene() && !options().useFakeGarments)
        beginSection(kOwnedSection, "owned");
    GarmentIds owned = readField(ownClosetId(), &UserGarmentsDataObject::garments);
    // An event lists by its restrictions, other scenes by the filters alone. Both return how many
    // garments were listed, and 0 puts a note in place of an empty section.
    if ((isEventStyleScene() ? listByRestrictions(owned) : filterAndCreateFromList(std::move(owned))) == 0)
        addStyleListEmpty(localized("no_items_found"));
}

void BaseDressScene::listShopSection()
{
    beginSection(kShopSection, "shop");
    list.shopSectionRow = getScrollView()->getRowCount();

    GarmentIds forSale = storeData().storeGarmentIds;
    // Garments that the player already owns are taken out of the shop, since they stand in the
    // owned section. If the closet is not loaded, the shop is listed unthinned.
    if (const auto ownCloset = readModel<UserGarmentsDataObject>(ownClosetId()))
        std::erase_if(forSale, [&](GarmentId id) { return ownCloset->checkIsOwned(id); });
    if (listByRestrictions(forSale) == 0)
        addStyleListEmpty(localized("no_items_found"));
}

void BaseDressScene::announceList()
{
    filters.didRefilter = true;
    // The exchange raises the flag as it reads it, so the event is fired for the first list and
    // not for later ones.
    if (!std::exchange(filters.sceneLoaded, true))
        GuidedFlowManager::fireEvent("SCENE_FULLY_LOADED", "EventStyleUltra");
    announceFirstLoad();
}

void BaseDressScene::announceFirstLoad()
{
    // Reached from the list and from the type chooser, whichever comes first; the exchange lets
    // the event out once. In the CreateLook scene the flag is not even read, so it keeps its
    // value.
    if (sceneKind != SceneKind::CreateLook && std::exchange(filters.firstLoad, false))
        GuidedFlowManager::fireEvent("CONTROLLER_LOADED", "FilterLayoutController");
}

void BaseDressScene::activateAllBtnPlus(Node*)
{
    // A tap on the tab that is already open does nothing, unless the garment pack popup is on top;
    // then the list is set up again.
    if (tabs.current == StyleTab::Garments && !sceneStack().isCurrentPopup("GarmentPackPopup"))
        return;
    setTabsEnabled(false);
    setLoadUnloadCallbacks();
    clearList();
    highlightTab(StyleTab::Garments);
    filters.realFiltering = false;
    // The empty callback takes away whatever refresh the scroll view was given before, so that it
    // does not run against the garments list.
    if (PlacableScrollView* view = getScrollView())
        view->setRefreshDataCallback({});
    if (filters.controller)
        enableDisableClosetFilter(false, true, sceneEvent.isNufEvent);
    activateAllBtn();
}

// Called by code without a sender, it may go straight to the list. With a sender, it offers the
// choice of types or filters however small the closet is.
void BaseDressScene::activateAllBtn(Node* sender)
{
    setLoadUnloadCallbacks();
    if (GameApplication::isUserInTutorial())
        Pixlog::logEvent("all_tab_click", {{"type", "nuf_action"}});
    resizeScrollViewForTab(StyleTab::Garments);

    // Without the closet there is nothing to count or list. It is requested, and the flag records
    // that this step is still owed.
    filters.waitsForCloset = !readModel<UserGarmentsDataObject>(ownClosetId());
    if (filters.waitsForCloset) {
        requestCloset(ownClosetId());
        return;
    }
    highlightTab(StyleTab::Garments);

    const std::optional<bool> small = isClosetSmall();
    const bool showsFilters = filters.controller && filters.controller->getFiltersShowing();
    // A small closet is listed at once, and so is a large one with a filter beyond the seasons. A
    // large closet with seasons alone gets the chooser, as does any closet while the filters are
    // showing or the game's data is lacking.
    if (small && !sender && (*small || !isNothingButSeasonsSelected()) && !showsFilters) {
        // The controller comes first: it begins by emptying its list, which may be this one.
        if (presentation.useNewFilterLayout)
            createFilterLayoutController(true);
        activateStoreType(nullptr);
    } else {
        offerChoice();
    }
}

/// A large closet is not listed until the player has narrowed it.
void BaseDressScene::offerChoice()
{
    // The HUD may still point at somebody else's closet after borrowing, so it is turned back to
    // the player's own before types are offered.
    if (hud().wardrobe.garmentDataId != HudTopLayout::getCachedUserID())
        hud().setUserGarmentDataID(HudTopLayout::getCachedUserID());
    clearListAndBars();
    if (presentation.useNewFilterLayout)
        createFilterLayoutController(false);
    else
        addTypeChooser();
    // Tells that the chooser is on show instead of garments; buildList takes it down again.
    filters.loadedTypes = true;
    announceFirstLoad();
}

void BaseDressScene::addTypeChooser()
{
    PlacableScrollView* view = getScrollView();
    if (!view)
        return;
    const StoreData& store = storeData();
    std::vector<std::pair<std::string, GarmentId>> types;
    // Names and garment ids come as two parallel lists, and the shorter one sets the limit: five
    // names with four ids make four rows.
    for (std::size_t i = 0; i < std::min(store.shopTypeNames.size(), store.shopTypeGarmentIds.size()); ++i)
        types.emplace_back(store.shopTypeNames[i], store.shopTypeGarmentIds[i]);
    // Pairs sort by name first and by garment id where two names are equal.
    std::ranges::sort(types);

    if (sceneEvent.garmentPackId > 0)
        FilterLayoutController::addGarmentPackLaunchLayout(sceneEvent.garmentPackId, view);
    for (const auto& [name, id] : types) {
        auto* row = createLayout<StyleListItem>(id, name);
        row->onTap("btn", TapHandler(this, &BaseDressScene::activateStoreType));
        view->addRow(row);
    }
}

// A tap on a row narrows by its type, and a call without a sender means "All". Either way refilter
// decides what is shown. Calls that arrive while "All" is being applied are dropped.
void BaseDressScene::activateStoreType(Node* sender)
{
    if (filters.isFiltering)
        return;
    if (!sender) {
        if (FilterLayout* panel = getFiltersIfCreated())
            panel->selectDefaultFilter();
        filterData().selectTypeFilter("All", true);
        // allBtnPressed must be up before refilter runs, or a large closet would go back to
        // activateAllBtn instead of being listed.
        filters.allBtnPressed = filters.isFiltering = true;
    } else if (const auto* row = sender->findAncestor<StyleListItem>()) {
        // "Wearing" is no type of garment: its row opens the overlay and leaves the type filter
        // alone.
        if (row->getGarmentType() == "Wearing")
            activateWearingFilter();
        else
            filterData().selectTypeFilter(row->getGarmentType(), true);
    }
    refilter();
}

// A purchase that breaks the event's rules could not be part of the look, so it is dropped from
// the HUD's chosen garments. Outside an event scene there are no rules and the list stays whole.
void BaseDressScene::removeFilterBreakingRecentlyPurchased()
{
    if (!isEventStyleScene())
        return;
    std::erase_if(hud().wardrobe.chosenGarments, [this](const auto& purchase) {
        return EventDataRestrictionHelper::breaksAnyRestriction(getSceneEventID(), purchase.second);
    });
}

} // namespace velloquin
