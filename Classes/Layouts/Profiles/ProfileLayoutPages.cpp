// The four pages of a profile, their requests and their replies.

#include "Data/Json/GameJSONValue.h"
#include "Data/Json/JsonIds.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Profiles/ModalProfilePopup.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/Profiles/ProfileHeaderAlt.h"
#include "Layouts/Profiles/ProfileLayout.h"
#include "Network/ActionDataManager.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/UpdateHelper.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/TabbedLayout.h"

#include <typeinfo>

namespace velloquin {

namespace {

constexpr const char* kActivateTabsWork = "profile_activate_tabs";
constexpr const char* kClosetPageWork = "loading_closet_garments";
// Seconds for which the tabs stay off after a page change; changeTabs hands it to scheduleOnce.
constexpr float kTabsPause = 0.5f;

/// The server sends the paging index as a number; it goes back as the same decimal text.
std::string indexText(const GameJSONValue& index)
{
    return index.GetString();
}

} // namespace

// Changing page

void ProfileLayout::changeTabs(engine::Node* sender, int page)
{
    // Resets everything that belongs to the page being left, so the new page starts from an empty
    // grid. Callers compare currentPage with their own page before this call, because it is
    // overwritten here, and they send requests and set their flags only afterwards, because
    // pending callbacks are killed and the flags cleared.
    removeRefineTabs();
    if (scrollView)
        scrollView->showSpinningWheel();
    // imageUploaded tests this pointer, so an upload that ends after the change finds no header to
    // update until a new one is set.
    header = nullptr;
    // A change made without a sender, as through runPageAction, leaves the toggles of the tab bar
    // as they are.
    if (tabBar && sender)
        tabBar->setButtonToggled(sender, true);
    enableTabs(false);
    scheduleOnce(&ProfileLayout::enableTabsDelayed, kTabsPause);
    resume(); // The page is never on the stage, so its schedule would otherwise wait for an entrance.

    // Callbacks go before the flags are cleared: from here on no reply to the old page can arrive
    // and fill the new one.
    killCallbacks();
    if (host)
        host->killCallbacks();
    // The replies just dropped would have cleared these; a close that waits for one would otherwise wait for ever.
    requestPending = false;
    garmentsLoading = false;
    outfitsLoading = false;
    loadingMore = false;
    garmentsRequested = false;

    cellModules.clear();
    groupCells.clear();
    rowFill = 0;
    // queueGarments resumes from this count, so a page that kept the old value would skip its
    // first garments.
    closetCount = 0;
    currentPage = page;
    moduleQueue.clear();
    iconsCreated = false;
    if (scrollView)
        scrollView->clearData(firstCellIndex, true);

    // Only the classic popup has its scene data updated here, so that the data names the page now
    // shown.
    if (hostKind() == HostKind::ClassicPopup) {
        if (auto* data = static_cast<ModalProfilePopup*>(host)->sceneDataAs<ModalProfileSceneData>())
            data->profileTab = page;
    }
}

void ProfileLayout::runPageAction(int page)
{
    // Any value that is not the closet, looks or likes page opens the about page, so an unknown
    // number still ends on a page.
    switch (page) {
    case kClosetPage:
        tabActionTwo();
        break;
    case kLooksPage:
        tabActionThree();
        break;
    case kLikesPage:
        tabActionFour();
        break;
    default:
        tabActionOne();
        break;
    }
}

void ProfileLayout::tabActionOne(engine::Node* sender)
{
    // Tapping the page already shown does nothing, and neither does a tap while tabs are disabled.
    // The other three actions start with the same test.
    if (currentPage == kAboutPage || tabsDisabled)
        return;
    // In the modern scene only the page number changes: no cells are cleared, no callbacks are
    // killed and the tabs get no pause.
    if (hostKind() != HostKind::ModernScene)
        changeTabs(sender, kAboutPage);
    else
        currentPage = kAboutPage;
    createAboutModules();
    if (scrollView)
        scrollView->moveCellToVisibility(0, true, true);
    if (tabBar)
        addWorkOrder(0, {this, &ProfileLayout::activateTabs}, kActivateTabsWork);
}

void ProfileLayout::tabActionTwo(engine::Node* sender)
{
    if (currentPage == kClosetPage || tabsDisabled)
        return;
    changeTabs(sender, kClosetPage);
    // A false answer has two meanings: a request has just gone out, in which case garmentsLoading
    // is set and the wheel stays, or the cached closet had nothing to queue, which the branch
    // below handles.
    if (addUserGarments()) {
        rowFill = 0;
        createGarmentIcons();
    } else if (!garmentsLoading && scrollView) {
        // A closet at hand with nothing in it is an empty page, as the reply that brought it showed: no wheel waits.
        scrollView->dataLoaded();
    }
    if (scrollView)
        scrollView->moveCellToVisibility(0, true, true);
}

void ProfileLayout::tabActionThree(engine::Node* sender)
{
    if (currentPage == kLooksPage || tabsDisabled)
        return;
    changeTabs(sender, kLooksPage);
    // changeTabs keeps outfitIds, so a second visit draws the known looks at once and only a first
    // visit, or one after an empty reply, asks the server.
    if (outfitIds.empty()) {
        requestPending = true;
        callServer(this, "GetUserOutfits", {{"target_user_id", userId}}, &ProfileLayout::getOutfitsDataCallback);
    } else {
        queueOutfits(outfitIds);
        createGarmentIcons();
    }
    if (scrollView)
        scrollView->moveCellToVisibility(0, true, true);
}

void ProfileLayout::tabActionFour(engine::Node* sender)
{
    if (currentPage == kLikesPage || tabsDisabled)
        return;
    changeTabs(sender, kLikesPage);
    // Set after changeTabs, which would have cleared it again.
    requestPending = true;
    requestLikes(false);
    if (scrollView)
        scrollView->moveCellToVisibility(0, true, true);
}

void ProfileLayout::requestOutfits(bool more)
{
    outfitsLoading = true;
    requestPending = true;
    ActionParams params{{"target_user_id", userId}};
    // The index stored from the latest reply that carried one tells the server where to continue.
    // A first request leaves it out.
    if (more)
        params.set({"last_index", pagingIndex});
    callServer(this, "GetUserOutfits", params, &ProfileLayout::getOutfitsDataCallback);
}

void ProfileLayout::requestLikes(bool more)
{
    ActionParams params{{"target_user_id", userId}, {"all", "true"}, {"use_pagination", "false"}};
    if (more)
        params.set({"last_index", pagingIndex});
    callServer(this, "GetUserLikes", params, &ProfileLayout::getLikesDataCallback);
}

void ProfileLayout::askForPageAgain()
{
    // Repeats the request of the current page only if its result is still absent. Each case tests
    // what a successful reply would have left behind, so a page that already has its data sends
    // nothing.
    switch (currentPage) {
    case kClosetPage:
        // Asked once a page, and the reply that ends that once never came.
        if (garmentsRequested && !readModel<UserGarmentsDataObject>(garmentsModelId)) {
            // The same flags as for the first request in addUserGarments, so that the reply finds
            // the state it expects; garmentsRequested is already true here.
            requestPending = true;
            garmentsLoading = true;
            callServer(this, "GetUserGarments", {{"target_user_id", userId}}, &ProfileLayout::gotUserGarmentsData);
        }
        break;
    case kLooksPage:
        if (outfitIds.empty()) {
            requestPending = true;
            callServer(this, "GetUserOutfits", {{"target_user_id", userId}}, &ProfileLayout::getOutfitsDataCallback);
        }
        break;
    case kLikesPage:
        // On the likes page the sub-tab bar is the sign that the likes have been shown; once it
        // exists, nothing is asked again.
        if (!subTabBar) {
            requestPending = true;
            requestLikes(false);
        }
        break;
    default:
        // The about page asks for nothing of its own; a picture's upload that went is not sent twice.
        break;
    }
}

// Queues

bool ProfileLayout::addUserGarments()
{
    // Starting from an empty queue lets queueGarments count its batch from zero, and its answer
    // then speaks of this call alone.
    moduleQueue.clear();
    std::vector<std::int32_t> owned;
    bool cached = false;
    if (const auto closet = readModel<UserGarmentsDataObject>(garmentsModelId)) {
        cached = true;
        // The ids are copied out so that the closet model is let go at the end of this block,
        // before a request is sent or the queue is filled.
        owned = closet->garments;
    }
    if (!cached) {
        // One request a page: a reply that leaves the closet uncached shows what there is, which is nothing.
        if (!garmentsRequested) {
            garmentsRequested = true;
            requestPending = true;
            garmentsLoading = true;
            callServer(this, "GetUserGarments", {{"target_user_id", userId}}, &ProfileLayout::gotUserGarmentsData);
        }
        return false;
    }
    return queueGarments(owned);
}

bool ProfileLayout::addLikedGarments()
{
    moduleQueue.clear();
    // Takes the likes held by the HUD rather than those of the last reply, and pages through them
    // with the same closetCount as the closet.
    const auto& liked = hud().likes.garments;
    return queueGarments(std::vector<std::int32_t>(liked.begin(), liked.end()));
}

bool ProfileLayout::queueGarments(const std::vector<std::int32_t>& garmentIds)
{
    // Queues the next batch and moves closetCount past it, so repeated calls walk the list without
    // repeats. If kBatchSize were 10 and the list 25 long, three calls would queue 10, 10 and 5,
    // and a fourth would return false. Both callers clear the queue first; leftovers would use up
    // part of the batch.
    for (std::size_t next = closetCount; next < garmentIds.size(); ++next) {
        if (moduleQueue.size() >= static_cast<std::size_t>(kBatchSize))
            break;
        moduleQueue.push_back({garmentIds[next], kGarmentTile});
        ++closetCount;
    }
    return !moduleQueue.empty();
}

void ProfileLayout::queueOutfits(const std::vector<std::int64_t>& ids)
{
    // Unlike garments, looks are queued all at once, with no batch limit, since the server already
    // sends them in pages.
    for (const std::int64_t id : ids)
        moduleQueue.push_back({id, kLookCard});
}

// Loading more

void ProfileLayout::loadMoreData()
{
    // Guards against a second load while one is running. The looks page stays in this state until
    // its reply, the closet until its work order has run, and the other pages leave it at once
    // because they have nothing more to fetch.
    if (loadingMore)
        return;
    loadingMore = true;
    enableTabs(false);
    if (currentPage == kLooksPage) {
        requestOutfits(true);
    } else if (currentPage == kClosetPage) {
        addWorkOrder(0, {this, &ProfileLayout::loadMoreOutfits}, kClosetPageWork);
    } else {
        loadingMore = false;
        enableTabs(true);
        if (scrollView)
            scrollView->dataLoaded();
    }
}

void ProfileLayout::loadMoreOutfits()
{
    // Serves garments only: the closet's next batch, or else the next liked ones. No server reply
    // is needed if the closet is cached, so the load can end right after the icons are created.
    if (currentPage == kClosetPage)
        addUserGarments();
    else
        addLikedGarments();
    createGarmentIcons();
    endLoadingMore();
}

void ProfileLayout::endLoadingMore()
{
    // Leaves the tabs alone; a caller that switched them off and creates no icons has to switch
    // them on itself, as readOutfitsReply does on failure.
    loadingMore = false;
    if (scrollView)
        scrollView->dataLoaded();
}

// Replies

void ProfileLayout::gotUserGarmentsData(const GameJSONValue& data, bool success, bool)
{
    if (!replyStarts())
        return;
    // Cleared before the success test, so a failed reply does not leave the closet marked as
    // loading.
    garmentsLoading = false;
    if (!success)
        return;
    // Whatever is thrown while the reply is read is thrown on as a runtime_error that carries the
    // response text. Strings need their own handler because they do not derive from
    // std::exception.
    try {
        moduleQueue.clear();
        // Each id overwrites the one before, so [7, 9] leaves 9, and an empty list keeps the
        // former id.
        for (const GameJSONValue& id : data["UserGarmentsData"].elements())
            garmentsModelId = static_cast<std::int32_t>(id.GetInt64());
        // The id must be stored first, since addUserGarments looks the closet up by it. If the
        // page is another one by now, only the id is kept and nothing is drawn.
        if (currentPage == kClosetPage && addUserGarments())
            createGarmentIcons();
        else if (currentPage == kClosetPage && scrollView)
            scrollView->dataLoaded();
    } catch (const std::exception& error) {
        throw std::runtime_error("ProfileLayout::gotUserGarmentsData() [e] - exception:[" +
                                 std::string(typeid(error).name()) + "] - (" + error.what() +
                                 ") response:" + data.WriteToString());
    } catch (const std::string& text) {
        throw std::runtime_error("ProfileLayout::gotUserGarmentsData() [s] - exception:[" + text +
                                 "] response:" + data.WriteToString());
    } catch (...) {
        throw std::runtime_error("ProfileLayout::gotUserGarmentsData() [u] - exception:[unknown] response:" +
                                 data.WriteToString());
    }
}

void ProfileLayout::getOutfitsDataCallback(const GameJSONValue& data, bool success, bool)
{
    if (replyStarts())
        readOutfitsReply(data, success);
}

void ProfileLayout::readOutfitsReply(const GameJSONValue& data, bool success)
{
    outfitsLoading = false;
    outfitsLoaded = true;
    if (!success) {
        // The tabs were switched off for the load-more, and no grid will queue their return.
        if (loadingMore) {
            endLoadingMore();
            enableTabs(true);
        }
        return;
    }
    // Holds the ids of this reply only. With looks 1 and 2 known and a further page bringing 3,
    // outfitIds becomes 1, 2, 3 while only 3 is queued, so the cards already shown are not added
    // twice.
    const std::vector<std::int64_t> page = idsOf(data["UserOutfitData"]);
    // A further page adds to the looks known; replacing them would leave the page shown again with only the last.
    if (loadingMore)
        outfitIds.insert(outfitIds.end(), page.begin(), page.end());
    else
        outfitIds = page;
    if (data.HasMember("closet_value_tier_story_id"))
        setClosetValueTierStoryId(static_cast<int>(data["closet_value_tier_story_id"].GetInt64()));
    if (data.HasMember("index"))
        pagingIndex = indexText(data["index"]);
    if (currentPage == kLooksPage)
        queueOutfits(page);
    if (const auto profile = readModel<UserProfileDataObject>(userId)) {
        outfitCount = profile->userOutfitCount;
        likesCount = profile->userLikes;
    }
    outfitsLoadedOnce = true;
    if (currentPage == kLooksPage)
        createGarmentIcons();
    // Must stay behind the merge above: endLoadingMore clears the flag that decides between adding
    // to outfitIds and replacing it.
    if (loadingMore)
        endLoadingMore();
}

void ProfileLayout::getLikesDataCallback(const GameJSONValue& data, bool success, bool)
{
    if (!replyStarts() || !success)
        return;
    // The three lists are replaced by each successful reply, whereas the player's own likes in the
    // HUD are only added to: an id absent from the reply stays there.
    likedLookIds = idsOf(data["UserLikes"]);
    likedBrandIds = idsOf(data["UserBrandLikes"]);
    likedGarmentIds = idsOf(data["UserGarmentLikes"]);
    if (isOwnProfile()) {
        Likes& likes = hud().likes;
        likes.looks.insert(likedLookIds.begin(), likedLookIds.end());
        likes.brands.insert(likedBrandIds.begin(), likedBrandIds.end());
        likes.garments.insert(likedGarmentIds.begin(), likedGarmentIds.end());
    }
    if (data.HasMember("index"))
        pagingIndex = indexText(data["index"]);
    if (currentPage == kLikesPage)
        createLikedIcons();
    if (loadingMore)
        endLoadingMore();
}

// The picture

void ProfileLayout::showImagePicker(engine::Node*)
{
    launchMediaPicker(this);
}

void ProfileLayout::imageSelected(const std::string& picture, int width, int height)
{
    // Refused only if both sides are below the limit; a picture with one long enough side is
    // accepted.
    if (width < kSmallestPhotoSide && height < kSmallestPhotoSide) {
        UpdateHelper::addPreUpdateFunc(kTooSmallFunction, [this] { showTooSmallPopup(); });
        return;
    }
    pickedPicture = picture;
    // The picture is only stored and marked here. Sending it is left to sendUpload, which reads
    // pickedPicture.
    uploadPending = true;
}

void ProfileLayout::showTooSmallPopup()
{
    showConfirmation({.body = localized("localization_small_img"),
                      .yesLabel = localized("localization_ok"),
                      .yesHandler = {this, &ProfileLayout::okConfirmed}});
}

void ProfileLayout::sendUpload()
{
    requestPending = true;
    callServer(this, "UploadImage", {{"img", pickedPicture}}, &ProfileLayout::imageUploaded);
}

void ProfileLayout::imageUploaded(const GameJSONValue& data, bool success, bool)
{
    // Cleared on success and failure alike, since sendUpload set it and this is the reply it waits
    // for.
    requestPending = false;
    if (success && data.HasMember("url") && header)
        header->updateProfileImage(data["url"].GetString());
}

} // namespace velloquin
