// The shop list's frame: its place between the bars, its filters and its low-currency row.

#include "Avatar/GarmentManager.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Base/Clock.h"
#include "Layouts/Feed/AlertLayout.h"
#include "Layouts/Filters/FilterHeaderLayout.h"
#include "Layouts/Filters/FilterLayout.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Shop/ShopLevelTwo.h"
#include "Layouts/Shop/EarnCashInvite.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/ShopTiles.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalData.h"
#include "UI/Layout/Placer.h"
#include "UI/MainScene.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <utility>

namespace velloquin {

using engine::Node;

REGISTER_SCENE(ShopLevelTwo);

namespace {

constexpr const char* kLastPromotionKey = "shop_promote_time";

bool hasWaitedForPromotion(std::int32_t interval)
{
    // With nothing saved, the promotion has not been shown yet and is due at once.
    const std::string saved = loadLocalData("LocalData", kLastPromotionKey, true);
    if (saved.empty())
        return true;
    const double seconds =
        static_cast<double>(engine::Clock::wallSeconds()) - static_cast<double>(StringUtil::convert<long long>(saved));
    // For an interval of 1 the sum in brackets must pass 1000000. After 700 seconds, a microsecond
    // part of 400000 gives 1100000 and the promotion is due, while 200000 gives 900000 and it is
    // not.
    const auto microseconds = static_cast<double>(engine::Clock::wallMicroseconds() % 1'000'000);
    // The units are mixed, but the intervals that servers send are tuned to this sum.
    return (microseconds + seconds * 1000) / 1000 > interval * 1000.0;
}

/// The text of the row that offers cash, when the player is short of it and has not been told lately.
std::optional<std::string> dueLowCurrencyText()
{
    // A player whose model cannot be read counts as having nothing, and so as short of currency.
    // The sum is made in 64 bits.
    std::int64_t currency = 0;
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID()))
        currency = std::int64_t{user->cash} + user->diamonds;
    const auto game = readModel<GameDataObject>();
    // A balance equal to the threshold is not short. The saved time is read last, only for a
    // player who is.
    if (!game || currency >= game->lowCurrencyThreshold || !hasWaitedForPromotion(game->lowCurrencyInterval))
        return std::nullopt;
    return HudTopLayout::getFontSymbol("cash_multi") + " " + game->lowCurrencyText;
}

/// Takes a part through its exit once: as it leaves its parent, or by itself when the list has dropped it already.
void dismantle(PlacableLayout* part)
{
    if (!part)
        return;
    // Marked before the removal, so that the part already knows it is leaving when its exit runs.
    part->setisExiting(true);
    if (part->getParent())
        part->removeFromParent();
    else if (part->isRunning())
        part->onExit();
}

} // namespace

ShopLevelTwo::ShopLevelTwo()
{
    layoutName = HudTopLayout::getUserUIVersion() == HudTopLayout::kModernVersion ? "shop_ultra" : "shop";
}

// The filter data is shared and outlives the scene. Clearing it here and not in onExit lets the
// player's choices last while the scene is off stage, yet keeps them from the next shop scene.
ShopLevelTwo::~ShopLevelTwo()
{
    filterData().clearFilterData();
}

// The order is binding. The layout must be parsed before setUpList uses its scroll view, and
// fitListUnderFilterHeader reads filterHeader without a null check, so setupTabBar must have run
// by then.
void ShopLevelTwo::onEnter()
{
    parseIfEmpty();
    setUpList();
    LevelTwo::onEnter();
    fitListUnderFilterHeader();

    if (getParent() == MainScene::singleton()->getLayerByName(MainScene::kGameLayer))
        hud().setUserGarmentDataID(HudTopLayout::getCachedUserID());
    // An eventId of -1 means that the shop was opened without an event.
    if (const auto* data = sceneDataAs<LevelTwoData>(); data && data->eventId != -1)
        adoptEvent(*data);
    filterData().updateFilterCategoryCount();
    setUpHeader();
    // Filling the list is handed to the work queue, after the list has its size and delegates and
    // the filter counts are up to date.
    postWork(this, "refilter_shop_level_two", &ShopLevelTwo::refilter);
}

