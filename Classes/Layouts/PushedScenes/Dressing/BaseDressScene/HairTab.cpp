// The hair tab, its flyouts, and the rules that tie accessories to hair styles.
#include "Avatar/Avatar.h"
#include "Avatar/GarmentManager.h"
#include "Controllers/Dressing/HairTabController.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Dressing/AccessoryOverlay.h"
#include "Layouts/PopupScenes/Dressing/HairOverlay.h"
#include "Layouts/PopupScenes/Dressing/StyleAdviceOverlayLayout.h"
#include "Layouts/PopupScenes/Filters/RefineHairAndMakeupOverlay.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shop/HairIconLayout.h"
#include "Layouts/Shop/StoreData.h"
#include "Layouts/Shop/StoreTypeLayout.h"
#include "Network/ActionDataManager.h"
#include "Network/Actions/BuyGarment.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

using engine::Node;

namespace {

constexpr int kHairButton = 2;
constexpr int kMakeupButton = 3;
/// The plain list grows by this many styles at a time.
constexpr std::size_t kGroupsPerLoad = 26;

// A tracker that has not been loaded counts as not locked.
bool areMediumEventsLocked()
{
    const auto tracker = readModel<UserTutorialProgressTrackerDataObject>(HudTopLayout::getCachedUserID());
    return tracker && tracker->lockedFeatures.mediumEvents;
}

/// The style whose tile was tapped. From now on it is no longer new.
std::string takeTappedStyle(const Node& tapped)
{
    // The tap lands on a node inside the tile, so the tile is looked for among its ancestors.
    // Either kind will do, and if both are found the type tile decides the style.
    auto* typeTile = tapped.findAncestor<StoreTypeLayout>();
    auto* hairTile = tapped.findAncestor<HairIconLayout>();
    if (!typeTile && !hairTile)
        return "none";

    const std::string style = typeTile ? typeTile->typeName : hairTile->getBrandType();
    if (takeNewMark(style))
        typeTile ? typeTile->removeAlerts() : hairTile->removeAlerts();
    return style;
}

// The unlocked colours of one style, lowest priority value first. The sort is stable, so equal
// values keep the server's order: priorities 2, 1, 2 give the second colour, then the first, then
// the third.
GarmentIds coloursOfStyle(const std::string& style, std::int32_t closetId)
{
    GarmentIds colours = readField(closetId, &UserGarmentsDataObject::unlockedHair);
    std::erase_if(colours, [&style](GarmentId id) { return !isHairOfStyle(id, style); });
    std::ranges::stable_sort(colours, {},
                             [](GarmentId id) { return garmentValue(id, &GarmentDataManager::getPriority); });
    return colours;
}

/// The player's own come first.
GarmentIds accessoriesForStyle(const std::string& style, std::int32_t closetId)
{
    GarmentIds accessories = readField(closetId, &UserGarmentsDataObject::unlockedHairAccessories);
    for (const GarmentId id : storeData().getHairAccessoriesForHair(style)) {
        // Prevents an accessory the player owns from appearing a second time through the store's
        // list. The style test below then applies to both sources.
        if (std::ranges::find(accessories, id) == accessories.end())
            accessories.push_back(id);
    }
    std::erase_if(accessories, [&style](GarmentId id) { return !isAccessoryForStyle(id, style); });
    return accessories;
}

GarmentId catalogueIdOf(const Garment* garment)
{
    return garment ? garment->catalogueId : 0;
}

} // namespace

// Empties the list for the new tab, settles the section, then builds either the sectioned or the
// plain hair list. While a purchase runs or the avatar is missing, the tap does no more than clear
// the person icons.
void BaseDressScene::activateHairBtn(Node*)
{
    clearPersonIcons();
    if (BuyGarment::bBuying || !checkIfAvatarLoaded())
        return;
    // A second tap on the open tab restores the highlight and keeps the list, with its scroll
    // position and tracked tiles.
    if (tabs.current == StyleTab::Hair) {
        highlightTab(StyleTab::Hair);
        return;
    }
    if (GameApplication::isUserInTutorial())
        Pixlog::logEvent("hair_tab_click", {{"type", "nuf_action"}});

    const bool filtersInOwnList = !presentation.oneTouchFiltering;
    clearListForTab(StyleTab::Hair, filtersInOwnList || presentation.filterLayoutKind == kCompactFilterLayout);
    if (presentation.showHairMakeupFilters)
        chooseHairSection();
    // The sectioned tab needs all of these at once. If one fails, the player gets the plain list.
    if (HudTopLayout::getUserUIVersion() == 3 && !options().useFakeGarments && options().isHairAccessoriesEnabled &&
        !areMediumEventsLocked())
        showSectionedHair();
    else
        showPlainHair();

    // Comes after chooseHairSection, which still has to ask showAlert about the hair tab.
    saveLocalData("0", "hair_alert", "LocalData", true);
    setupTabButton(StyleTab::Hair, kHairButton);
    garmentSectionPixlog(GarmentSection::Hair);
}

