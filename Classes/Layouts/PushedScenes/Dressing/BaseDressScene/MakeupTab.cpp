// The makeup tab. Classic and modern bodies differ only in which makeup they list.
#include "Avatar/Avatar.h"
#include "Controllers/Dressing/HairTabController.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/PersonDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/Dressing/BeautyRows.h"
#include "Layouts/Dressing/StyleListRefine.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Filters/RefineHairAndMakeupOverlay.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Network/Actions/BuyGarment.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

namespace {

constexpr int kMakeupButton = 3;
constexpr int kDefaultFavoriteLimit = 6;
constexpr int kDefaultModernFavoriteLimit = 2;

/// The buttons of the makeup bar, whose numbers also tag the headers of their sections.
enum MakeupBarButton { kAllButton = 1, kFavoritesButton = 2 };

// A cast won't do here, since the bar's order differs from the enum's: All is 1 in both, but
// Favorites is 0 in the enum and button 2 on the bar.
MakeupBarButton buttonOf(MakeupSection section)
{
    return section == MakeupSection::All ? kAllButton : kFavoritesButton;
}

// A limit of 0 counts as not set, so the data can't use 0 to forbid favourites.
int favoriteLimit(std::int32_t GameDataObject::*field, int fallback)
{
    const int limit = readField(field);
    return limit != 0 ? limit : fallback;
}

bool contains(const GarmentIds& ids, GarmentId id)
{
    return std::ranges::find(ids, id) != ids.end();
}

/// Those of the player's looks that `fits`. An event may unlock the locked ones.
MakeupListing listOwnMakeup(std::int32_t closetId, bool eventUnlocks, const std::function<bool(GarmentId)>& fits)
{
    MakeupListing listing;
    // Without a closet both lists stay empty, a case that listModernMakeup fills from the person's
    // own list.
    if (const auto closet = readModel<UserGarmentsDataObject>(closetId)) {
        listing.unlocked = closet->unlockedMakeup;
        for (const auto& entry : closet->lockedMakeup)
            (eventUnlocks ? listing.unlocked : listing.locked).push_back(entry.id);
    }
    std::erase_if(listing.unlocked, std::not_fn(fits));
    std::erase_if(listing.locked, std::not_fn(fits));
    return listing;
}

/// For each name, the first of the variants that has it.
GarmentIds variantsNamed(const std::vector<std::string>& names, const GarmentIds& variants)
{
    // The ids follow the order of the names, and a name without a variant is skipped. Three names
    // of which one has no match give two ids, which is why the callers that show counts take them
    // from the names.
    GarmentIds ids;
    for (const std::string& name : names) {
        if (const auto found = std::ranges::find(variants, name, garmentName); found != variants.end())
            ids.push_back(*found);
    }
    return ids;
}

/// The modern body selects recent looks as it does its favourites; the classic one as it does the rest.
BareFaceSelection recentOnBareFace(const MakeupListing& listing)
{
    return listing.isModern ? BareFaceSelection::All : BareFaceSelection::AllButGoldenEyes;
}

void sortFavoriteClassicMakeup(GarmentIds& ids)
{
    // The sort is stable, so looks that isFavoriteBefore ranks equal keep the order in which the
    // player's favourites are stored.
    std::ranges::stable_sort(ids, [](GarmentId a, GarmentId b) { return isFavoriteBefore(a, b, false); });
}

} // namespace

// What there is to list

bool BaseDressScene::doesEventUnlockMakeup() const
{
    return sceneKind == SceneKind::EventStyle && readField(getSceneEventID(), &EventDataObject::makeupUnlocked);
}

MakeupListing BaseDressScene::listMakeup()
{
    const bool isClassicInterface = HudTopLayout::getUserUIVersion() == 2;
    const std::string withheld = isClassicInterface ? readField(&GameDataObject::luxeOnlyMakeupNames) : "";
    // Compares with makeup.avatarSuffix, so activateMakeupBtn has to store the avatar's skin
    // before it calls this. An id whose garment data can't be read is left out.
    MakeupListing listing = listOwnMakeup(ownClosetId(), doesEventUnlockMakeup(), [&](GarmentId id) {
        const auto garments = readGarments(id);
        return garments && garments->getSkinColor(id) == makeup.avatarSuffix && garments->getName(id) != withheld;
    });

    const std::int32_t userId = HudTopLayout::getCachedUserID();
    const std::vector<std::string> favoriteNames = readField(userId, &UserGarmentsDataObject::favoriteMakeup);
    // Searches only the unlocked looks that fit the skin. A favourite that is still locked gets no
    // tile here unless the event unlocks it, though it still counts in the header.
    listing.favorites = variantsNamed(favoriteNames, listing.unlocked);
    sortFavoriteClassicMakeup(listing.favorites);
    listing.favoriteCount = static_cast<int>(favoriteNames.size());
    listing.favoriteLimit = favoriteLimit(&GameDataObject::maxFavoriteMakeup, kDefaultFavoriteLimit);

    const std::vector<std::string> recentNames = readField(userId, &UserDataObject::previousMakeup);
    listing.recent = variantsNamed(recentNames, listing.unlocked);
    listing.recentCount = static_cast<int>(recentNames.size());
    return listing;
}

