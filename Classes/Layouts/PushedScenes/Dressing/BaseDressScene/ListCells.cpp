// The list's tiles: making them, handing them from the rows that leave the view to those that enter it, and fetching
// their garments.
#include "Avatar/GarmentDownloadManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Layouts/Dressing/StyleListRefine.h"
#include "Layouts/Events/EventDataRestrictionHelper.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/MakeupIconLayout.h"
#include "Network/Actions/BuyGarment.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <cmath>

namespace velloquin {
namespace {

/// In points per frame. A list that moves faster shows its tiles too briefly to fetch their garments.
constexpr float kFastestDownloadingScroll = 10;

/// The section that a row heads, or 0.
int sectionOf(const ScrollCell& cell)
{
    // Relies on the section values running without a gap from kBorrowSection to kOwnedSection.
    // Rows of garments must keep a tag outside that range, or loadCell and unloadCell would treat
    // them as headers and neither fill nor empty them.
    return cell.getTag() >= kBorrowSection && cell.getTag() <= kOwnedSection ? cell.getTag() : 0;
}

bool isMovingToTop(const ScrollCell& cell)
{
    // A cell without an owner counts as not moving to the top.
    return cell.owner && cell.owner->getLastMoveDirection() == PlacableScrollView::MoveDirection::Forward;
}

} // namespace

bool BaseDressScene::isBeautyTab() const
{
    return tabs.current == StyleTab::Hair || tabs.current == StyleTab::Makeup;
}

/// While the bandwidth saver is at work, a garment that is not the player's waits until its tile comes to rest.
bool BaseDressScene::fetchesWithIcon(GarmentId garmentId) const
{
    // One of the three conditions is enough. When all fail, the tile is made without building its
    // icon from the assets, and downloadVisibleGarments asks for the garment once the list moves
    // slowly enough.
    return isBeautyTab() || !HudTopLayout::isConnectedWithTheType(downloadSettings_) || ownsGarment(garmentId) == true;
}

GarmentIconLayout* BaseDressScene::newTile(GarmentId garmentId, bool makeup)
{
    // The flag alone is not enough: outside the hair and makeup tabs a garment gets an ordinary
    // tile even if `makeup` is true.
    if (isBeautyTab() && makeup) {
        auto* tile = engine::create<MakeupIconLayout>(garmentId);
        if (HudTopLayout::getUserAvatarVersion() != HudTopLayout::kClassicVersion) {
            tile->setIsModern(true);
            tile->setModernFace(getModernFace());
        }
        return tile;
    }
    auto* tile = engine::create<GarmentIconLayout>(garmentId,
                                                   GarmentTileOptions{.buildIconFromAssets = fetchesWithIcon(garmentId),
                                                                      .useAltLayout = isBeautyTab(),
                                                                      .isPriceEnabled = options().isGarmentPriceEnabled,
                                                                      .isInfoEnabled = options().isGarmentInfoEnabled,
                                                                      .useFakeData = options().useFakeGarments});
    if (!isBeautyTab())
        bindBorrowHandlers(*tile);
    return tile;
}

// The handlers look at the scene's loan when they are called, not when they are bound, so a tile
// needs no new binding when the loan changes or ends.
void BaseDressScene::bindBorrowHandlers(GarmentIconLayout& tile)
{
    tile.setborrowDelegate([this](GarmentId) { openBorrowOverlay(); });
    tile.setcanBorrowDelegate([this](GarmentId id) { return eligibleToBeBorrowed(id); });
    tile.setGetBorrowedGarmentId([this] { return outfit.loan.garmentId; });
    tile.setWearBorrowedGarment([this] { outfit.loan.end(); });
}

GarmentIconLayout* BaseDressScene::createModule(GarmentId garmentId, bool makeup)
{
    GarmentIconLayout* tile = newTile(garmentId, makeup);
    // Matches unloadCell, which pools tiles unless the filtered makeup tab is showing. A pooled
    // tile has to outlive its exit from the row; a makeup tile is dropped with it.
    tile->keepAliveOnExit = !getShowingMakeupIcons();
    tile->isDressingRoomTile = true;
    tile->hideOptionButtons = sceneKind == SceneKind::FashionFix;
    if (isEventStyleScene())
        tile->eventId = getSceneEventID();
    tile->parseIfEmpty();
    bindTile(*tile);
    tile->setButtonStates(ownClosetId());

    // The check for a positive id keeps an option left at 0 from matching. A reused tile does not
    // pass through here, so only a newly made one fires the event.
    if (garmentId > 0 && garmentId == options().moveGarmentIdToTopOfList)
        GuidedFlowManager::fireEvent("SORT_GARMENT_ICON_TO_TOP", static_cast<engine::Node*>(tile));
    return tile;
}

/// What a new tile and a reused one both need for their garment.
void BaseDressScene::bindTile(GarmentIconLayout& tile)
{
    const GarmentId id = tile.garmentId;
    // Stays empty outside event scenes and for other super types. The empty result is still
    // written to the tile, which clears what a reused one held for its last garment.
    std::set<int> broken;
    if (isEventStyleScene() && garmentValue(id, &GarmentDataManager::getSuperType) == "garment")
        broken = EventDataRestrictionHelper::garmentBreaksRestriction(getSceneEventID(), id);
    // Has to come before the next line, which moves the set away.
    tile.setBreaksRestriction(!broken.empty());
    tile.setRestrictionFilterID(std::move(broken));

    setLayoutProperties(&tile);
    tile.setBoughtGarmentCB([this](GarmentId bought) { checkToResetBorrowAndUnownedAfterBuy(bought); });
}

bool BaseDressScene::wasBorrowedForResubmit(GarmentId garmentId) const
{
    return garmentId == outfit.resubmission.loan.garmentId && isResubmit();
}

void BaseDressScene::setLayoutProperties(GarmentIconLayout* tile)
{
    tile->setModalButtonEnabled(false);
    tile->isDressingRoomTile = true;
    // Runs at each binding, which is why reuseTile first removes the tap handlers of "btn";
    // otherwise one tap could be handled more than once.
    tile->onTap("btn", TapHandler(this, &BaseDressScene::activateBtnTapIcon));
}

void BaseDressScene::initializeGarmentIconLayouts(GarmentIconLayout* tile, GarmentId garmentId, bool invert)
{
    if (options().useFakeGarments && hud().wardrobe.garmentDataId != 0)
        hud().setUserGarmentDataID(0);
    // `invert` turns the answer round: a garment that is worn shows as not worn, and one that is
    // not worn shows as worn and joins garmentIdsToAdd.
    const bool worn = isWearing(garmentId) != invert;
    tile->setButtonStates(ownClosetId());
    tile->initializeShopStyleStates();
    tile->showCurrentButtonStates(worn);
    if (worn)
        outfit.garmentIdsToAdd.push_back(garmentId);
    tile->toggleSelected(worn);
}

/// A tile fills itself as it enters the scene, so its marks come after it has joined its row.
void BaseDressScene::markTileForRow(GarmentIconLayout& tile, int row)
{
    if (isBeautyTab()) {
        tile.initializeShopStyleStates();
        return;
    }
    // With shopSectionRow 12 and borrowFilterRow 30, rows 0 to 11 and those from 31 on may show
    // the label, while rows 12 to 30 may not. Without a borrow section the limit is 99999, so
    // ordinary rows never count as lent.
    const bool lent = row > list.borrowFilterRow;
    tile.setCanShowUnwornLabel(lent || list.shopSectionRow < 0 || row < list.shopSectionRow);
    tile.setRestrictionIcon();
    initializeGarmentIconLayouts(&tile, tile.garmentId);
    if (lent)
        markBorrowTile(tile);
}

// The pool must not be empty; loadCell checks that first. The reference is moved out before the
// pop, so the tile stays alive until its new row takes it.
engine::Ref<GarmentIconLayout> BaseDressScene::reuseTile(GarmentId garmentId)
{
    const engine::Ref<GarmentIconLayout> tile = std::move(list.layoutPool.front());
    list.layoutPool.pop_front();

    tile->setIsSleepingFriend(false);
    tile->setIsClanBought(false);
    tile->setIsClanBorrowable(false);
    tile->setIsBorrowable(false);
    tile->setBreaksRestriction(false);
    tile->toggleSelected(false);
    tile->showDownloadIcon(false);
    tile->removeTapHandlers("btn");

    tile->deleteGarmentIcon();
    // The new id goes in before the icon is set up and before bindTile, which reads the id from
    // the tile to work out restrictions.
    tile->garmentId = garmentId;
    tile->intializeGarmentIconLayout(fetchesWithIcon(garmentId));
    bindTile(*tile);
    return tile;
}

void BaseDressScene::setLoadUnloadCallbacks()
{
    removeHairSectionHeaders();
    if (PlacableScrollView* view = getScrollView()) {
        view->loadCellDelegate = {this, &BaseDressScene::loadCell};
        view->unloadCellDelegate = {this, &BaseDressScene::unloadCell};
    }
}

void BaseDressScene::loadCell(ScrollCell* cell)
{
    if (const int section = sectionOf(*cell)) {
        // A header that comes back from above uncovers the section before its own.
        if (isMovingToTop(*cell) && list.styleRefineLayout)
            refineLayoutSelectButton(std::min<int>(section + 1, kOwnedSection));
        // The numbers are those of the makeup bar, where 1 is the button for all makeup and 2 the
        // one for favourites. selectMakeupRefineButton ignores the number that doesn't belong to
        // the listed section.
        if (isMovingToTop(*cell) || section == 1)
            selectMakeupRefineButton(section == 1 ? 1 : 2);
        return;
    }
    const auto row = list.rowGarmentIds.find(cell->index);
    // A row that still has its tiles is left alone, so loading it twice doesn't double them.
    if (cell->getChildrenCount() > 0 || row == list.rowGarmentIds.end())
        return;

    const bool makeup = getShowingMakeupIcons();
    // Loops over a copy of the ids, so a change to rowGarmentIds while tiles are made can't upset
    // the loop.
    for (const GarmentId id : GarmentIds(row->second)) {
        const engine::Ref<GarmentIconLayout> tile =
            makeup || list.layoutPool.empty() ? engine::Ref(createModule(id, makeup)) : reuseTile(id);
        cell->loadCellData(tile);
        markTileForRow(*tile, cell->index);
        markIfWorn(*tile);
        // unloadCell offers the garment for sale when its tile leaves the view. Now that the tile
        // is back, the alert goes.
        if (isTryingOn(id) && isGarmentAlertVisible())
            activateStyleAlert(false, true);
    }
    trackActiveGarmentIds();
}

void BaseDressScene::unloadCell(ScrollCell* cell)
{
    if (const int section = sectionOf(*cell)) {
        // The reverse of loadCell: a header that leaves while the list moves away from the top has
        // brought its own section into view, so that section is selected.
        if (!isMovingToTop(*cell)) {
            refineLayoutSelectButton(section);
            selectMakeupRefineButton(section);
        } else if (section == 1) {
            selectMakeupRefineButton(2);
        }
        return;
    }
    if (!list.rowGarmentIds.contains(cell->index))
        return;

    const bool pooled = !getShowingMakeupIcons();
    for (engine::Node* child : cell->getChildren()) {
        auto* tile = dynamic_cast<GarmentIconLayout*>(child);
        if (!tile)
            continue;
        // Limited to the garments tab, and held back while a purchase is running.
        if (isTryingOn(tile->garmentId) && tabs.current == StyleTab::Garments && !BuyGarment::bBuying)
            offerToBuy(tile->garmentId);
        removeLayoutFromPreactiveLayouts(tile->garmentId, tile);
        // The pool takes its reference before the row lets go of its children below, so the tile
        // is never without an owner.
        if (pooled)
            list.layoutPool.emplace_back(tile);
    }
    cell->removeAllChildren(!pooled);
}

/// Worn, but neither owned nor borrowed.
bool BaseDressScene::isTryingOn(GarmentId garmentId)
{
    // A borrowed garment is left out by its id, since it is worn without being owned and must not
    // raise the offer to buy.
    return isWearing(garmentId) && garmentId != outfit.loan.garmentId && ownsGarment(garmentId) == false;
}

void BaseDressScene::offerToBuy(GarmentId garmentId)
{
    addGarmentAlertLayout(true);
    setGarmentAlertText(garmentValue(garmentId, &GarmentDataManager::getName), true);
    activateStyleAlert(true, true);
}

void BaseDressScene::scrollMoved(float delta)
{
    // The direction doesn't matter: a delta of 9 or -9 starts downloads, one of 10 or more does
    // not, and neither does 0.
    if (delta != 0 && std::abs(delta) < kFastestDownloadingScroll)
        downloadVisibleGarments();
}

void BaseDressScene::downloadVisibleGarments()
{
    if (!HudTopLayout::isConnectedWithTheType(downloadSettings_))
        return;
    for (GarmentIconLayout* tile : visibleTilesOf(getScrollView())) {
        tile->showDownloadIcon(GarmentDownloadManager::getInstance()->createDownloadRequest(
            tile->garmentId, kDressingDownloadPriority, &list, {this, &BaseDressScene::visibleGarmentDownloaded}));
    }
}

// Looks the tiles up again by id, because a tile may have been reused for another garment since
// the request. The loop runs on after a match, as the same garment can be shown twice.
void BaseDressScene::visibleGarmentDownloaded(GarmentId garmentId)
{
    for (GarmentIconLayout* tile : visibleTilesOf(getScrollView())) {
        if (tile->garmentId == garmentId)
            tile->showDownloadIcon(false);
    }
}

} // namespace velloquin