// Order matters here: the filter rows go first, then the loader and headers of the old tab, and
// the tiles last. The tabs are left disabled at the end, so switching them on again is up to other
// code.
void BaseDressScene::clearListForTab(StyleTab tab, bool clearFilterRows)
{
    if (filters.controller) {
        if (clearFilterRows && filters.controller->getFiltersShowing())
            filters.controller->clearScrollViewData();
        resizeScrollViewForTab(tab);
        enableDisableClosetFilter(false, false, sceneEvent.isNufEvent);
    }
    for (const char* notice : {"content_empty", "content_null"}) {
        if (Node* node = findOptional(notice))
            node->setVisible(false);
    }
    setTabsEnabled(false);
    highlightTab(tab);

    // Cleared before the list is emptied, so the old tab's loader cannot add its content to the
    // new one.
    getScrollView()->loadMoreDelegate.clear();
    removeStyleListRefine();
    removeFilterHeaderLayout();
    clearList();
    resetCountIndex();
}

void BaseDressScene::chooseHairSection()
{
    // The exchange makes the request count once. kDefaultSubTab means that nobody asked for a
    // section. Then an alert leads to the styles, and without one the section chosen last stays.
    const int asked = std::exchange(options().hairTabControllerSelectedTabIndex, BaseDressSceneData::kDefaultSubTab);
    if (asked != BaseDressSceneData::kDefaultSubTab)
        hair.tabSelected = static_cast<HairSection>(asked);
    else if (showAlert("hair"))
        hair.tabSelected = HairSection::Styles;
}

void BaseDressScene::showSectionedHair()
{
    // The controller is made once and used again on later visits, while the delegate below is set
    // each time.
    if (!hair.controller)
        hair.controller = engine::make<HairTabController>(getScrollView(), getSceneEventID(), *this);
    // When the controller clears its tiles, the pointers tracked by the scene must go as well, or
    // they would outlast them.
    hair.controller->clearDataDelegate = [this] { list.prevActiveLayouts.clear(); };
    hair.controller->createBaseHairLook();
}

void BaseDressScene::showPlainHair()
{
    setLoadUnloadCallbacks();
    const bool fake = options().useFakeGarments;
    // Fake data has no recent section, even though loadHairVectors fills that list from the real
    // user in both cases.
    if (const GarmentIds recent = loadHairVectors(fake).recent; !fake && !recent.empty()) {
        addStyleListHeader(localized("recent"));
        addPreviousHair(recent);
    }
    addStyleListHeader(localized("dressup_hairstyles"));

    // addStoreTypeLayouts carries on from this count, so without the reset a second visit would
    // begin in the middle of the styles.
    hair.groupsListed = 0;
    addStoreTypeLayouts();
    // With fake data outside the old login flow no loader is set, and the list ends after the
    // first batch.
    if (!fake || GameApplication::getInstance()->getUseOldLoginFlow())
        getScrollView()->loadMoreDelegate = [this] { addStoreTypeLayouts(); };
}

// Fake data comes from the closet with id 0. If the closet is not loaded, the unlocked and locked
// lists stay empty.
HairLists BaseDressScene::loadHairVectors(bool useFakeData) const
{
    const std::int32_t userId = HudTopLayout::getCachedUserID();
    HairLists lists;
    lists.recent = readField(userId, &UserDataObject::previousHair);
    if (const auto closetModel = readModel<UserGarmentsDataObject>(useFakeData ? 0 : userId)) {
        lists.unlocked = closetModel->unlockedHair;
        for (const auto& entry : closetModel->lockedHair)
            lists.locked.push_back(entry.id);
    }
    return lists;
}

