/*
 * Loads two message lists, the inbox and friend activity, and shows the one that tabMode selects.
 * runRequests resets the stored state and asks for both first pages; their callbacks store ids and
 * lookup tables and clear the list, whose cleared hook queues one work order for each message. At
 * the end of the list, loadMoreData asks for a further page, whose rows are queued in the same
 * way. rowMessageIds ties a cell's index to its message, so that loadCell can rebuild a row that
 * unloadCell emptied.
 */
#include "Controllers/Inbox/InboxController.h"

#include "Data/Json/JsonIds.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/Inbox/UserMessageDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/News/LaunchPopupDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Inbox/InboxModuleLayout.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "Layouts/PopupScenes/Feed/OneTimeLaunchPopupSceneData.h"
#include "Layouts/PushedScenes/Inbox/InboxLevelOne.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/Facebook.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/TabbedLayout.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <utility>

namespace velloquin {

namespace {

constexpr const char* kBuildRowsWork = "build_inbox_modules";
constexpr int kFirstPage = -1;
/// Under the tab bar of the classic inbox, which is the list's first row.
constexpr int kFirstMessageRow = 1;
/// Rows are spaced by this much more than their own height.
constexpr float kRowGap = 2;

bool isClassic()
{
    return HudTopLayout::getUserUIVersion() == HudTopLayout::kClassicVersion;
}

// Both cursor fields carry -1 for the start of a list; further pages send the index and last_id of
// the latest reply instead.
ActionParams firstPage()
{
    return {{"last_message_index", kFirstPage}, {"last_message_id", kFirstPage}};
}

} // namespace

InboxController::InboxController(PushedSceneBase* scene, SceneDataBase* data)
{
    setParentScene(scene);
    setSceneData(data);
    initialize();
    if (!isClassic()) {
        // Goes through the work queue, so the requests do not start inside the constructor. Should
        // the controller go before the order runs, killCallbacks in the destructor removes it.
        postWork(this, "InboxController::InboxController", &InboxController::runRequests);
    } else {
        // The scene stack runs the classic scene's requests, which the scene passes on.
        inboxLevelOne = dynamic_cast<InboxLevelOne*>(scene);
    }
}

InboxController::~InboxController()
{
    // Comes first, so that no reply or queued row build can reach the controller while it takes
    // its hooks off the list.
    killCallbacks();
    unreadMsgCount = 0;
    // Unlike detachFromList, this leaves the cells in the list, and it takes the scroller off as
    // well.
    if (PlacableScrollView* list = getScrollView()) {
        list->loadCellDelegate = {};
        list->unloadCellDelegate = {};
        list->loadMoreDelegate = {};
        list->refreshDataCallback = {};
        list->dataClearedDelegate = {};
        list->setScroller(nullptr, 0);
    }
    // The profile switches its lists by making a new controller, over the same list; the list, which reaches this
    // controller no more, ends its loading.
    forgetAwaitedPage();
    clearFacebookDelegatesOf(this);
}

// Sets the cell hooks alone. The load-more and cleared hooks follow once the first inbox page has
// arrived successfully.
void InboxController::initialize()
{
    if (PlacableScrollView* list = getScrollView()) {
        list->loadCellDelegate = {this, &InboxController::loadCell};
        list->unloadCellDelegate = {this, &InboxController::unloadCell};
    }
}

// Also serves as the list's refresh hook, so it has to start from any state: rows may still be
// queued from the run before.
void InboxController::runRequests()
{
    setSceneTouch(false);
    // Counts replies whether they succeed or fail; touches return when it reaches 2, whichever of
    // the two calls ends last.
    repliesReceived = 0;
    // In the modern interface the profile hosts the lists, and there is no inbox scene whose callbacks to drop.
    if (inboxLevelOne)
        inboxLevelOne->killCallbacks();

    // The reply handlers append to the id lists, so without this reset a refresh would show the
    // messages twice. Work orders still waiting for the old ids find an empty queue and build
    // nothing.
    senderNames.clear();
    pendingMessageIds.clear();
    inboxMessageIds.clear();
    friendActivityMessageIds.clear();
    eventResultsById.clear();
    inboxResponse = {};
    friendActivityResponse = {};

    ActionParams inbox = firstPage();
    inbox.set({"enable_launch_popup", "true"});
    // Raised before the calls go out, so that callDropped can recognise either page from the
    // moment it is on its way.
    inboxFirstPageAwaited = friendActivityFirstPageAwaited = true;
    listenForDroppedCalls();
    callServer(this, "GetUserInbox", inbox, &InboxController::inboxCallback);
    callServer(this, "GetFriendActivity", firstPage(), &InboxController::friendActivityCallback);
}

// The classic scene takes no touch until both first pages are in, and the list shows its loading wheel while a
// further page is out. A server notice on another call drops them as the return from the background does, and
// nothing else would end the wait: the scene, or the list, would stay so for good. A dropped call ends as a failed
// one, each once whatever dropped it, so the foreground step then finds no page left to end.
void InboxController::listenForDroppedCalls()
{
    droppedCalls_.listen(this, [this](const std::string& action) { callDropped(action); });
}

// First pages and further pages share their action names, so the flags tell them apart. A dropped
// GetUserInbox ends in inboxCallback while inboxFirstPageAwaited is set, and in
// moreDataCallbkInbox when just pageAwaited names it. The null test on pageAwaited has to come
// before the comparison, since a std::string must not be compared with a null pointer.
void InboxController::callDropped(const std::string& action)
{
    if (action == "GetUserInbox" && inboxFirstPageAwaited)
        inboxCallback({}, false, false);
    else if (action == "GetFriendActivity" && friendActivityFirstPageAwaited)
        friendActivityCallback({}, false, false);
    else if (pageAwaited && action == pageAwaited && action == "GetUserInbox")
        moreDataCallbkInbox({}, false, false);
    else if (pageAwaited && action == pageAwaited)
        moreDataCallbkFriendActivity({}, false, false);
}

/// The return from the background drops every call on its way, and with it the further page that the list waits for:
/// the list would show its loading wheel for good. It ends its loading, as after a failed page, and the next scroll
/// to its end asks for the page again. Not among the controller's own steps, which do not hear of the return.
void InboxController::onApplicationWillEnterForeground()
{
    // A page whose call is still under way is left alone, as its own callback will end the
    // loading.
    if (!pageAwaited || awaitsReply(this, pageAwaited))
        return;
    pageAwaited = nullptr;
    endLoading();
}

void InboxController::forgetAwaitedPage()
{
    // Tests and clears the name in one step. Unlike endLoading, the rest ends the loading without
    // touching the tab buttons.
    if (!std::exchange(pageAwaited, nullptr))
        return;
    if (PlacableScrollView* list = getScrollView())
        list->dataLoaded();
}

// Sends back the cursor that the latest successful reply left: after a reply with index 20 and
// last_id 345, the call carries 20 and 345. A failed page leaves both as they were, so the next
// try asks for the same page.
void InboxController::makeTabRequestInbox()
{
    pageAwaited = "GetUserInbox";
    listenForDroppedCalls();
    callServer(this, "GetUserInbox", {{"last_message_index", inboxIndex}, {"last_message_id", inboxLastId}},
               &InboxController::moreDataCallbkInbox);
}

void InboxController::makeTabRequestFriendActivity()
{
    pageAwaited = "GetFriendActivity";
    listenForDroppedCalls();
    callServer(this, "GetFriendActivity",
               {{"last_message_index", friendActivityIndex}, {"last_message_id", friendActivityLastId}},
               &InboxController::moreDataCallbkFriendActivity);
}

// Replies

void InboxController::inboxCallback(const GameJSONValue& data, bool success, bool)
{
    inboxFirstPageAwaited = false;
    if (++repliesReceived == 2)
        setSceneTouch(true);
    if (!success)
        return;
    // The tab bar may be null here, since createModules sets it up after this point. When there is
    // one, its buttons stay off until enableTabButtons runs at the end of the row set-up.
    TabbedLayout* tabs = inboxLevelOne ? inboxLevelOne->getTabBar() : nullptr;
    if (isClassic() && tabs) {
        tabs->setButtonEnabled(InboxLevelOne::kInbox, false);
        tabs->setButtonEnabled(InboxLevelOne::kFriendActivity, false);
    }
    hud().setAlert(kMenuInbox, data["new_messages"].GetBool());
    showLaunchPopup(data);
    takeRateMePrompt(data);
    showNewsArticle(data);

    inboxLastId = data["last_id"].GetInt64();
    inboxIndex = data["index"].GetInt();
    // Has to be stored before fillOutMessageResponseIdsInbox, which takes the ids from this member
    // and not from an argument.
    inboxResponse = data;
    // JSON keys are strings, so "42" becomes 42 to match the eventId of a message. A later reply
    // for the same event replaces its results.
    for (const auto& [eventId, results] : data["UserEventResults"].members())
        eventResultsById[StringUtil::convert<long>(eventId)] = results;
    fillOutMessageResponseIdsInbox();

    // The first successful reply sets up the tab bar and hooks in createModules; later ones just
    // clear the message rows. On both paths the rows are built from the cleared hook.
    if (modulesCreated) {
        if (PlacableScrollView* list = getScrollView()) {
            list->dataClearedDelegate = {this, &InboxController::clearedScrollViewData};
            list->clearData(kFirstMessageRow, true);
        }
    } else {
        createModules();
        modulesCreated = true;
    }
}

void InboxController::showLaunchPopup(const GameJSONValue& data)
{
    if (!GameApplication::getInstance()->isFirstNufCompleted() || !data.HasMember("launch_popup_id"))
        return;
    const int popupId = data["launch_popup_id"].GetInt();
    auto popup = engine::make<OneTimeLaunchPopupSceneData>();
    {
        const auto model = readModel<LaunchPopupDataObject>(popupId);
        // A popup whose model is not cached is dropped. The block also ends the model access
        // before the popup is pushed.
        if (!model)
            return;
        popup->setPopupType("launch_popup");
        popup->setPopupId(popupId);
        popup->setBody(model->body);
        popup->setImage(model->image);
        popup->setTitle(model->title);
        popup->setBtnText(model->buttonText);
        popup->link = model->deepLink;
        popup->setPopupSize(GenericPopupSceneData::PopupHeight::Large);
    }
    sceneStack().pushPopup("OneTimeLaunchPopup", "generic", popup);
}

void InboxController::takeRateMePrompt(const GameJSONValue& data)
{
    if (!data.HasMember("rate_me"))
        return;
    RateMePrompt& prompt = hud().facts.rateMe;
    // Stored even when false, so that a reply can withdraw an earlier prompt; a reply without the
    // field leaves the prompt alone.
    prompt.wanted = data["rate_me"].GetBool();
    if (!prompt.wanted)
        return;
    // The list only grows; the rating dialog reads its first five entries.
    std::vector<std::string>& texts = hud().facts.rateMeTexts;
    // The order matters to a reader that goes by position: title, then text, then the button
    // labels. With three labels, one reply adds five entries.
    texts.push_back(data["rate_me_title"].GetString());
    texts.push_back(data["rate_me_text"].GetString());
    for (const GameJSONValue& label : data["rate_me_button"].elements())
        texts.push_back(label.GetString());
    prompt.countdown = data["rate_me_unread_events"].GetInt();
}

void InboxController::showNewsArticle(const GameJSONValue& data)
{
    if (!data.HasMember("show_popup_story_id") || !data.HasMember("launch_popup_news_id"))
        return;
    const int storyId = data["show_popup_story_id"].GetInt();
    const int newsId = data["launch_popup_news_id"].GetInt();
    // Both ids are needed, and 0 in either means that there is no article to show.
    if (storyId == 0 || newsId == 0)
        return;
    auto article = engine::make<ArticleLevelTwoPopupSceneData>();
    article->setModuleDataId(storyId);
    article->setnewsId(newsId);
    sceneStack().pushPopup("ArticleLevelTwoPopup", "modal", article);
}

// Appends the stored reply's ids to the whole inbox list but returns just that page's: after a
// page with 5 and 6, a page with 7 returns 7 while inboxMessageIds holds 5, 6 and 7.
std::vector<std::int64_t> InboxController::fillOutMessageResponseIdsInbox()
{
    std::vector<std::int64_t> ids = idsOf(inboxResponse["UserMessageData"]);
    for (const std::int64_t id : ids) {
        inboxMessageIds.push_back(id);
        const auto message = readModel<UserMessageDataObject>(id);
        if (!message)
            continue;
        // Filed under the message's id, not the sender's, because createMessageModule looks the
        // name up by message.
        if (const auto sender = readModel<UserProfileDataObject>(StringUtil::convert<std::int64_t>(message->fromId)))
            senderNames[id] = sender->userName;
    }
    return ids;
}

// Works as the inbox version does, but looks up no senders, so a row whose id has no entry in
// senderNames gets an empty name.
std::vector<std::int64_t> InboxController::fillOutMessageResponseIdsFriendActivity()
{
    std::vector<std::int64_t> ids = idsOf(friendActivityResponse["UserMessageData"]);
    friendActivityMessageIds.insert(friendActivityMessageIds.end(), ids.begin(), ids.end());
    return ids;
}

void InboxController::friendActivityCallback(const GameJSONValue& data, bool success, bool)
{
    friendActivityReceived = true;
    friendActivityFirstPageAwaited = false;
    if (++repliesReceived == 2) {
        setSceneTouch(true);
        if (TabbedLayout* tabs = inboxLevelOne ? inboxLevelOne->getTabBar() : nullptr; tabs && isClassic())
            tabs->setButtonToggled(tabMode, true);
    }
    if (!success)
        return;
    // Set afresh by the first page, while further pages add to it.
    unreadFriendActivityCount = data["Unread"].GetInt();
    friendActivityLastId = data["last_id"].GetInt64();
    friendActivityIndex = data["index"].GetInt();
    friendActivityResponse = data;
    for (const auto& [outfitId, garmentId] : data["BorrowedGarmentMap"].members())
        borrowedGarmentByOutfit[StringUtil::convert<std::int64_t>(outfitId)] = garmentId.GetInt();
    fillOutMessageResponseIdsFriendActivity();
    // Rows are rebuilt just when this tab is the one shown. It has to follow the fill above,
    // because the cleared hook builds from friendActivityMessageIds.
    if (tabMode == kFriendActivity) {
        if (PlacableScrollView* list = getScrollView())
            list->clearData(kFirstMessageRow, true);
    }
}

void InboxController::moreDataCallbkInbox(const GameJSONValue& data, bool success, bool)
{
    // Cleared before anything else, so a drop notice or a return from the background that comes
    // later finds no page to end.
    pageAwaited = nullptr;
    if (!success) {
        endLoading();
        return;
    }
    inboxResponse = data;
    inboxLastId = data["last_id"].GetInt64();
    inboxIndex = data["index"].GetInt();
    isLoadingMore = true;
    for (const auto& [eventId, results] : data["UserEventResults"].members())
        eventResultsById[StringUtil::convert<long>(eventId)] = results;
    const std::vector<std::int64_t> ids = fillOutMessageResponseIdsInbox();
    // Three outcomes: new ids become rows, the first empty page adds the footer, and an empty page
    // after that just ends the loading.
    if (!ids.empty())
        createInboxModules(&ids);
    else if (inboxFooter)
        endLoading();
    else
        addInboxFooter();
}

void InboxController::addInboxFooter()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    inboxFooter = createLayout<PlacableLayout>("inbox_footer");
    // The footer's index is not entered in rowMessageIds, which is why unloadCell does not empty
    // it.
    list->addRow(inboxFooter);
    list->moveCellToVisibility(list->getLastCell(), false, false);
    if (readModel<GameDataObject>()) {
        inboxFooter->setLocalizedText("txt_message_1", "inbox_deletion_message", Fit::Shrink);
        inboxFooter->setLocalizedText("txt_message_2", "inbox_deletion_footer", Fit::Shrink);
    }
    // The footer marks the end of the inbox; the list stays in its loading state, as it always has.
}

