#include "Layouts/Profiles/ProfileLayout.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Profiles/ModalProfilePopup.h"
#include "Layouts/Profiles/ProfileHeaderAlt.h"
#include "Layouts/PushedScenes/Profiles/ProfileLevelOne.h"
#include "Layouts/PushedScenes/Profiles/ProfileScene.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/UpdateHelper.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/TabbedLayout.h"

#include <algorithm>
#include <set>
#include <utility>

namespace velloquin {

namespace {

constexpr const char* kCreateModulesFunction = "ProfileLayout::createModules";
constexpr const char* kActivateTabsWork = "profile_activate_tabs";
constexpr const char* kClosetPageWork = "loading_closet_garments";
constexpr int kPageTabsZOrder = 10;
constexpr int kPageTabs = 4;

} // namespace

ProfileLayout::ProfileLayout(PlacableLayout* host, PlacableScrollView* scrollView, TabbedLayout* tabBar,
                             std::int32_t userId, int requestedPage, int requestedLikesGroup)
    : host(host), scrollView(scrollView), tabBar(tabBar), requestedPage(requestedPage),
      requestedLikesGroup(requestedLikesGroup), userId(userId == -1 ? HudTopLayout::getCachedUserID() : userId)
{
    // The classic interface's pages have their bar, the host's or one of the page's own.
    if (HudTopLayout::getUserUIVersion() == HudTopLayout::kClassicVersion) {
        if (!this->tabBar)
            this->tabBar = createLayout<TabbedLayout>(kPageTabs);
        buildPageTabs();
    }
    if (this->scrollView) {
        this->scrollView->loadCellDelegate = {this, &ProfileLayout::loadCell};
        this->scrollView->unloadCellDelegate = {this, &ProfileLayout::unloadCell};
        firstCellIndex = this->scrollView->getRowCount();
        this->scrollView->showSpinningWheel();
    }

    droppedCalls_.listen(this, [this](const DroppedCall& call) { pageCallDropped(call); });
    if (isSceneHost()) {
        modulesReady = true;
        askForFirstPage();
    } else {
        outfitsLoaded = true;
        std::int32_t clanId = 0;
        bool profileCached = false;
        if (const auto profile = readModel<UserProfileDataObject>(this->userId)) {
            profileCached = true;
            clanId = profile->clanId;
        }
        if (profileCached && (clanId == 0 || readModel<ClanDataObject>(clanId))) {
            modulesReady = true;
            createModules();
        } else if (profileCached) {
            askForFirstPage();
        }
        // A player whose profile is not cached gets no page: the server always sends the profile it names.
    }

    scheduleUpdate();
    resume();
    if (this->scrollView)
        this->scrollView->nodesPerCell = kGridWidth;
}

ProfileLayout::~ProfileLayout()
{
    UpdateHelper::removeUpdateFuncByName(kCreateModulesFunction);
    UpdateHelper::removeUpdateFuncByName(kTooSmallFunction);
    killCallbacks();
    unscheduleAllCallbacks();
    removeRefineTabs();
    if (scrollView) {
        scrollView->loadCellDelegate = {};
        scrollView->unloadCellDelegate = {};
        scrollView->loadMoreDelegate = {};
    }
    if (tabBar && HudTopLayout::getUserUIVersion() == HudTopLayout::kClassicVersion) {
        tabBar->setisExiting(true);
        tabBar->removeFromParent();
    }
}

ProfileLayout::HostKind ProfileLayout::hostKind() const
{
    if (dynamic_cast<ProfileLevelOne*>(host))
        return HostKind::ClassicScene;
    if (dynamic_cast<ProfileScene*>(host))
        return HostKind::ModernScene;
    if (dynamic_cast<ModalProfilePopup*>(host))
        return HostKind::ClassicPopup;
    return HostKind::ModernPopup;
}

bool ProfileLayout::isOwnProfile() const
{
    return userId == HudTopLayout::getCachedUserID();
}

void ProfileLayout::buildPageTabs()
{
    const char* looksKey = isOwnProfile() ? "localization_my_looks" : "localization_looks";
    const std::string labels[] = {localized("profile"), localized("closet"), localized(looksKey), localized("likes")};
    const TapHandler handlers[] = {{this, &ProfileLayout::tabActionOne},
                                   {this, &ProfileLayout::tabActionTwo},
                                   {this, &ProfileLayout::tabActionThree},
                                   {this, &ProfileLayout::tabActionFour}};
    for (int tab = 0; tab < 4; ++tab) {
        tabBar->setButtonLabel(tab, labels[tab], Fit::Shrink, TextFlags::UpperCase);
        tabBar->setButtonCallback(tab, handlers[tab]);
        tabBar->setDoesSwallowTouchAt(tab);
    }
    tabBar->setButtonToggled(0, true);
    tabBar->setTouchEnabled(false);
    if (scrollView) {
        ScrollCell* cell = scrollView->addSectionHeader(tabBar);
        cell->setLocalZOrder(kPageTabsZOrder);
        scrollView->loadMoreDelegate = {this, &ProfileLayout::loadMoreData};
    }
}

void ProfileLayout::createModules()
{
    UpdateHelper::addPreUpdateFunc(kCreateModulesFunction, [this] { runCreateModules(); });
}

void ProfileLayout::runCreateModules()
{
    runPageAction(requestedPage);
    if (tabBar && currentPage != kNoPage)
        tabBar->setButtonToggled(currentPage, true);
    requestedPage = currentPage;
    if (createModulesCallback)
        createModulesCallback();
}

bool ProfileLayout::isSceneHost() const
{
    const HostKind kind = hostKind();
    return kind == HostKind::ClassicScene || kind == HostKind::ModernScene;
}

void ProfileLayout::askForFirstPage()
{
    requestPending = true;
    if (isSceneHost()) {
        callServer(this, "GetUserOutfits", {{"target_user_id", userId}}, &ProfileLayout::initialGetOutfitsDataCallback);
        return;
    }
    std::int32_t clanId = 0;
    if (const auto profile = readModel<UserProfileDataObject>(userId))
        clanId = profile->clanId;
    callServer(this, "Clan", {{"operation", "getinfo"}, {"clan_id", clanId}}, &ProfileLayout::clanGetInfoCallback);
}

bool ProfileLayout::replyStarts()
{
    requestPending = false;
    if (requestFinishedCallback) {
        const TapHandler callback = requestFinishedCallback;
        callback(nullptr);
        return false;
    }
    return true;
}

void ProfileLayout::clanGetInfoCallback(const GameJSONValue&, bool success, bool)
{
    if (!replyStarts())
        return;
    if (success && outfitsLoaded) {
        modulesReady = true;
        createModules();
    }
}

void ProfileLayout::initialGetOutfitsDataCallback(const GameJSONValue& data, bool success, bool)
{
    if (!replyStarts())
        return;
    readOutfitsReply(data, success);
    if (success && modulesReady && outfitsLoaded)
        createModules();
}

void ProfileLayout::update(float)
{
    WorkQueue& queue = *WorkQueue::getInstance();
    if (queue.checkAndCleanOrderPlacedAfterRestart(this, kActivateTabsWork))
        addWorkOrder(0, {this, &ProfileLayout::activateTabs}, kActivateTabsWork);
    if (queue.checkAndCleanOrderPlacedAfterRestart(this, kClosetPageWork))
        addWorkOrder(0, {this, &ProfileLayout::loadMoreOutfits}, kClosetPageWork);
    if (uploadPending) {
        uploadPending = false;
        sendUpload();
    }
}

void ProfileLayout::addWorkOrder(int priority, FastDelegate0 work, const std::string& name)
{
    postWork(
        this, name, [work] { work(); }, priority);
}

void ProfileLayout::setProfileName(const std::string& name)
{
    if (header)
        header->setProfileName(name);
}

void ProfileLayout::reloadScene()
{
    likedLookIds.clear();
    likedGarmentIds.clear();
    likedBrandIds.clear();
    const int page = currentPage;
    currentPage = kNoPage;
    if (hostKind() == HostKind::ModernScene) {
        // The modern scene never changes page, so nothing else clears the one shown: without this the page built
        // again would follow it, a second header and set of figures under the host's lines.
        header = nullptr;
        if (scrollView)
            scrollView->clearData(firstCellIndex, true);
    }
    runPageAction(page);
}

void ProfileLayout::rerunActionOnEnteringForeground()
{
    if (!loadingMore) {
        // The return has dropped every call on its way, and with it the reply that ends a page request. Still marked
        // pending, it would hold a close that waits for that reply, or any later close of the popup, for good. Not
        // among the page's own steps, which only ask again for what a load-more had on its way.
        if (requestPending) {
            garmentsLoading = false;
            outfitsLoading = false;
            // Without its reply a page has nothing to show, the first page's tabs stay off and a later page stays
            // under its wheel until the player switches: the page asks again.
            const bool firstReplyLost = isSceneHost() ? !outfitsLoaded : !modulesReady;
            if (!replyStarts())
                return;
            if (firstReplyLost)
                askForFirstPage();
            else
                askForPageAgain();
        }
        return;
    }
    if (garmentsLoading)
        callServer(this, "GetUserGarments", {{"target_user_id", userId}}, &ProfileLayout::gotUserGarmentsData);
    if (outfitsLoading && currentPage == kLooksPage)
        requestOutfits(true);
    if (currentPage == kLikesPage)
        requestLikes(true);
}

// A server notice on another call drops every call still out, as the return from the background does, and the page's
// with them: the first page's tabs would stay off, a later page under its wheel, and a close that waits for the reply
// would wait for good, with no return to ask again. The page takes them back as the return does, once for all the
// calls that the notice took, when the last of them has been told. The return's own drops are left to its step.
void ProfileLayout::pageCallDropped(const DroppedCall& call)
{
    static const std::set<std::string> pageActions{"GetUserOutfits", "GetUserGarments", "GetUserLikes", "Clan"};
    if (call.cause != DropCause::Notice || !pageActions.contains(call.action) || std::exchange(dropsTakenBack_, true))
        return;
    postWork(this, "ProfileLayout::takeDroppedCallsBack", [this] {
        dropsTakenBack_ = false;
        rerunActionOnEnteringForeground();
    });
}

void ProfileLayout::enableTabs(bool enabled)
{
    tabsDisabled = !enabled;
    if (tabBar)
        tabBar->setTouchEnabled(enabled);
}

void ProfileLayout::enableTabsDelayed(float)
{
    enableTabs(true);
}

} // namespace velloquin