void BaseDressScene::addPreviousHair(const GarmentIds& ids)
{
    for (const GarmentId id : ids) {
        if (!readGarments(id))
            continue;
        list.pendingGarmentIds.push_back(id);
        // The tile is null when the garment fell under a placeholder, and then there is nothing to
        // mark.
        if (GarmentIconLayout* tile = createGarmentModules(); tile && isWearing(id))
            showTileAsWorn(*tile);
    }
}

void BaseDressScene::showTileAsWorn(GarmentIconLayout& tile)
{
    addToPrevActiveLayouts(tile.garmentId, &tile);
    tile.toggleSelected(true);
    // May repeat an id that is already waiting. trackActiveGarmentIds removes duplicates later.
    outfit.garmentIdsToAdd.push_back(tile.garmentId);
}

// Adds the next batch of styles. It also runs as the load-more callback, so it checks the tab
// again and reports dataLoaded even when it added nothing.
void BaseDressScene::addStoreTypeLayouts()
{
    PlacableScrollView* view = getScrollView();
    if (tabs.current == StyleTab::Hair) {
        const bool fake = options().useFakeGarments;
        HairLists lists = loadHairVectors(fake);
        // The black colour stands for its whole style, so the other colours are dropped and get no
        // tile here.
        for (GarmentIds* ids : {&lists.unlocked, &lists.locked})
            std::erase_if(*ids, [](GarmentId id) { return !isBlackHair(id); });
        GarmentIds groups = lists.unlocked;
        if (!fake)
            groups.insert(groups.end(), lists.locked.begin(), lists.locked.end());

        // With 60 styles the calls stop at 26, 52 and 60. After that the end equals the count and
        // nothing more is added.
        const std::size_t end = std::min(groups.size(), hair.groupsListed + kGroupsPerLoad);
        // Unlocked styles come first in the joined list, so the index alone tells the two apart:
        // with 40 unlocked, index 40 is the first locked one.
        for (; hair.groupsListed < end; ++hair.groupsListed)
            view->addData(createHairGroupTile(groups[hair.groupsListed], hair.groupsListed >= lists.unlocked.size()));
    }
    view->dataLoaded();
}

StoreTypeLayout* BaseDressScene::createHairGroupTile(GarmentId hairId, bool locked)
{
    auto* tile = createLayout<StoreTypeLayout>(hairId, garmentName(hairId), options().useFakeGarments);
    if (!locked) {
        tile->onTap("btn", [this](Node* tapped) { activateHairFilter(tapped); });
        return tile;
    }

    // The lists from loadHairVectors carry only ids, so the value and text of the lock are looked
    // up again here.
    for (const auto& entry : readField(ownClosetId(), &UserGarmentsDataObject::lockedHair)) {
        if (entry.id != hairId)
            continue;
        tile->lock(StringUtil::convert<int>(entry.value));
        if (auto* picture = tile->find<DynamicButton>("img")) {
            picture->setMetadata("HairGroupLockedText", entry.text);
            picture->setMetadata("lockValue", entry.value);
        }
    }
    tile->onTap("btn", [this](Node* tapped) { activateHairGroupLocked(tapped); });
    return tile;
}

void BaseDressScene::updateHairAndMakeup()
{
    setupTabButton(StyleTab::Hair, kHairButton);
    setupTabButton(StyleTab::Makeup, kMakeupButton);
}

void BaseDressScene::removeHairSectionHeaders()
{
    if (hair.controller)
        hair.controller->removeSectionHeaders();
}

// The flyouts

void BaseDressScene::activateHairFilter(Node* tapped)
{
    // Done before the checks below, so a style loses its new mark even when the flyout does not
    // open.
    const std::string style = takeTappedStyle(*tapped);
    if (!checkIfAvatarLoaded() || overlays.hair)
        return;
    if (flyoutButtonsHeld())
        return;

    // With one of these overlays open, the tap closes it and opens nothing. The hair flyout needs
    // another tap.
    if (isBorrowOverlayOpen() || overlays.styleAdvice) {
        isBorrowOverlayOpen() ? closeBorrowOverlay() : closeStyleAdviceOverlay();
        onOverlayOpeningClosing(true);
    } else {
        openHairOverlay(style);
    }
}