void InboxController::moreDataCallbkFriendActivity(const GameJSONValue& data, bool success, bool)
{
    pageAwaited = nullptr;
    if (!success) {
        endLoading();
        return;
    }
    friendActivityResponse = data;
    friendActivityLastId = data["last_id"].GetInt64();
    friendActivityIndex = data["index"].GetInt();
    isLoadingMore = true;
    // Adds to the earlier pages: 3 unread from the first page and 2 from this one make 5, and a
    // total above 0 switches the tab's alert on.
    unreadFriendActivityCount += data["Unread"].GetInt();
    if (unreadFriendActivityCount > 0 && isClassic() && inboxLevelOne && inboxLevelOne->getTabBar())
        inboxLevelOne->getTabBar()->setAlertToggled(kFriendActivity, true);
    const std::vector<std::int64_t> ids = fillOutMessageResponseIdsFriendActivity();
    if (ids.empty())
        endLoading();
    else
        createInboxModules(&ids);
}

// Rows

void InboxController::createModules()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    if (isClassic() && inboxLevelOne) {
        inboxLevelOne->setupTabBar();
        list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
        list->setScroller(inboxLevelOne->getScroller(), 2);
    }
    list->loadMoreDelegate = {this, &InboxController::loadMoreData};
    list->setRefreshDataCallback({this, &InboxController::runRequests});
    // Has to be set before clearData below, as the first rows are built from this hook.
    list->dataClearedDelegate = {this, &InboxController::clearedScrollViewData};
    list->clearData(kFirstMessageRow, true);
}

