// The results screen's tab bar: the player's own result, and the event's top looks of everyone, friends and clan.

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/PopupScenes/Events/Results/EventResults.h"
#include "Layouts/PopupScenes/Events/Results/EventResultsData.h"
#include "Layouts/Profiles/ProfileModuleLayout.h"
#include "Network/ActionDataManager.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/TabbedLayout.h"

#include <algorithm>

namespace velloquin {

using engine::Node;

namespace {

constexpr int kPageLimit = 24;
constexpr int kMostListTabs = 3;
/// Cells from here on are emptied when they leave the view; those before keep their cards and drop their icons.
constexpr int kLastKeptCell = 30;

// Tells whether entry 0 of tabs_ counts as button 0. In the other modes positions start at the
// first list tab, so conversions between entry and position ask this first.
bool isOwnResults(const EventResultsData& data)
{
    return data.resultsMode == static_cast<int>(EventResultsData::Mode::OwnResults);
}

} // namespace

bool EventResults::isSocialEnabled() const
{
    return readField(&GameDataObject::socialFeaturesEnabled, false);
}

// Without a game model this answers true while isSocialEnabled answers false; setupTabBar and
// firstUsableListTab require both, so the clan tab still counts as unusable then. Only a loaded
// owner with a clanId below 1 rules the tab out here.
bool EventResults::isClanTabUsable() const
{
    const auto game = readModel<GameDataObject>();
    if (!game)
        return true;
    const auto owner = readModel<UserDataObject>(ownerId_);
    return game->socialFeaturesEnabled && (!owner || owner->clanId > 0);
}

// Returns a button position, not an index into tabs_. Clan looks in entry 3 give 3 for own results
// and 2 in the other modes. Without data or a matching entry it is -1, so callers that index with
// it clamp it first.
int EventResults::getTabNumFromType(int type) const
{
    if (!data())
        return -1;
    for (std::size_t index = 0; index < tabs_.size(); ++index) {
        if (tabs_[index].type == type)
            return isOwnResults(*data()) ? static_cast<int>(index) : static_cast<int>(index) - 1;
    }
    return -1;
}

void EventResults::showHideContentContainer(bool showOwnResult)
{
    content_->setChildVisible("container", showOwnResult);
    if (!showOwnResult) {
        content_->setChildVisible("content", true);
        content_->setChildEnabled("content", true);
    }
    if (PlacableScrollView* lists = content_->getScrollView()) {
        if (showOwnResult)
            lists->disableTouchofChildren(false);
        else
            lists->enableTouchofChildren(false);
    }
}

// An event missing from the cache yields an empty queue name and so counts as having a tab bar.
// data() must be set before this is called.
bool EventResults::eventHasTabBar() const
{
    const auto event = copyModel<EventDataObject>(data()->eventId);
    const std::string queue = event ? event->eventQue : "";
    return queue != "nuf" && queue != "tour";
}

// Fills tabs_, builds the bar, then opens the remembered tab. The order matters: the clan position
// is looked up in tabs_, and the handler run at the end toggles a button of the bar made before
// it.
void EventResults::setupTabBar()
{
    std::vector<std::int32_t> priority;
    if (const auto game = readModel<GameDataObject>())
        priority = game->resultsFilterPriority;

    tabs_[0] = {ResultsTab::kOwnResult, localized("just_result"), {this, &EventResults::showOwnResult}};
    // List tabs follow the order of the game data, and values after the third are ignored. A
    // priority of two values fills entries 1 and 2 and leaves entry 3 as it was.
    for (std::size_t index = 0; index < std::min<std::size_t>(priority.size(), kMostListTabs); ++index) {
        ResultsTab& tab = tabs_[index + 1];
        switch (priority[index]) {
        case ResultsTab::kTopLooks:
            tab = {ResultsTab::kTopLooks, localized("top_looks"), {this, &EventResults::getTopLooks}};
            break;
        case ResultsTab::kFriendsLooks:
            tab = {
                ResultsTab::kFriendsLooks, localized("top_friends_looks"), {this, &EventResults::getTopFriendsLooks}};
            break;
        case ResultsTab::kClanLooks:
            tab = {ResultsTab::kClanLooks, localized("top_clan_looks"), {this, &EventResults::getTopClanLooks}};
            break;
        default:
            tab = {}; // An unknown type keeps its place, empty.
            break;
        }
    }

    const int clanTab = getTabNumFromType(ResultsTab::kClanLooks);
    if (eventHasTabBar()) {
        const bool own = isOwnResults(*data());
        // Own results show entries 0 to 3, or 0 to 2 when isFashionFix_ is set. The other modes
        // show entries 1 to 3, so their button 0 is the first list tab.
        const int count = own && !isFashionFix_ ? 4 : 3;
        const int first = own ? 0 : 1;
        tabBar_ = createLayout<TabbedLayout>(count);
        if (Node* holder = content_->findOptional("tab_container"))
            holder->addChild(tabBar_);
        for (int button = 0; button < count; ++button) {
            const ResultsTab& tab = tabs_[first + button];
            tabBar_->setButtonLabel(button, tab.label, Fit::Shrink, TextFlags::UpperCase);
            tabBar_->setButtonCallback(button, tab.handler);
            tabBar_->setDoesSwallowTouchAt(button);
            tabBar_->setButtonToggled(button, true);
        }
        // The clan button is blanked rather than left out, so the other buttons keep the positions
        // getTabNumFromType gives. A player without a clan keeps the button, and getTopClanLooks
        // explains the empty list.
        if (!isSocialEnabled() && clanTab >= 0) {
            tabBar_->setButtonLabel(clanTab, "");
            tabBar_->setButtonEnabled(clanTab, false);
        }
    }

    if (data()->listTabActive > 0) {
        showHideContentContainer(false);
        // selectedTab is one-based, as startListTab stores it, and a stored 0 is raised to
        // position 0. A stored 3 gives position 2, which is entry 2 for own results and entry 3
        // otherwise.
        int position = std::max(data()->selectedTab - 1, 0);
        if (position == clanTab && (!isClanTabUsable() || !isSocialEnabled())) {
            // Departure: the remembered clan tab cannot be used: the first list tab that can stands in for it. The
            // top-looks tab's position would be -1 when the priority lacks that tab, and no tab would open.
            position = firstUsableListTab();
        }
        data()->selectedTab = position + 1;
        const std::size_t entry = isOwnResults(*data()) ? position : position + 1;
        if (entry < tabs_.size() && tabs_[entry].handler)
            tabs_[entry].handler(nullptr);
        toggleTab(position);
    } else {
        showHideContentContainer(true);
        toggleTab(0);
    }
    content_->setChildVisible("tab_container.alert_1", false);
    content_->setChildVisible("tab_container.alert_2", false);
}

// Walks the list entries in priority order and returns a button position, as toggleTab expects. If
// none qualifies the result is 0, which is the own result when that tab is shown.
int EventResults::firstUsableListTab() const
{
    for (std::size_t entry = 1; entry < tabs_.size(); ++entry) {
        const int type = tabs_[entry].type;
        const bool usable =
            type == ResultsTab::kClanLooks ? isClanTabUsable() && isSocialEnabled() : type != ResultsTab::kEmpty;
        if (usable)
            return isOwnResults(*data()) ? static_cast<int>(entry) : static_cast<int>(entry) - 1;
    }
    return 0;
}

void EventResults::toggleTab(int position)
{
    if (!tabBar_)
        return;
    tabBar_->setButtonToggled(position, true);
}

// Clearing listTabActive makes a later setupTabBar start on the own result. The list is only
// hidden here and keeps its cells.
void EventResults::showOwnResult(Node*)
{
    data()->listTabActive = 0;
    content_->setChildVisible("content", false);
    content_->setChildEnabled("content", false);
    content_->setChildVisible("container", true);
    if (resultsList_)
        resultsList_->setIsTouchEnabled(true);
    toggleTab(getTabNumFromType(ResultsTab::kOwnResult));
}

// Shared first half of the three list handlers. It must run before showCachedOrRequest, because
// cards are appended to whatever the list holds and replies are filed under listType_.
int EventResults::startListTab(int type)
{
    content_->setChildVisible("container", false);
    content_->setChildVisible("content", true);
    content_->setChildEnabled("content", true);
    if (resultsList_)
        resultsList_->setIsTouchEnabled(false);
    // getTopLooksResultsCallbk files a reply under the listType_ current on arrival, so calls of
    // the previous tab have to be dropped before the type changes.
    killCallbacks();
    const int position = getTabNumFromType(type);
    data()->selectedTab = position + 1;
    // The ids are keyed by cell index and go together with the list's cells; otherwise the
    // previous tab's ids would mix with new ones at the same index.
    cellIds_.clear();
    listType_ = type;
    if (PlacableScrollView* lists = content_->getScrollView()) {
        lists->loadMoreDelegate = type == ResultsTab::kFriendsLooks
                                      ? FastDelegate0(this, &EventResults::loadMoreEventResults)
                                      : FastDelegate0();
        lists->clearData();
        lists->setIsTouchEnabled(true);
    }
    return position;
}

// Shows the ids kept for this tab, or asks the server when there are none. If no card can be made
// from kept ids they are cleared: this opening stays empty, and the next one sends the request. A
// position of -1 uses slot 0.
void EventResults::showCachedOrRequest(int type, const std::string& action, int offset)
{
    const int position = getTabNumFromType(type);
    std::vector<std::int64_t>& cache = cachedIds_[std::max(position, 0)];
    if (!cache.empty()) {
        if (createProfileModules(cache) == 0)
            cache.clear();
        return;
    }
    ActionDataManager::singleton()->removeAllCallbacksForObject(this);
    ActionParams params{{"event_id", data()->eventId}};
    if (type != ResultsTab::kTopLooks)
        params = {{"event_id", data()->eventId}, {"limit", kPageLimit}, {"offset", offset}};
    callServer(this, action, params, &EventResults::getTopLooksResultsCallbk);
}

void EventResults::getTopLooks(Node*)
{
    const int position = startListTab(ResultsTab::kTopLooks);
    showCachedOrRequest(ResultsTab::kTopLooks, "ViewResultsAndGetRewards", 0);
    toggleTab(position);
}

void EventResults::getTopFriendsLooks(Node*)
{
    const int position = startListTab(ResultsTab::kFriendsLooks);
    // No kept ids means the list starts again at its first page, so the offset goes back to 0.
    // With kept ids it stays, and scrolling on continues from there.
    if (cachedIds_[std::max(position, 0)].empty())
        friendsOffset_ = 0;
    showCachedOrRequest(ResultsTab::kFriendsLooks, "GetTopLookFriends", 0);
    toggleTab(position);
}

void EventResults::getTopClanLooks(Node*)
{
    const int position = startListTab(ResultsTab::kClanLooks);
    const auto owner = readModel<UserDataObject>(ownerId_);
    // An owner missing from the cache goes on to the request; only a known owner without a clan
    // gets the row. That row has no entry in cellIds_, so unloadCell leaves it alone.
    if (owner && owner->clanId < 1) {
        auto* row = PlacableLayout::createAndParseLayout("clan_profile_empty");
        row->setLocalizedText("txt", "clan_top_looks_not_in_clan", Fit::GrowHeight);
        if (PlacableScrollView* lists = content_->getScrollView())
            lists->addRow(row);
    } else {
        showCachedOrRequest(ResultsTab::kClanLooks, "GetClanTopLooks", 0);
    }
    toggleTab(position);
}

void EventResults::loadMoreEventResults()
{
    // One page at a time: a second call before the reply would ask for the same offset, since
    // friendsOffset_ moves on only once cards are made.
    if (loading_)
        return;
    PlacableScrollView* lists = content_->getScrollView();
    if (listType_ != ResultsTab::kFriendsLooks) {
        if (lists)
            lists->dataLoaded();
        return;
    }
    loading_ = true;
    // Emptied before the request goes out, so that leaving the tab before the reply makes the next
    // opening start over at offset 0.
    cachedIds_[std::max(getTabNumFromType(ResultsTab::kFriendsLooks), 0)].clear();
    // Departure: a server notice on another call drops the page as the return does, and no return follows: the list
    // would ask for no page again. Either drop ends the loading once, as the foreground step does.
    droppedPage_.listen(this, [this](const std::string& action) {
        if (action == "GetTopLookFriends")
            endDroppedLoadMore();
    });
    callServer(this, "GetTopLookFriends",
               {{"event_id", data()->eventId}, {"limit", kPageLimit}, {"offset", friendsOffset_}},
               &EventResults::getTopLooksResultsCallbk);
}

/// The return from the background drops every call on its way, and with it a further page of friends' looks: the
/// list would stay loading for good and ask for no further page. It ends its loading, as after a failed page, so that
/// the next scroll to its end asks for the same page again. Not among the list's own steps, which do not hear of the
/// return.
void EventResults::endDroppedLoadMore()
{
    // While the request still awaits its reply, getTopLooksResultsCallbk will end the loading
    // itself.
    if (!loading_ || awaitsReply(this, "GetTopLookFriends"))
        return;
    loading_ = false;
    if (PlacableScrollView* lists = content_->getScrollView())
        lists->dataLoaded();
}

// Serves the first page of each list and further friends' pages alike. A success that yields no
// card leaves the kept ids as they were; a failure clears them, so the next opening asks again.
// Either way a running load is ended.
void EventResults::getTopLooksResultsCallbk(const GameJSONValue& reply, bool success, bool)
{
    std::vector<std::int64_t>& cache = cachedIds_[std::max(getTabNumFromType(listType_), 0)];
    if (success && reply.HasMember("UserOutfitData")) {
        std::vector<std::int64_t> ids;
        for (const GameJSONValue& id : reply["UserOutfitData"].elements())
            ids.push_back(id.GetInt64());
        const int made = createProfileModules(ids);
        if (made > 0) {
            cache = ids;
            if (listType_ == ResultsTab::kFriendsLooks)
                friendsOffset_ += made;
        }
    } else if (!success) {
        cache.clear();
    }
    if (loading_) {
        loading_ = false;
        if (PlacableScrollView* lists = content_->getScrollView())
            lists->dataLoaded();
    }
}

// Appends a card for each id whose outfit is in the model cache, skips the others, and returns the
// number made. Callers read 0 as nothing to show.
int EventResults::createProfileModules(const std::vector<std::int64_t>& ids)
{
    PlacableScrollView* lists = content_->getScrollView();
    if (!lists)
        return 0;
    int made = 0;
    for (const std::int64_t id : ids) {
        if (!readModel<UserOutfitDataObject>(id))
            continue;
        auto* card = engine::create<ProfileModuleLayout>(id, "", false);
        card->swallow = true;
        card->setsavedHistoryCount(historyCount_);
        card->parseIfEmpty();
        card->setUserProfileDataFromCachedObject();
        ScrollCell* cell = lists->addData(card);
        // A cell can hold several cards, so its index maps to a list of ids, from which loadCell
        // rebuilds the cell after unloadCell has emptied it.
        cellIds_[lists->getIndexAtCell(cell)].push_back(id);
        ++made;
    }
    return made;
}

void EventResults::loadCell(ScrollCell* cell)
{
    PlacableScrollView* lists = content_->getScrollView();
    if (!lists || !cell)
        return;
    if (!cell->getChildren().empty()) {
        PlacableLayout::runForEachChild(cell, [](Node* node) {
            if (auto* card = dynamic_cast<ProfileModuleLayout*>(node))
                card->loadGarmentIcon();
        });
        return;
    }
    const auto found = cellIds_.find(lists->getIndexAtCell(cell));
    if (found == cellIds_.end())
        return;
    for (const std::int64_t id : found->second) {
        auto* card = engine::create<ProfileModuleLayout>(id, "", true);
        card->parseIfEmpty();
        card->setUserProfileDataFromCachedObject();
        cell->addChild(card);
    }
}

void EventResults::unloadCell(ScrollCell* cell)
{
    PlacableScrollView* lists = content_->getScrollView();
    if (!lists || !cell)
        return;
    const int index = lists->getIndexAtCell(cell);
    if (!cellIds_.contains(index))
        return;
    // Cell 30 still keeps its cards and drops only their icons; cell 31 is emptied.
    if (index > kLastKeptCell) {
        cell->removeAllChildren();
        return;
    }
    PlacableLayout::runForEachChild(cell, [](Node* node) {
        if (auto* card = dynamic_cast<ProfileModuleLayout*>(node))
            card->deleteGarmentIcon();
    });
}

} // namespace velloquin