// Expects a loaded avatar, which activateHairFilter checks beforehand, because the worn hair is
// read without a test.
void BaseDressScene::openHairOverlay(const std::string& style)
{
    const auto data = engine::make<HairOverlaySceneData>();
    data->hairIds = coloursOfStyle(style, ownClosetId());
    if (!options().useFakeGarments && options().isHairAccessoriesEnabled)
        data->accessoryIds = accessoriesForStyle(style, ownClosetId());
    data->currentHairId = catalogueIdOf(getAvatar()->getHair());
    data->currentHairAccessoryId = catalogueIdOf(getAvatar()->getHairAccessory());
    data->isPriceEnabled = options().isGarmentPriceEnabled;
    data->isInfoEnabled = options().isGarmentInfoEnabled;
    data->useFakeData = options().useFakeGarments;

    data->hairTapDelegate = data->accessoryTapDelegate = [this](Node* tapped) {
        activateBtnTapIcon(tapped);
        onOverlayOpeningClosing(false);
    };
    data->addToActiveLayoutsDelegate = [this](GarmentIconLayout* tile) {
        addToPrevActiveLayouts(tile->garmentId, tile);
    };
    data->closeDelegate = [this] {
        // Set to null before hairFlyoutClosed, so that a refresh started from there finds no
        // flyout and turns to the main list.
        overlays.hair = nullptr;
        hairFlyoutClosed();
    };

    // While the flyout is open the map tracks the flyout's tiles, so those of the list behind it
    // are dropped first.
    list.prevActiveLayouts.clear();
    overlays.hair = engine::make<HairOverlay>();
    overlays.hair->setSceneData(data);
    overlays.hair->useNewHairIcons = presentation.showHairMakeupFilters;
    presentFlyout(overlays.hair);
}

void BaseDressScene::activateAccessoryFilter(Node* tapped)
{
    if (overlays.accessory)
        return;
    overlays.accessory = engine::make<AccessoryOverlay>();
    // The accessory's id travels in the tag of the tapped node.
    overlays.accessory->accessoryId = tapped->getTag();
    overlays.accessory->eventId = getSceneEventID();
    overlays.accessory->addToActiveLayoutsDelegate = [this](GarmentIconLayout* tile) {
        addToPrevActiveLayouts(tile->garmentId, tile);
    };
    overlays.accessory->closeDelegate = [this] {
        overlays.accessory = nullptr;
        hairFlyoutClosed();
    };
    presentFlyout(overlays.accessory);
}

void BaseDressScene::hairFlyoutClosed()
{
    // The tracked tiles belong to the flyout that is closing, so their pointers go before the
    // scene reacts.
    list.prevActiveLayouts.clear();
    onOverlayOpeningClosing(false);
}

// The returned view tells updateGarmentSelectedStates which tiles to go through. Null means that
// the main list is meant.
PlacableScrollView* BaseDressScene::refreshHairOverlay()
{
    if (!overlays.hair)
        return nullptr;
    overlays.hair->updateGarmentSelectedStates();
    return overlays.hair->getScrollView();
}

// Tracks the visible flyout tiles of the first garment, and of the second unless firstOnly is set.
// The accessory lock is lifted for the first alone.
void BaseDressScene::selectHairandAccessory(GarmentId firstId, GarmentId secondId, bool firstOnly)
{
    if (!overlays.hair)
        return;
    for (GarmentIconLayout* tile : visibleTilesOf(overlays.hair->getScrollView())) {
        if (tile->garmentId == firstId)
            tile->setHairAccessoryLocked(false);
        if (tile->garmentId == firstId || (!firstOnly && tile->garmentId == secondId))
            addToPrevActiveLayouts(tile->garmentId, tile);
    }
}

void BaseDressScene::openRefineHairAndMakeup(bool forHair)
{
    if (overlays.hairAndMakeup)
        return;
    overlays.hairAndMakeup = engine::make<RefineHairAndMakeupOverlay>();
    // The overlay receives pointers to the scene's own tags, not copies, so these must stay in
    // place for as long as it uses them.
    overlays.hairAndMakeup->setData(&hair.tags.styles, &makeup.tags.styles, &hair.tags.colors, &makeup.tags.colors,
                                    this, forHair);
    presentFlyout(overlays.hairAndMakeup);
}