void InboxController::clearedScrollViewData()
{
    // The old indexes mean nothing once the rows are gone. unreadCountedIds goes with them because
    // the count restarts at 0 in createInboxModules: a message left in the set would then not be
    // counted again.
    rowMessageIds.clear();
    unreadCountedIds.clear();
    // The footer went with the rows; a null pointer lets the next empty page add a new one.
    inboxFooter = nullptr;
    createInboxModules(nullptr);
    isActionInProgress = false;
}

// Null means the whole list of the current tab, while a pointer means just the ids of a further
// page, whose rows go after those already there.
void InboxController::createInboxModules(const std::vector<std::int64_t>* ids)
{
    // The new ids are queued further down, so the queue tested here holds what earlier builds
    // left. If it is empty, the list's loading ends before the new rows are built.
    if (isLoadingMore && (tabMode == kFriendActivity || pendingMessageIds.empty())) {
        endLoading();
        isLoadingMore = false;
    }
    // Departure: the count starts again only with the whole list. A further page adds to it: started again there, it
    // forgot the unread rows of the pages before, and claiming the new page's last unread message switched the inbox
    // alert off while older ones were still unread.
    if (!ids)
        unreadMsgCount = 0;
    const std::vector<std::int64_t> current = tabMode == kInbox ? inboxMessageIds : friendActivityMessageIds;
    const std::vector<std::int64_t>& toBuild = ids ? *ids : current;

    PushedSceneBase* scene = getParentScene();
    PlacableScrollView* list = getScrollView();
    // With nothing to show, refreshing is switched off and a notice takes the place of the rows;
    // the next build that has messages switches it on again.
    if (toBuild.empty()) {
        if (scene)
            scene->setChildVisible("refresh", false);
        if (list)
            list->setRefreshDataCallback({});
        addEmptyRow();
    } else {
        if (scene)
            scene->setChildVisible("refresh", true);
        if (list)
            list->setRefreshDataCallback({this, &InboxController::runRequests});
        for (const std::int64_t id : toBuild) {
            // One id and one order go in together, and buildModules takes one id from the front,
            // so the rows keep the order of the ids.
            pendingMessageIds.push_back(id);
            postWork(this, kBuildRowsWork, &InboxController::buildModules);
        }
    }
    setSceneTouch(true);
    enableTabButtons();
}