// The divider and the header are taken down one by one, before the list drops its rows. Each
// member is set to null first, so setupTabBar builds a new header on the next entry. The panel
// loses its pointer to this scene before the base class exits.
void ShopLevelTwo::onExit()
{
    dismantle(std::exchange(seasonDivider, nullptr));
    dismantle(std::exchange(filterHeader, nullptr));
    emptyTilePool();
    if (PlacableScrollView* list = getScrollView())
        list->clearData();
    if (FilterLayout* panel = getFiltersIfCreated())
        panel->setOwner(nullptr);
    LevelTwo::onExit();
}

void ShopLevelTwo::setUpList()
{
    PlacableScrollView* list = getScrollView();
    list->setDoesSwallowTouch(false);
    // Must match the count by which garmentIconWorker closes its placeholder rows, or rows with
    // tiles and rows without would hold different numbers of garments.
    list->nodesPerCell = kShopTilesPerRow;
    list->loadCellDelegate = {this, &ShopLevelTwo::loadCell};
    list->unloadCellDelegate = {this, &ShopLevelTwo::unloadCell};
    list->loadMoreDelegate = {this, &ShopLevelTwo::loadMoreData};
}

void ShopLevelTwo::fitListUnderFilterHeader()
{
    // With a viewable height of 1000 and a header of 120, both areas become 880 high and are
    // placed 120 below the top. They get the same height, so the filter panel covers the list's
    // area.
    const float headerHeight = filterHeader->getContentSize().height;
    for (Node* area : {find("content"), find("filter_list_placeholder")}) {
        if (!area)
            continue;
        area->setContentSize({area->getContentSize().width, Placer::getViewableSize().height - headerHeight});
        area->setPositionY(Placer::getViewableTopPosition().y - headerHeight);
    }
    getScrollView()->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
}

void ShopLevelTwo::setUpHeader()
{
    if (!GarmentManager::singleton()->savedOutfit.active)
        setVisibleAndEnabled("header.shop.btn_info", false);
    // The scene can use one of two layouts, so the title is looked for before it is set.
    if (hasPlacedElement("header.shop.txt_title"))
        setLocalizedText("header.shop.txt_title", "shop", Fit::Shrink);
    setUpEarnCashButton(*this);
}

void ShopLevelTwo::setupTabBar()
{
    // A second call keeps the header that is there, with its handlers and pills.
    if (filterHeader)
        return;
    filterHeader = createLayout<FilterHeaderLayout>();
    // Changes made while the panel stands open come through here too, but refilter ignores them
    // until it closes.
    filterHeader->setFilterDelegate([this] { refilter(); });
    filterHeader->setDeselectPillHandler({&filterData(), &FilterData::pillDeselectPressed});
    filterHeader->setOpenFilterHandler({this, &ShopLevelTwo::openFilter});
    filterHeader->setChildVisible("txt_title", false);

    // The header may lack some of the buttons; a missing one is skipped.
    const auto bind = [this](PlacableButton* button, void (ShopLevelTwo::*handler)(Node*)) {
        if (button)
            button->setActivateHandler({this, handler});
    };
    bind(filterHeader->getBtnFilter(), &ShopLevelTwo::openFilter);
    bind(filterHeader->getBtnCancel(), &ShopLevelTwo::closeFilter);
    bind(filterHeader->getBtnClear(), &ShopLevelTwo::clearFilter);

    if (Node* placeholder = find("filter_header_placeholder")) {
        placeholder->setContentSize(filterHeader->getContentSize());
        placeholder->setPositionY(Placer::getViewableTopPosition().y);
        placeholder->addChild(filterHeader);
    }
}