bool BaseDressScene::showRefinedHair()
{
    // False tells the caller that no sectioned tab exists, so nothing was rebuilt.
    if (!hair.controller)
        return false;
    hair.controller->clearScrollViewData();
    hair.tabSelected = HairSection::Styles;
    hair.controller->createBaseHairLook();
    return true;
}

bool BaseDressScene::takeApplyPixelRequest(bool forHair)
{
    // Reading the request also clears it, so it is answered with true once.
    return std::exchange(forHair ? options().fireHairApplyPixLogs : options().fireMakeupApplyPixLogs, false);
}

// Accessories

int BaseDressScene::findBlackHairMatch(const std::string& styleName)
{
    // Searches only hair the player has unlocked, and the first match wins. kNoGarment means that
    // the style is not owned in black.
    for (const GarmentId id : readField(HudTopLayout::getCachedUserID(), &UserGarmentsDataObject::unlockedHair)) {
        if (isHairOfStyle(id, styleName) && isBlackHair(id))
            return id;
    }
    return kNoGarment;
}

// Zero stands for no accessory, which is also the answer when the avatar is missing or wears none.
int BaseDressScene::getCompatibleHairAccessoryId(int hairId)
{
    const Garment* worn = getAvatar() ? getAvatar()->getHairAccessory() : nullptr;
    return worn ? accessoryVariantFor(hairId, worn->catalogueId) : 0;
}

void BaseDressScene::addBackHairAccessoryIfPossible(GarmentId hairId, GarmentId accessoryId)
{
    if (const GarmentId variant = accessoryVariantFor(hairId, accessoryId)) {
        // Joins the variant to what is already queued, without a history entry and without
        // starting the dressing. That is left to the caller.
        wearHairOrAccessory(variant, false, true);
        selectHairandAccessory(variant, kNoGarment, true);
    }
}

void BaseDressScene::changeToBlackHairIfNeeded(GarmentId accessoryId)
{
    const std::string style = garmentSecondaryTitle(accessoryId);
    // An accessory's secondary title names the hair style it belongs to. Hair of that style stays
    // on in its present colour, and otherwise the black one is queued.
    if (garmentName(catalogueIdOf(getAvatar()->getHair())) != style) {
        if (const GarmentId black = findBlackHairMatch(style); black != kNoGarment)
            wearHairOrAccessory(black, false, true);
    }

    // New hair takes the accessory off, so it has to go on first.
    if (GarmentBatch& queued = outfit.queued; queued.garments.size() >= 2) {
        std::swap(queued.garments.front(), queued.garments.back());
        // Versions are matched to garments by position, so both lists need the same swap:
        // accessory, hair becomes hair, accessory.
        std::swap(queued.versions.front(), queued.versions.back());
    }
}

// With queueOnly the garment just joins the batch. Otherwise this is a full try-on, with history,
// click tracking and the start of dressing.
void BaseDressScene::wearHairOrAccessory(GarmentId garmentId, bool clearQueued, bool queueOnly)
{
    if (!queueOnly) {
        // Saved before anything changes, so that undo leads back to the look before this tap.
        saveToHistory();
        checkIfStartedDressing();
        ActionDataManager::singleton()->saveClickTrackingData("avatar_garment_tap", garmentId);
    }
    if (clearQueued)
        outfit.queued.clear();

    // An id unknown to the registry ends the call here. By then the history is saved and the queue
    // may have been emptied.
    Garment* garment = GarmentManager::singleton()->getGarmentForID(garmentId);
    if (!garment)
        return;
    outfit.queued.add(garment, garmentValue(garmentId, &GarmentDataManager::getVersion));
    outfit.garmentIdsToAdd.push_back(garmentId);
    if (!queueOnly) {
        noteFirstTryOn();
        queueDressing();
    }
}

// Collects the style name of each catalogue accessory that carries this name, and returns the
// joined names with their number. Variants for different styles share a name and differ in the
// secondary title.
BaseDressScene::HairStyleList BaseDressScene::getSortedHairAccessoryHairList(const std::string& accessoryName)
{
    std::vector<std::string> styles;
    for (const GarmentId id : storeData().hairAccessoryIds) {
        if (garmentValue(id, &GarmentDataManager::getSuperType) == "hair_accessory" && garmentName(id) == accessoryName)
            styles.push_back(garmentSecondaryTitle(id));
    }
    return {joinStyleNames(styles), static_cast<int>(styles.size())};
}

} // namespace velloquin