void InboxController::addEmptyRow()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    PlacableLayout* row = nullptr;
    // The inbox gets a plain notice, while the friend-activity tab gets a row with a button for
    // inviting friends.
    if (tabMode == kInbox) {
        row = createLayout<PlacableLayout>("content_null");
        row->setLocalizedText("txt_title", "inbox_empty", Fit::Shrink);
        row->setLocalizedText("txt_message", "localization_no_items_found", Fit::Shrink);
    } else {
        row = createLayout<PlacableLayout>("inbox_activity_empty");
        row->setLocalizedText("btn_facebook", "invite_friends", Fit::Shrink);
        row->onTap("btn_facebook", TapHandler(this, &InboxController::onFacebookInvite));
        row->setLocalizedText("txt_title", "invite_friends", Fit::Shrink);
        row->setLocalizedText("txt_message", "after_adding_friends_see_looks", Fit::Shrink);
    }
    list->addData(row);
}

void InboxController::buildModules()
{
    // A tab switch or a new request empties the queue while its orders are still waiting: they have nothing to build.
    if (pendingMessageIds.empty())
        return;
    const std::int64_t id = pendingMessageIds.front();
    pendingMessageIds.pop_front();

    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    // When the list takes no more built rows, a placeholder of the last built row's size stands
    // in, and loadCell builds the message later.
    ScrollCell* cell = list->isRowFull() ? list->addPlaceholder(rowSize) : createMessageModule(id, nullptr);
    if (isLoadingMore && pendingMessageIds.empty()) {
        list->dataLoaded();
        isLoadingMore = false;
    }
    // This entry is what lets loadCell fill a placeholder. A message that is missing or skipped
    // gives no cell and so no entry.
    if (cell)
        rowMessageIds[cell->index] = id;
    GuidedFlowManager::fireEvent("CONTROLLER_LOADED", std::string("InboxController"));
}

