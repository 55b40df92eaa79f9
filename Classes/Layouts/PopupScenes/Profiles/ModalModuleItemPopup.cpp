/*
 * Shows a player's closet, looks or likes as a scrolling grid of tiles, page by page. onEnter()
 * makes the empty list, and the end of the opening transition asks for the first page. Replies
 * fill queue with ids, which createModules() turns into tiles or into placeholder rows; rowItems
 * remembers the ids of each row, so loadCell() can build its tiles when it comes into view. The
 * closet is read from the model cache and cut into pages here, while looks and likes are paged by
 * the server through pagingIndex.
 */
#include "Layouts/PopupScenes/Profiles/ModalModuleItemPopup.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Json/JsonIds.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserFacebookProfileDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Profiles/ModalModuleItemPopupSceneData.h"
#include "Layouts/PopupScenes/Shop/BrandInfoSceneData.h"
#include "Layouts/Profiles/ProfileModuleLayout.h"
#include "Layouts/Shop/BrandIconLayout.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace velloquin {

REGISTER_SCENE(ModalModuleItemPopup);

namespace {

using ListType = ModalModuleItemPopupSceneData::ListType;

constexpr const char* kLoadMoreWork = "ModalModuleItemPopup::loadMoreDataWorker";

// The title of each list, a format that takes the player's name; by list type.
constexpr const char* kTitleKeys[] = {"garment_popup_title", "looks_popup_title", "liked_garments_popup_title",
                                      "liked_looks_popup_title", "liked_brands_popup_title"};

} // namespace

ModalModuleItemPopup::ModalModuleItemPopup() = default;

ModalModuleItemPopup::~ModalModuleItemPopup() = default;

// Without scene data the type is -1, which matches no list: no title is chosen by type, no request
// goes out and no tile is made.
int ModalModuleItemPopup::getType() const
{
    const auto* data = sceneDataAs<ModalModuleItemPopupSceneData>();
    return data ? data->getType() : -1;
}

std::int32_t ModalModuleItemPopup::getUserID() const
{
    const auto* data = sceneDataAs<ModalModuleItemPopupSceneData>();
    return data ? data->getUserID() : -1;
}

bool ModalModuleItemPopup::getUsePagination() const
{
    const auto* data = sceneDataAs<ModalModuleItemPopupSceneData>();
    return data ? data->getUsePagination() : true;
}

// Only the closet uses this limit, since its pages are cut on the device. Without scene data a
// page holds the whole closet.
int ModalModuleItemPopup::getPageModulesLimit() const
{
    const auto* data = sceneDataAs<ModalModuleItemPopupSceneData>();
    return data ? data->getPageModulesLimit() : std::numeric_limits<int>::max();
}

bool ModalModuleItemPopup::isOwnList() const
{
    return getUserID() == HudTopLayout::getCachedUserID();
}

void ModalModuleItemPopup::parseLayout()
{
    ModalPopupScene::parseLayout();
}

void ModalModuleItemPopup::onEnter()
{
    parseIfEmpty();
    const int type = getType();
    const std::int32_t userId = getUserID();
    std::string name;
    if (userId != 0) {
        // A cached friend's name goes before the one in the player's profile. When neither is
        // cached the name stays empty.
        if (const auto friendProfile = readModel<UserFacebookProfileDataObject>(userId))
            name = friendProfile->userName;
        else if (const auto profile = readModel<UserProfileDataObject>(userId))
            name = profile->userName;
    }
    // The title formats need a name, so without one the title is left alone. The range check also
    // keeps the type, which may be -1, inside kTitleKeys.
    if (!name.empty() && type >= ListType::kCloset && type <= ListType::kLikedBrands)
        title = localized(kTitleKeys[type], name);
    // A title given by the opener replaces the one made from the name.
    if (const auto* data = sceneDataAs<ModalModuleItemPopupSceneData>(); data && !data->getTitle().empty())
        title = data->getTitle();

    ModalPopupScene::onEnter();

    engine::Node* container = getMainContainer();
    // A second entry keeps the list it already has, with its rows and delegates.
    if (!container || list)
        return;
    list = PlacableScrollView::create("content", container->getContentSize());
    list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    container->addChild(list);
    list->loadCellDelegate = {this, &ModalModuleItemPopup::loadCell};
    list->unloadCellDelegate = {this, &ModalModuleItemPopup::unloadCell};
    list->loadMoreDelegate = {this, &ModalModuleItemPopup::loadMoreData};
    list->nodesPerCell = kTilesPerRow;
}