MakeupListing BaseDressScene::listModernMakeup()
{
    const auto allowedList = readField(getAvatar()->getCurrentPersonId(), &PersonDataObject::makeupList);
    const std::set<GarmentId> allowed(allowedList.begin(), allowedList.end());
    MakeupListing listing =
        listOwnMakeup(ownClosetId(), doesEventUnlockMakeup(), [&](GarmentId id) { return allowed.contains(id); });
    listing.isModern = true;
    // Applies only if neither list has anything left after filtering. All that the person may wear
    // is then listed as unlocked, in ascending order of id because it comes from a set.
    if (listing.unlocked.empty() && listing.locked.empty())
        listing.unlocked.assign(allowed.begin(), allowed.end());

    // Favourites are stored as pairs of id and face, and only those of the current face are
    // listed. The count is taken after this choice, so here it equals the number of ids, unlike in
    // listMakeup.
    for (const auto& [id, face] : readField(ownClosetId(), &UserGarmentsDataObject::favoriteModernMakeup)) {
        if (face == getModernFace())
            listing.favorites.push_back(id);
    }
    listing.favoriteCount = static_cast<int>(listing.favorites.size());
    listing.favoriteLimit = favoriteLimit(&GameDataObject::maxFavoriteModernMakeup, kDefaultModernFavoriteLimit);

    // The event keeps these ids as text, so they are converted one by one. They are not checked
    // against the unlocked looks.
    for (const std::string& id : readField(getSceneEventID(), &EventDataObject::previousModernMakeup))
        listing.recent.push_back(StringUtil::convert<int>(id));
    listing.recentCount = static_cast<int>(listing.recent.size());
    return listing;
}

int BaseDressScene::getModernFace() const
{
    // All persons share one set of favourites.
    return 0;
}

// Building the tab

void BaseDressScene::activateMakeupBtn(Node* sender)
{
    clearPersonIcons();
    // The code below reads the avatar's skin and makeup, so nothing is built before it has loaded.
    // A running purchase also leaves the list as it is.
    if (BuyGarment::bBuying || !checkIfAvatarLoaded())
        return;
    // A tap on the tab that is already open only highlights it. A null sender asks for a rebuild
    // and passes this check, which updateIfMakeupTab, switchMakeupSection and showRefinedMakeup
    // rely on.
    if (sender && tabs.current == StyleTab::Makeup) {
        highlightTab(StyleTab::Makeup);
        return;
    }
    setLoadUnloadCallbacks();
    if (GameApplication::isUserInTutorial() && HudTopLayout::getUserAvatarVersion() == 2)
        Pixlog::logEvent("makeup_tab_click", {{"type", "nuf_action"}});
    if (isGarmentAlertVisible())
        activateStyleAlert(false, true);
    clearListForTab(StyleTab::Makeup, true);

    // Must be set before listMakeup runs, as its filter compares each look with this skin.
    makeup.avatarSuffix = getAvatar()->getSkin();
    if (presentation.showHairMakeupFilters) {
        chooseMakeupSection();
        showMakeupSection(listMakeup());
    } else {
        showPlainMakeup(listMakeup());
    }

    saveLocalData("0", "makeup_alert", "LocalData", true);
    // A bar without a hair tab has makeup on its second button.
    const int button = tabs.buttonIndex[StyleTab::Makeup];
    // An index of 0 means that none was set, and button 3 is used; an index of 2 is passed on
    // unchanged.
    setupTabButton(StyleTab::Makeup, button != 0 ? button : kMakeupButton);
    garmentSectionPixlog(GarmentSection::Makeup);
    GuidedFlowManager::fireEvent("CONTROLLER_LOADED", std::string("MakeupTabController"));
}