// With a null cell it appends a new row and returns its cell; with a cell it fills that one. A
// message that cannot be shown returns the argument unchanged, which is null when appending.
ScrollCell* InboxController::createMessageModule(std::int64_t id, ScrollCell* cell)
{
    const auto found = senderNames.find(id);
    const std::string senderName = found == senderNames.end() ? std::string() : found->second;
    const std::optional<UserMessageDataObject> message = copyModel<UserMessageDataObject>(id);
    if (!message)
        return cell;

    // Also for a row that is skipped below. Departure: each message counts once: a row that scrolls out of view and
    // back is built again from the cache, and counting it again would keep the inbox alert on once every message is
    // claimed.
    if ((!message->isRead || message->isUpdated) && unreadCountedIds.insert(id).second)
        ++unreadMsgCount;
    // In the inbox, a message addressed to another user gets no row, except the one with id -1.
    if (tabMode == kInbox && StringUtil::convert<std::int64_t>(message->toId) != HudTopLayout::getCachedUserID() &&
        id != -1)
        return cell;

    auto* row = engine::create<InboxModuleLayout>(*message, senderName);
    row->setProfileScene(dynamic_cast<LevelOne*>(getParentScene()));
    row->parseLayout();
    row->setMessageDeletedDelegate({this, &InboxController::messageDeletedCallback});

    if (tabMode == kInbox) {
        // A message whose event has no stored results gets an empty value instead.
        const auto results = eventResultsById.find(message->eventId);
        row->setUserMessageResponse(results == eventResultsById.end() ? GameJSONValue() : results->second);
    } else {
        const std::int64_t outfitId = StringUtil::convert<std::int64_t>(message->content);
        row->borrowOutfitId = outfitId; // whole, see the row's member
        // An outfit not yet in the map gets a value-initialised entry here, whereas the loop below
        // looks ids up with find and adds none.
        row->borrowGarmentId = borrowedGarmentByOutfit[outfitId];
        for (const std::int64_t lookId : message->contentIds) {
            if (const auto garment = borrowedGarmentByOutfit.find(lookId); garment != borrowedGarmentByOutfit.end())
                row->outfitGarmentIds[lookId] = garment->second;
        }
    }

    // Taken before the gap is added: for a row 120 high, rowSize keeps 120 and the row is set to
    // 122.
    rowSize = row->getContentSize();
    row->setContentSize({rowSize.width, rowSize.height + kRowGap});
    PlacableScrollView* list = getScrollView();
    if (cell) {
        cell->loadCellData(row);
    } else if (list) {
        list->addRow(row);
        cell = list->getLastCell();
    }
    if (cell)
        row->setScrollViewRow(cell->index);
    return cell;
}

