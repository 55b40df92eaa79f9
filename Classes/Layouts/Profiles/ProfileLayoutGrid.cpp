// The grids of the closet, looks and likes pages: tiles four to a row, built as their rows come into view.

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Shop/BrandInfoSceneData.h"
#include "Layouts/Profiles/ProfileLayout.h"
#include "Layouts/Profiles/ProfileModuleLayout.h"
#include "Layouts/Shop/BrandIconLayout.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/TabbedLayout.h"

#include <algorithm>

namespace velloquin {

namespace {

constexpr const char* kActivateTabsWork = "profile_activate_tabs";
/// Group headers take turns at the top of the list, under the bar of the groups.
constexpr int kGroupHeaderTurns = 1;
constexpr int kIconPrecedence = 100;

bool isGroupHeader(int kind)
{
    return kind >= ProfileLayout::kLikedGarmentsHeader && kind <= ProfileLayout::kLikedBrandsHeader;
}

void openBrand(engine::Node* sender)
{
    const auto* tile = sender ? sender->findAncestor<BrandIconLayout>() : nullptr;
    if (!tile)
        return;
    const auto data = engine::make<BrandInfoSceneData>(static_cast<std::int32_t>(tile->getObjectDataId()));
    sceneStack().pushPopup("BrandInfoPopup", "modal_brand", data);
}

} // namespace

bool ProfileLayout::hasBonus(std::int64_t garmentId)
{
    const auto closet = readModel<UserGarmentsDataObject>(HudTopLayout::getCachedUserID());
    if (!closet)
        return false;
    return closet->isUnworn(garmentId);
}

PlacableLayout* ProfileLayout::getModule(std::int64_t id, int kind)
{
    switch (kind) {
    case kGarmentTile: {
        if (!readGarments(static_cast<std::int32_t>(id)))
            return nullptr;
        auto* tile = engine::create<GarmentIconLayout>(static_cast<std::int32_t>(id));
        tile->showBonusTag = hasBonus(id);
        tile->parseIfEmpty();
        return tile;
    }
    case kLookCard: {
        auto* card = engine::create<ProfileModuleLayout>(id, std::string(), true);
        card->parseIfEmpty();
        card->setUserProfileDataFromCachedObject();
        return card;
    }
    case kBrandTile: {
        auto* tile = createLayout<BrandIconLayout>(static_cast<std::int32_t>(id), true);
        tile->onTap("btn", TapHandler(openBrand));
        return tile;
    }
    case kLikedGarmentsHeader:
        return createSeparator(localized("localization_liked_garments"));
    case kLikedLooksHeader:
        return createSeparator(localized("localization_liked_looks"));
    case kLikedBrandsHeader:
        return createSeparator(localized("localization_liked_brands"));
    default:
        return nullptr;
    }
}

PlacableLayout* ProfileLayout::createSeparator(const std::string& title)
{
    PlacableLayout* separator = createAndParseLayout("location_selector_header");
    if (auto* label = separator->findOptional<PlacableLabel>("txt_title")) {
        label->setHorizontalAlignment(engine::TextHAlignment::Center);
        // The selector's title leaves room for its arrow on the right; a group's title is centred on the whole row.
        const float margin = label->getBoundingBox().minX();
        const float width = separator->getContentSize().width - 2 * margin;
        if (width > 0) {
            label->setContentSize({width, label->getContentSize().height});
            label->setPositionX(label->getPositionX() + margin - label->getBoundingBox().minX());
        }
    }
    separator->setText("txt_title", title, Fit::Shrink);
    if (separator->hasPlacedElement("icn_arrow"))
        separator->setChildVisible("icn_arrow", false);
    if (separator->hasPlacedElement("btn_location_set"))
        separator->setChildEnabled("btn_location_set", false);
    // The selector's wheel, shown while it waits for the place, is not a group title's.
    for (const char* part : {"icn_spinner"}) {
        if (separator->hasPlacedElement(part))
            separator->setChildVisible(part, false);
    }
    return separator;
}

engine::Size ProfileLayout::sizeOfKind(int kind)
{
    const auto known = sizes.find(kind);
    if (known != sizes.end())
        return known->second;
    // Measured once, on a module of the kind.
    const engine::Ref<PlacableLayout> module = getModule(-1, kind);
    const engine::Size size = module ? module->getContentSize() : engine::Size();
    if (module)
        sizes[kind] = size;
    return size;
}

std::vector<ProfileLayout::ModuleInfo> ProfileLayout::getPlacedModules() const
{
    std::vector<ModuleInfo> placed;
    for (const auto& [cell, modules] : cellModules)
        placed.insert(placed.end(), modules.begin(), modules.end());
    return placed;
}

void ProfileLayout::createGarmentIcons()
{
    if (!scrollView)
        return;
    for (const ModuleInfo& module : moduleQueue) {
        const bool sizeKnown = sizes.contains(module.kind);
        if (!scrollView->isRowFull() || (isGroupHeader(module.kind) && !sizeKnown))
            addBuiltModule(module);
        else
            addLazyModule(module);
    }
    moduleQueue.clear();
    // Ends the wheel, and fills the rows of the new placeholders that are in view.
    scrollView->dataLoaded();
    addWorkOrder(0, {this, &ProfileLayout::activateTabs}, kActivateTabsWork);
    iconsCreated = true;
}

void ProfileLayout::addBuiltModule(const ModuleInfo& module)
{
    PlacableLayout* built = getModule(module.id, module.kind);
    if (!built)
        return;
    sizes[module.kind] = built->getContentSize();
    ScrollCell* cell = nullptr;
    if (isGroupHeader(module.kind)) {
        cell = scrollView->addSectionHeader(built);
        cell->headerGroup = kGroupHeaderTurns;
        groupCells[module.kind] = cell->index;
        rowFill = 0;
    } else {
        cell = scrollView->addData(built);
        ++rowFill;
    }
    cellModules[cell->index].push_back(module);
}

void ProfileLayout::addLazyModule(const ModuleInfo& module)
{
    if (isGroupHeader(module.kind)) {
        ScrollCell* cell = scrollView->addPlaceholder(sizes[module.kind]);
        scrollView->getLastCell()->setSectionHeader(true);
        cell->headerGroup = kGroupHeaderTurns;
        groupCells[module.kind] = cell->index;
        cellModules[cell->index].push_back(module);
        rowFill = 0;
        return;
    }
    const engine::Size size = sizeOfKind(module.kind);
    if (size.isZero())
        return;
    if (rowFill % kGridWidth == 0)
        scrollView->addPlaceholder({size.width * kGridWidth, size.height});
    ++rowFill;
    cellModules[scrollView->getLastCell()->index].push_back(module);
}

void ProfileLayout::loadCell(ScrollCell* cell)
{
    if (!cell)
        return;
    // Only a list that builds its rows as they come into view reports the rows that the scroll brings; one that has
    // built them all reports rows it reloads, which say nothing of where the player looks. Nor do the rows that the
    // move to a chosen group brings: the next group's first row among them took the mark from the group chosen, and
    // the bar marked a group other than the page's, so they are passed over while the layout moves the list.
    if (iconsCreated && subTabBar && scrollView && scrollView->isRowFull() && !isMovingCell)
        followScrollWithSubTabs(cell->index);
    if (ProfileModuleLayout::reloadCardsOf(cell))
        return;
    const auto recorded = cellModules.find(cell->index);
    if (recorded == cellModules.end())
        return;
    for (const ModuleInfo& module : recorded->second) {
        if (PlacableLayout* built = getModule(module.id, module.kind))
            cell->loadCellData(built);
    }
}

void ProfileLayout::unloadCell(ScrollCell* cell)
{
    if (!cell)
        return;
    if (cellModules.contains(cell->index) && cell->index > firstCellIndex + kRowsKeptBuilt &&
        currentPage != kLikesPage && !cell->isSectionHeader()) {
        cell->removeAllChildren(true);
    } else {
        for (engine::Node* child : cell->getChildren()) {
            if (auto* card = dynamic_cast<ProfileModuleLayout*>(child))
                card->deleteGarmentIcon();
        }
    }
    engine::textureCache().removeUnusedTextures();
}

void ProfileLayout::rePrioritizeWorkOrders(int)
{
    if (!scrollView)
        return;
    for (ScrollCell* cell : scrollView->getVisibleCells()) {
        for (engine::Node* child : cell->getChildren()) {
            const auto* card = dynamic_cast<ProfileModuleLayout*>(child);
            if (card && card->getGarmentIcon())
                WorkQueue::getInstance()->rePrioritizeWorkers(card->getGarmentIcon(), kIconPrecedence);
        }
    }
}

// The likes page

void ProfileLayout::createLikedIcons()
{
    createRefineTabs();
    const struct {
        int header;
        int tile;
        const std::vector<std::int64_t>& ids;
    } groups[] = {{kLikedGarmentsHeader, kGarmentTile, likedGarmentIds},
                  {kLikedLooksHeader, kLookCard, likedLookIds},
                  {kLikedBrandsHeader, kBrandTile, likedBrandIds}};
    for (const auto& group : groups) {
        if (group.ids.empty())
            continue;
        moduleQueue.push_back({-1, group.header});
        for (const std::int64_t id : group.ids)
            moduleQueue.push_back({id, group.tile});
        createGarmentIcons();
    }
    if (scrollView)
        scrollView->dataLoaded();

    int group = requestedLikesGroup == kLikedLooksHeader || requestedLikesGroup == kLikedBrandsHeader
                    ? requestedLikesGroup
                    : kLikedGarmentsHeader;
    if (requestedLikesGroup == -1 || !groupCells.contains(group)) {
        group = -1;
        for (const int candidate : {kLikedGarmentsHeader, kLikedLooksHeader, kLikedBrandsHeader}) {
            if (groupCells.contains(candidate)) {
                group = candidate;
                break;
            }
        }
    }
    requestedLikesGroup = -1;
    if (group != -1)
        selectLikesGroup(group, this);
}

void ProfileLayout::createRefineTabs()
{
    subTabBar = engine::make<TabbedLayout>("tabs_sub_3", 3, "btn_sub_", "txt_alert_", "active_");
    subTabBar->parseIfEmpty();
    const char* labels[] = {"Garments", "Looks", "Brands"};
    const TapHandler handlers[] = {
        {this, &ProfileLayout::tabSubOne}, {this, &ProfileLayout::tabSubTwo}, {this, &ProfileLayout::tabSubThree}};
    for (int tab = 0; tab < 3; ++tab) {
        subTabBar->setButtonLabel(tab, localized(labels[tab]), Fit::Shrink, TextFlags::UpperCase);
        subTabBar->setButtonCallback(tab, handlers[tab]);
        subTabBar->setDoesSwallowTouchAt(tab);
    }
    if (scrollView)
        scrollView->addSectionHeader(subTabBar);
}

void ProfileLayout::removeRefineTabs()
{
    if (!subTabBar)
        return;
    subTabBar->setisExiting(true);
    subTabBar->removeFromParent();
    subTabBar = nullptr;
}

void ProfileLayout::tabSubOne(engine::Node* sender)
{
    selectLikesGroup(kLikedGarmentsHeader, sender);
}

void ProfileLayout::tabSubTwo(engine::Node* sender)
{
    selectLikesGroup(kLikedLooksHeader, sender);
}

void ProfileLayout::tabSubThree(engine::Node* sender)
{
    selectLikesGroup(kLikedBrandsHeader, sender);
}

void ProfileLayout::selectLikesGroup(int group, engine::Node* sender)
{
    if (subTabBar) {
        for (int tab = 0; tab < 3; ++tab)
            subTabBar->setButtonEnabled(tab, tab != group - kLikedGarmentsHeader);
    }
    const auto cell = groupCells.find(group);
    if (cell != groupCells.end() && sender && group != currentLikesGroup && scrollView) {
        isMovingCell = true;
        scrollView->moveCellToVisibility(cell->second, true, true);
        isMovingCell = false;
    }
    currentLikesGroup = group;
}

void ProfileLayout::followScrollWithSubTabs(int cellIndex)
{
    // The bar marks the group of the row that comes into view. A row above every group, such as the bar's own,
    // belongs to none and leaves the mark where it is: it would otherwise name a group the page may not have.
    for (const int group : {kLikedBrandsHeader, kLikedLooksHeader, kLikedGarmentsHeader}) {
        const auto start = groupCells.find(group);
        if (start == groupCells.end() || cellIndex < start->second)
            continue;
        if (group != currentLikesGroup)
            selectLikesGroup(group, nullptr);
        return;
    }
}

} // namespace velloquin