void BaseDressScene::chooseMakeupSection()
{
    // Comes first so that a sub-tab asked for by the options, handled below, wins over the alert.
    if (showAlert("makeup"))
        makeup.tabSelected = MakeupSection::All;
    // Tutorials count the sub-tabs from 1.
    const int asked = std::exchange(options().makeupTabControllerSelectedTabIndex, BaseDressSceneData::kDefaultSubTab);
    // The request was reset as it was read, so it works once. 1 becomes Favorites and 2 becomes
    // All, which is the opposite of the bar's button numbers; don't mix it up with buttonOf.
    if (asked == 1 || asked == 2)
        makeup.tabSelected = static_cast<MakeupSection>(asked - 1);
}

void BaseDressScene::showPlainMakeup(MakeupListing listing)
{
    if (listing.recentCount > 0)
        addStyleListHeader(localized("recent"));
    addMakeupTiles(listing.recent, recentOnBareFace(listing));

    addStyleListHeader(localized("makeup"));
    // The recent looks already have tiles above, so they are taken out here to avoid listing them
    // twice. The locked ones need no such step, because listMakeup picks recent looks from the
    // unlocked.
    std::erase_if(listing.unlocked, [&](GarmentId id) { return contains(listing.recent, id); });
    addMakeupTiles(listing.unlocked, BareFaceSelection::AllButGoldenEyes);
    addMakeupTiles(listing.locked, BareFaceSelection::None);
}

void BaseDressScene::showMakeupSection(MakeupListing listing)
{
    // The bar has to exist before either section is shown, since markMakeupSection uses it without
    // a check.
    addMakeupRefineLayout();
    if (makeup.tabSelected == MakeupSection::Favorites)
        showFavoriteMakeup(listing);
    else
        showAllMakeup(std::move(listing));
}

void BaseDressScene::showFavoriteMakeup(const MakeupListing& listing)
{
    addMakeupHeader(localized("hair_ui_favorite"), listing.favoriteCount, listing.favoriteLimit);
    // Has to follow the header at once: it tags the last cell, which would be a row of tiles or
    // the empty text if it ran later.
    markMakeupSection(MakeupSection::Favorites);
    if (listing.favoriteCount == 0) {
        HairTabController::addStyleEmptyText(
            getScrollView(), localized("save_fav_makeup_empty_body", HudTopLayout::getFontSymbol("heart_outline")));
    }
    addMakeupTiles(listing.favorites, listing.isModern ? BareFaceSelection::All : BareFaceSelection::None);

    if (listing.recentCount > 0)
        addMakeupHeader(localized("recent"), listing.recentCount, kNoMaximum);
    // Favourites are not removed from the recent looks, so one look can have a tile in both parts.
    addMakeupTiles(listing.recent, recentOnBareFace(listing));
}

void BaseDressScene::showAllMakeup(MakeupListing listing)
{
    // Both lists are filtered before any header is made, so the count of locked looks covers just
    // those that pass the filter, and their header is dropped if none do.
    for (GarmentIds* ids : {&listing.unlocked, &listing.locked})
        std::erase_if(*ids, [this](GarmentId id) { return !readGarments(id) || !passesMakeupFilter(id); });

    addMakeupRefineHeader(localized("makeup"));
    markMakeupSection(MakeupSection::All);
    addMakeupTiles(listing.unlocked, BareFaceSelection::AllButGoldenEyes);
    if (listing.unlocked.empty())
        HairTabController::addStyleEmptyText(getScrollView(), localized("no_items_found"));

    if (!listing.locked.empty())
        addMakeupHeader(withLockGlyph(localized("makeup")), static_cast<int>(listing.locked.size()), kNoMaximum);
    addMakeupTiles(listing.locked, BareFaceSelection::None);
}

void BaseDressScene::addMakeupTiles(const GarmentIds& ids, BareFaceSelection onBareFace)
{
    const bool isBareFace = !getAvatar()->getMakeup();
    // A look that is worn always shows so. On a bare face, AllButGoldenEyes also marks every other
    // look except "Golden Eyes", All marks that one too, and None marks nothing more.
    const auto showsAsWorn = [&](GarmentId id) {
        if (isWearing(id))
            return true;
        if (!isBareFace || onBareFace == BareFaceSelection::None)
            return false;
        return onBareFace == BareFaceSelection::All || garmentName(id) != "Golden Eyes";
    };
    for (const GarmentId id : ids) {
        if (!readGarments(id))
            continue;
        // The id is queued first, because the call below takes its garment from the queue. It may
        // return no tile, and then there is nothing to mark yet.
        list.pendingGarmentIds.push_back(id);
        GarmentIconLayout* tile = getShowingMakeupIcons() ? createMakeupModules() : createGarmentModules();
        if (tile && showsAsWorn(id))
            showTileAsWorn(*tile);
    }
}