void InboxController::loadCell(ScrollCell* cell)
{
    const auto id = rowMessageIds.find(cell->index);
    // The child count keeps a filled cell from getting a second row, and an index without an
    // entry, such as the footer's, is left alone.
    if (cell->getChildrenCount() == 0 && id != rowMessageIds.end())
        createMessageModule(id->second, cell);
}

// The entry in rowMessageIds stays, so the emptied cell can be built again when it is next loaded.
void InboxController::unloadCell(ScrollCell* cell)
{
    if (cell->getChildrenCount() > 0 && rowMessageIds.contains(cell->index))
        cell->removeAllChildren();
}

void InboxController::loadMoreData()
{
    // While rows of an earlier page still wait in the queue, no further page is asked for. The
    // loading ends at once, and a later scroll to the end can try again.
    if (!pendingMessageIds.empty()) {
        endLoading();
        return;
    }
    if (tabMode == kInbox)
        makeTabRequestInbox();
    else
        makeTabRequestFriendActivity();
}

void InboxController::endLoading()
{
    if (PlacableScrollView* list = getScrollView())
        list->dataLoaded();
    enableTabButtons();
}

void InboxController::enableTabButtons()
{
    // Does nothing without a tab bar, so callers need not check which interface is in use.
    TabbedLayout* tabs = inboxLevelOne ? inboxLevelOne->getTabBar() : nullptr;
    if (!isClassic() || !tabs)
        return;
    tabs->setButtonEnabled(kInbox, true);
    tabs->setButtonEnabled(kFriendActivity, true);
    tabs->setButtonToggled(tabMode, true);
}