void ModalModuleItemPopup::onExit()
{
    killCallbacks();
    ModalPopupScene::onExit();
}

void ModalModuleItemPopup::actionSequenceFinished(engine::Node* node, Transition transition)
{
    ModalPopupScene::actionSequenceFinished(node, transition);
    // Transitions can finish more than once in the popup's life, but only the first one asks for
    // data; otherwise the first page would be added to the list again.
    if (firstLoadDone)
        return;
    firstLoadDone = true;
    askForFirstPage();
}

// Also run again after a return from the background that lost the first reply, so it must not
// count on being called once.
void ModalModuleItemPopup::askForFirstPage()
{
    switch (getType()) {
    case ListType::kCloset:
        addModulesToCreate();
        break;
    case ListType::kLooks:
        loadGetUserOutfitsAction(false);
        break;
    case ListType::kLikedGarments:
    case ListType::kLikedLooks:
    case ListType::kLikedBrands:
        loadGetUserLikesAction(false);
        break;
    default:
        break;
    }
}

/// The return from the background drops every call on its way, and with it the reply that the list waits for. Without
/// its first reply the list stays empty under its wheel, so it asks again; a load-more ends, as a failed one does, so
/// that the next scroll asks again, where the list would wait for good and load no further page. Not among the list's
/// own steps, which do not hear of the return.
void ModalModuleItemPopup::onApplicationWillEnterForeground()
{
    ModalPopupScene::onApplicationWillEnterForeground();
    // Takes the flag down before asking again, because the request functions raise it anew. When
    // no reply was awaited there is nothing to repair.
    if (!std::exchange(requestPending, false))
        return;
    // The closet that was asked for never came: it may be asked for again.
    garmentsRequested = false;
    if (loadingMore)
        endLoadingMore();
    else
        askForFirstPage();
}

// Requests and replies

void ModalModuleItemPopup::loadGetUserGarmentsAction()
{
    requestPending = true;
    garmentsRequested = true;
    callServer(this, "GetUserGarments", {{"target_user_id", getUserID()}}, &ModalModuleItemPopup::gotUserGarmentsData);
}

// The first page goes without last_index. Later pages of a paged list send the index that the last
// reply gave, so the server can go on from there.
void ModalModuleItemPopup::loadGetUserOutfitsAction(bool more)
{
    requestPending = true;
    ActionParams params{{"target_user_id", getUserID()}};
    if (more && getUsePagination())
        params.set({"last_index", pagingIndex});
    callServer(this, "GetUserOutfits", params, &ModalModuleItemPopup::getOutfitsDataCallback);
}

void ModalModuleItemPopup::loadGetUserLikesAction(bool more)
{
    requestPending = true;
    const bool paged = more && getUsePagination();
    ActionParams params{{"target_user_id", getUserID()}, {"use_pagination", paged ? "true" : "false"}};
    if (paged)
        params.set({"last_index", pagingIndex});
    callServer(this, "GetUserLikes", params, &ModalModuleItemPopup::getLikesDataCallback);
}

void ModalModuleItemPopup::gotUserGarmentsData(const GameJSONValue& data, bool success, bool)
{
    requestPending = false;
    if (!success) {
        endLoadingMore();
        return;
    }
    // Should the reply name several ids, the last one is kept; addModulesToCreate() then reads the
    // closet under that id.
    for (const GameJSONValue& id : data["UserGarmentsData"].elements())
        garmentsModelId = static_cast<std::int32_t>(id.GetInt64());
    addModulesToCreate();
}

void ModalModuleItemPopup::getOutfitsDataCallback(const GameJSONValue& data, bool success, bool)
{
    requestPending = false;
    if (success) {
        queue = idsOf(data["UserOutfitData"]);
        // A reply without "index" leaves the old paging position in place.
        if (data.HasMember("index"))
            pagingIndex = data["index"].GetString();
        createModules();
    }
    endLoadingMore();
}