GarmentIconLayout* BaseDressScene::createMakeupModules()
{
    return placePendingGarment([this](GarmentId id) { return createModule(id, true); });
}

// Also decides the life of the tiles: createModule, loadCell and unloadCell ask this to choose
// between pooling tiles and making new ones.
bool BaseDressScene::getShowingMakeupIcons() const
{
    return presentation.showHairMakeupFilters && tabs.current == StyleTab::Makeup;
}

void BaseDressScene::updateIfMakeupTab()
{
    if (tabs.current == StyleTab::Makeup)
        activateMakeupBtn(nullptr);
}

// The bar and the headers

void BaseDressScene::addMakeupHeader(const std::string& title, int count, int maximum)
{
    addCountedHeader(*getScrollView(), title, count, maximum);
    // The header has taken a row of its own, so the count for the row being filled starts afresh
    // before the next tile is placed.
    resetCountIndex();
}

void BaseDressScene::addMakeupRefineHeader(const std::string& title)
{
    const std::string& tags = RefineHairAndMakeupOverlay::makeupFilteringType;
    makeup.refineHeader =
        addRefineHeaderRow(*getScrollView(), title + ": " + (tags.empty() ? localized("filter_All") : tags),
                           RefineHairAndMakeupOverlay::numberOfMakeupFilters, [this] { activateRefineMakeup(); });
}

void BaseDressScene::addMakeupRefineLayout()
{
    makeup.refineLayout = createLayout<StyleListRefine>(StyleListRefine::Names::Makeup);
    getScrollView()->addSectionHeader(makeup.refineLayout);
    // The names cross over: button 1 leads to tab two, which is All, and button 2 to tab one,
    // which is Favorites. This agrees with buttonOf.
    makeup.refineLayout->onTap("btn_refine_1", [this](Node* sender) { activateMakeupTabTwo(sender); });
    makeup.refineLayout->onTap("btn_refine_2", [this](Node* sender) { activateMakeupTabOne(sender); });
}

/// The row added last is where that section begins.
void BaseDressScene::markMakeupSection(MakeupSection section)
{
    ScrollCell* header = getScrollView()->getLastCell();
    header->setTag(buttonOf(section));
    // The two tags differ: the header carries the button's number, by which loadCell and
    // unloadCell recognise a section, while the button carries the index of the header's row.
    makeup.refineLayout->setRefineBtnTag(buttonOf(section), header->index);
    makeup.refineLayout->selectButton(buttonOf(section));
}

void BaseDressScene::selectMakeupRefineButton(int button)
{
    // Only one section is listed at a time, so scrolling never leads into the other.
    if (makeup.refineLayout && button == buttonOf(makeup.tabSelected))
        makeup.refineLayout->selectButton(button);
}

void BaseDressScene::destroyMakeupRefineLayout()
{
    // The fields are emptied as the rows are handed over, so selectMakeupRefineButton and
    // switchMakeupSection skip the bar until it is built again.
    removePinnedRow(std::exchange(makeup.refineLayout, nullptr));
    removePinnedRow(std::exchange(makeup.refineHeader, nullptr));
}

void BaseDressScene::activateMakeupTabOne(Node*)
{
    switchMakeupSection(MakeupSection::Favorites);
}

void BaseDressScene::activateMakeupTabTwo(Node*)
{
    switchMakeupSection(MakeupSection::All);
}

void BaseDressScene::switchMakeupSection(MakeupSection section)
{
    if (makeup.refineLayout)
        makeup.refineLayout->selectButton(buttonOf(section));
    // Stores the new section and compares the old one in a single step, so pressing the button of
    // the section already listed doesn't rebuild the list.
    if (std::exchange(makeup.tabSelected, section) != section)
        activateMakeupBtn(nullptr);
}

void BaseDressScene::showRefinedMakeup()
{
    // Sets the section directly instead of calling switchMakeupSection, which would skip the
    // rebuild if All were already listed and leave the tiles of the earlier filter in place.
    makeup.tabSelected = MakeupSection::All;
    activateMakeupBtn(nullptr);
}

} // namespace velloquin