void InboxController::setSceneTouch(bool enabled)
{
    if (!inboxLevelOne)
        return;
    if (enabled)
        PlacableContainer::enableTouchofChildren(inboxLevelOne, false);
    else
        PlacableContainer::disableTouchofChildren(inboxLevelOne, false);
}

// Badges and bookkeeping

void InboxController::readFriendActivityMessage()
{
    // Stops at 0, so reading a message when none is counted as unread does not make the count
    // negative.
    unreadFriendActivityCount = std::max(unreadFriendActivityCount - 1, 0);
    if (unreadFriendActivityCount <= 0 && isClassic() && inboxLevelOne && inboxLevelOne->getTabBar())
        inboxLevelOne->getTabBar()->setAlertToggled(kFriendActivity, false);
}

// Closes the gap a removed row leaves: with messages 50, 51 and 52 in rows 1, 2 and 3, removing
// row 2 leaves 50 in row 1 and 52 in row 2.
void InboxController::resetMessageRowIndexes(int removedRow)
{
    std::map<int, std::int64_t> renumbered;
    for (const auto& [row, id] : rowMessageIds) {
        if (row < removedRow)
            renumbered[row] = id;
        else if (row > removedRow)
            renumbered[row - 1] = id;
    }
    rowMessageIds = std::move(renumbered);
    // Rows on display hold their own number and have to move as well; a row that is not built now
    // gets its number from its cell when loadCell makes it.
    for (InboxModuleLayout* row : rows()) {
        if (row->getScrollViewRow() > removedRow)
            row->setScrollViewRow(row->getScrollViewRow() - 1);
    }
}

// Takes the id out of both lists, so the next full build leaves the message out. The row numbers
// are not touched here; resetMessageRowIndexes moves those.
void InboxController::messageDeletedCallback(std::int64_t messageId)
{
    for (std::vector<std::int64_t>* ids : {&inboxMessageIds, &friendActivityMessageIds}) {
        if (const auto found = std::ranges::find(*ids, messageId); found != ids->end())
            ids->erase(found);
    }
}

// Gathers the message rows that exist at this moment; placeholders and emptied cells contribute
// nothing. The pointers do not own the rows, so they should not be kept past a change to the list.
std::vector<InboxModuleLayout*> InboxController::rows()
{
    std::vector<InboxModuleLayout*> found;
    PlacableScrollView* list = getScrollView();
    if (!list)
        return found;
    const std::vector<engine::Ref<ScrollCell>> cells = list->getCells();
    for (const engine::Ref<ScrollCell>& cell : cells) {
        for (engine::Node* child : cell->getChildren()) {
            if (auto* row = dynamic_cast<InboxModuleLayout*>(child))
                found.push_back(row);
        }
    }
    return found;
}

} // namespace velloquin