void ModalModuleItemPopup::getLikesDataCallback(const GameJSONValue& data, bool success, bool)
{
    requestPending = false;
    if (success) {
        const std::vector<std::int64_t> garments = idsOf(data["UserGarmentLikes"]);
        const std::vector<std::int64_t> looks = idsOf(data["UserLikes"]);
        const std::vector<std::int64_t> brands = idsOf(data["UserBrandLikes"]);
        queue.clear();
        // The reply can carry all three kinds of likes, but only the kind this popup lists is
        // queued for tiles.
        switch (getType()) {
        case ListType::kLikedGarments:
            queue = garments;
            break;
        case ListType::kLikedLooks:
            queue = looks;
            break;
        case ListType::kLikedBrands:
            queue = brands;
            break;
        default:
            break;
        }
        // The player's own likes also go into the HUD's record, all three kinds whichever list is
        // open. They are added to what is there, so a like already recorded is not lost when a
        // page lacks it.
        if (isOwnList()) {
            Likes& likes = hud().likes;
            likes.garments.insert(garments.begin(), garments.end());
            likes.looks.insert(looks.begin(), looks.end());
            likes.brands.insert(brands.begin(), brands.end());
        }
        if (data.HasMember("index"))
            pagingIndex = data["index"].GetString();
        createModules();
    }
    endLoadingMore();
}

// Does nothing unless a load-more is under way, so the replies can call it for a first page too.
// Clearing the flag is what lets the next scroll ask for more.
void ModalModuleItemPopup::endLoadingMore()
{
    if (!loadingMore)
        return;
    loadingMore = false;
    if (list)
        list->dataLoaded();
}

// Building

void ModalModuleItemPopup::addModulesToCreate()
{
    queue.clear();
    std::vector<std::int32_t> owned;
    bool cached = false;
    if (const auto closet = readModel<UserGarmentsDataObject>(garmentsModelId)) {
        cached = true;
        owned = closet->garments;
    }
    // Nothing can be built yet. The closet is requested, and its successful reply comes back into
    // this method.
    if (!cached) {
        // Asked once: a reply that leaves the closet uncached shows what there is.
        if (!garmentsRequested)
            loadGetUserGarmentsAction();
        else if (list)
            list->hideSpinningWheel();
        return;
    }
    garmentsRequested = false;
    // A negative limit becomes 0 before the cast; cast as it is, it would turn into a huge
    // unsigned number and let the whole closet through.
    const auto limit = static_cast<std::size_t>(std::max(0, getPageModulesLimit()));
    // queuedCount carries over from page to page. With 120 garments and a limit of 50, the calls
    // queue 0 to 49, then 50 to 99, then 100 to 119, and after that nothing.
    for (std::size_t next = queuedCount; next < owned.size() && queue.size() < limit; ++next) {
        queue.push_back(owned[next]);
        ++queuedCount;
    }
    pagingIndex = std::to_string(queuedCount);
    createModules();
}

// Builds real tiles only until a row is full and the size of a tile is known; later rows are
// placeholders of that size, filled by loadCell() when they are needed. The ids go into rowItems
// in both cases, so a row can be rebuilt after it was unloaded.
void ModalModuleItemPopup::createModules()
{
    if (!list)
        return;
    for (const std::int64_t id : queue) {
        if (!list->isRowFull() || moduleSize.isZero()) {
            PlacableLayout* tile = getModule(id);
            // An id that gives no tile, such as a garment missing from the catalogue, is skipped
            // and takes no place in the row.
            if (!tile)
                continue;
            moduleSize = tile->getContentSize();
            ScrollCell* cell = list->addData(tile);
            rowItems[cell->index].push_back(id);
            ++rowFill;
            continue;
        }
        // Were kTilesPerRow 3, the first three ids would be built as tiles; the fourth finds
        // rowFill at 3, opens a placeholder row and leaves the count at 1, and the seventh opens
        // the next.
        if (rowFill % kTilesPerRow == 0) {
            list->addPlaceholder({moduleSize.width * kTilesPerRow, moduleSize.height});
            rowFill = 0;
        }
        ++rowFill;
        rowItems[list->getLastCell()->index].push_back(id);
    }
    queue.clear();
    // Ends the wheel, and fills the rows of the new placeholders that are in view.
    list->dataLoaded();
}