/// Made on first need; null while there are no filters.
FilterLayout* ShopLevelTwo::filterPanel()
{
    // The placeholder is looked up only while the filters have not been made. Without one nothing
    // is created, and callers get null.
    if (Node* placeholder = isFilterInitialized() ? nullptr : find("filter_list_placeholder"))
        createFilters(placeholder, false);
    return getFiltersIfCreated();
}

void ShopLevelTwo::openFilter(Node*)
{
    FilterLayout* panel = filterPanel();
    // This is also the panel's own openHandler, so it can be reached again while the panel is open
    // or moving; such calls end here.
    if (!panel || panel->isOpen() || panel->getisAnimating())
        return;
    filterHeader->showCloseOptions(true);
    // Bound here and not in setupTabBar, because the panel may not exist until the first opening.
    filterHeader->setSelectPillHandler({panel, &FilterLayout::pillSelectPressed});
    panel->openHandler = {this, &ShopLevelTwo::openFilter};
    panel->playShowEffect();
    panel->onSwallowedTap("btn", TapHandler(this, &ShopLevelTwo::closeFilter));
    panel->setChildEnabled("btn", true);
}

void ShopLevelTwo::closeFilter(Node* sender)
{
    FilterLayout* panel = getFiltersIfCreated();
    // The panel decides whether the sender may close it. If it refuses, the header and the list
    // stay as they are.
    if (!panel || !panel->closeByTapOf(sender))
        return;
    filterHeader->showCloseOptions(false);
    // Must follow the closing, since refilter does nothing while the panel is open and at rest.
    refilter();
}

void ShopLevelTwo::clearFilter(Node* sender)
{
    // The pills go even when no panel can be made.
    filterHeader->clearHorizontalScrollview();
    FilterLayout* panel = filterPanel();
    if (!panel)
        return;
    panel->clearPressed(sender);
    // With the panel open the button stays, so that further choices can be cleared as well.
    if (PlacableButton* clear = filterHeader->getBtnClear(); clear && !panel->isOpen())
        clear->setVisibleAndEnabled(false);
}

void ShopLevelTwo::reloadScene()
{
    if (FilterLayout* panel = filterPanel()) {
        panel->updateFilterText();
        // Matches any filter key that begins with "Brand", not just that exact word.
        const auto isBrand = [](const auto& selected) { return selected.first.starts_with("Brand"); };
        if (std::ranges::any_of(filterData().currentFilters, isBrand))
            panel->forceActivateCategoryFilter("Brand");
    }
    refilter();
}

void ShopLevelTwo::checkShowEarnCashAlert()
{
    if (hud().facts.emailPermissions)
        return;
    const auto text = dueLowCurrencyText();
    // Set on both outcomes, since sceneRegainedFocus removes an alert row only when this is false.
    setShowingEarnAlert(text.has_value());
    if (!text)
        return;
    // Saved as the row is shown, so the next wait counts from this moment.
    saveLocalData(std::to_string(engine::Clock::wallSeconds()), kLastPromotionKey, "LocalData", true);
    auto* alert = createLayout<AlertLayout>(*text, "alert", AlertLayout::alertTextType::SingleLine);
    alert->setLink("IAPPlusEarnPopup", "generic");
    getScrollView()->addRow(alert);
}

void ShopLevelTwo::sceneRegainedFocus()
{
    if (PlacableScrollView* list = getScrollView()) {
        const bool hasAlertRow = getChildOfType<AlertLayout>(list->getCellAtIndex(0)) != nullptr;
        // The exchange stands first so that the purchase flag is lowered on every return, whatever
        // the other conditions say. Placed after them, it could stay raised and remove a row on
        // some later return.
        if (std::exchange(refreshAfterPurchase, false) && hasAlertRow && !showingEarnAlert)
            removeFirstRow();
        list->scrollEnabled = true;
    }
    LevelTwo::sceneRegainedFocus();
}

} // namespace velloquin