// Only the player's own list can show the bonus tag, and only for garments that the cached closet
// counts as unworn. With no closet cached there is no tag.
bool ModalModuleItemPopup::hasBonus(std::int64_t garmentId) const
{
    if (!isOwnList())
        return false;
    const auto closet = readModel<UserGarmentsDataObject>(HudTopLayout::getCachedUserID());
    if (!closet)
        return false;
    return closet->isUnworn(garmentId);
}

// Makes a new tile at each call, from createModules() for the first tiles and from loadCell() for
// rows coming into view. It gives null for a garment the catalogue does not have and for an
// unknown list type, so callers must check.
PlacableLayout* ModalModuleItemPopup::getModule(std::int64_t id)
{
    switch (getType()) {
    case ListType::kLooks:
    case ListType::kLikedLooks: {
        auto* card = engine::create<ProfileModuleLayout>(id, std::string(), true);
        card->parseIfEmpty();
        card->setUserProfileDataFromCachedObject();
        return card;
    }
    case ListType::kLikedBrands: {
        auto* tile = createLayout<BrandIconLayout>(static_cast<std::int32_t>(id), true);
        tile->onTap("btn", TapHandler(this, &ModalModuleItemPopup::activateBrandIcon));
        return tile;
    }
    case ListType::kCloset:
    case ListType::kLikedGarments: {
        if (!readGarments(static_cast<std::int32_t>(id)))
            return nullptr;
        auto* tile = engine::create<GarmentIconLayout>(static_cast<std::int32_t>(id));
        tile->showBonusTag = hasBonus(id);
        tile->parseIfEmpty();
        return tile;
    }
    default:
        return nullptr;
    }
}

void ModalModuleItemPopup::activateBrandIcon(engine::Node* sender)
{
    // The tap arrives from the button inside the tile, so the brand's id is found by climbing to
    // the tile that holds it.
    const auto* tile = sender ? sender->findAncestor<BrandIconLayout>() : nullptr;
    if (!tile)
        return;
    sceneStack().pushPopup("BrandInfoPopup", "modal_brand",
                           engine::make<BrandInfoSceneData>(static_cast<std::int32_t>(tile->getObjectDataId())));
}

// Paging and cells

void ModalModuleItemPopup::loadMoreData()
{
    if (loadingMore)
        return;
    // Raised before the work is posted, so that further scrolling before the worker runs does not
    // post it twice.
    loadingMore = true;
    postWork(this, kLoadMoreWork, &ModalModuleItemPopup::loadMoreDataWorker);
}

void ModalModuleItemPopup::loadMoreDataWorker()
{
    // A list without paging has no further page to ask for, so the load ends at once.
    if (!getUsePagination()) {
        endLoadingMore();
        return;
    }
    switch (getType()) {
    case ListType::kCloset:
        addModulesToCreate();
        // Built from the closet at hand, unless it had to be asked for: then its reply ends the load.
        if (!requestPending)
            endLoadingMore();
        break;
    case ListType::kLooks:
        // The reply ends the load, so that a second scroll meanwhile asks for nothing.
        loadGetUserOutfitsAction(true);
        break;
    case ListType::kLikedGarments:
    case ListType::kLikedLooks:
    case ListType::kLikedBrands:
        loadGetUserLikesAction(true);
        break;
    default:
        endLoadingMore();
        break;
    }
}

void ModalModuleItemPopup::loadCell(ScrollCell* cell)
{
    if (!cell)
        return;
    // Look cards that the row still holds are reloaded in place; only when that does not apply are
    // tiles made from the ids.
    if (ProfileModuleLayout::reloadCardsOf(cell))
        return;
    const auto row = rowItems.find(cell->index);
    if (row == rowItems.end())
        return;
    for (const std::int64_t id : row->second) {
        if (PlacableLayout* tile = getModule(id))
            cell->loadCellData(tile);
    }
}

// The tiles can go because rowItems still holds their ids. Rows without an entry there keep their
// children, since loadCell() could not make them again. The textures are cleared after the tiles
// are removed, when those tiles no longer use them.
void ModalModuleItemPopup::unloadCell(ScrollCell* cell)
{
    if (cell && rowItems.contains(cell->index))
        cell->removeAllChildren(true);
    engine::textureCache().removeUnusedTextures();
}

} // namespace velloquin
