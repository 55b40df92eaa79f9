/*
 * Builds a feed of the user's events in a scene's list: a ticket alert, section headers with
 * countdowns, event cards and a button for more. runRequests asks for the first page;
 * userEventStoriesCallback reads the ids into pendingEventIds_ and has createHomePageModules empty
 * the list, after which clearedScrollViewData adds the rows. Further pages take the same path but
 * append. cellContents_ keeps the event ids by cell index, so that loadCell and unloadCell can
 * make and drop cards as cells come and go. While a page is out, requestInFlight_ or loadingMore_
 * stops loadMoreEventStories from asking for another.
 */
#include "Controllers/Events/EventsController.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Feed/ModuleLineItemDataObject.h"
#include "Data/Models/ModelFactory.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/News/LaunchPopupDataObject.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Base/Scheduler.h"
#include "Layouts/Events/EventAlertLayout.h"
#include "Layouts/Events/EventStoryBtnLayout.h"
#include "Layouts/Feed/StoryModuleLayout.h"
#include "Layouts/Framework/PushedSceneBase.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopup/EventDetailsPopup.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopupData.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "Layouts/PopupScenes/Feed/OneTimeLaunchPopupSceneData.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/ActionManager.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Platform/Services/Advertising.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Layout/PlacableLayoutCache.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/UIHost.h"
#include "UI/Widgets/PlacableContainer.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <array>

namespace velloquin {

using engine::Node;

namespace {

/// At and above this closet value the feed shows no ticket alert.
constexpr std::int32_t kTicketAlertClosetValueLimit = 15000;
/// The scene type that the low-on-tickets alert leads to: voting.
constexpr int kVotingSceneType = 6;
constexpr int kBlueAlertStyle = 1;

// What addSectionHeaderByType shows for a section. The title is a localization key, not the text
// itself. A null icon leaves the glyph out and also hides the square behind it.
struct SectionInfo {
    const char* titleKey;
    const char* icon; ///< A glyph name, or null for none.
};

SectionInfo sectionInfo(int section)
{
    switch (section) {
    case EventsController::kTutorial:
        return {"localization_event_tutorial", nullptr};
    case EventsController::kFashionFix:
        return {"localization_event_fashion_fix", "ticket"};
    case EventsController::kDaily:
        return {"localization_event_daily", "ticket"};
    case EventsController::kLimitedTime:
        return {"localization_event_limited_time", "ticket"};
    case EventsController::kVoting:
        return {"localization_event_voting", "thumbs_up"};
    case EventsController::kCompleted:
        return {"localization_event_completed", "tick"};
    case EventsController::kEntered:
        return {"localization_stories_entered", nullptr};
    case EventsController::kHidden:
        return {"localization_hidden_stories", "tick"};
    default:
        return {"", nullptr};
    }
}

std::int64_t userId()
{
    return UIHost::current().cachedUserId();
}

/// The event lists of a reply, in the order in which their ids are appended.
constexpr std::array kEventListKeys = {"hidden_stories",
                                       "completed_stories",
                                       "in_voting_stories",
                                       "entered_stories",
                                       "limited_time_available_stories",
                                       "daily_available_stories",
                                       "fashion_fix_available_stories",
                                       "tutorial_available_stories"};

/// Whether a reply lists events; "tutorial_available_stories" alone does not make it do so.
bool hasEventLists(const GameJSONValue& data)
{
    for (const char* key : {"fashion_fix_available_stories", "limited_time_available_stories", "in_voting_stories",
                            "completed_stories", "daily_available_stories", "entered_stories", "hidden_stories"}) {
        if (data.HasMember(key))
            return true;
    }
    return false;
}

// Without a cached tracker this answers false, so missing data counts as unlocked and does not
// hold back the load-more button.
bool isMediumEventsLocked()
{
    const auto tracker = readModel<UserTutorialProgressTrackerDataObject>(userId());
    return tracker && tracker->lockedFeatures.mediumEvents;
}

// Here too a missing tracker counts as unlocked, and addTicketAlert may then show its alert.
bool isVotingLocked()
{
    const auto tracker = readModel<UserTutorialProgressTrackerDataObject>(userId());
    return tracker && tracker->lockedFeatures.voting;
}

} // namespace

// Nothing is requested until initialize runs. The handler goes to the low-on-tickets alert; the
// alert for full tickets is made without it.
EventsController::EventsController(PushedSceneBase* scene, SceneDataBase* data, FastDelegate1<Node*> alertHandler)
    : alertHandler_(std::move(alertHandler))
{
    setParentScene(scene);
    setSceneData(data);
}

EventsController::~EventsController()
{
    // The argument keeps the feed. With false, a controller that is being destroyed would send a
    // new first page.
    clearEventAlert(true);
    engine::scheduler().unscheduleAllForTarget(this);
    // createdModules_ holds plain pointers to cards that sit in the list's cells, so their caching
    // is switched off while they still exist and the pointers are dropped straight after.
    for (StoryModuleLayout* card : createdModules_) {
        card->keepAliveOnExit = false;
        card->setChildCaching(false);
    }
    createdModules_.clear();
    clearHeaders();
    PlacableLayoutCache::cache.clearCache();
    deleteItemLists();
    seriesRowsBuilt_ = tutorialRowsBuilt_ = false;
    detachFromList();
}

// Requests

void EventsController::initialize()
{
    hud().updateHUDItems();
    Pixlog::logAction("Event", {{"action_item", "click_style_challenge"}, {"type", "limited_time_events"}});
    if (!getFyberAvailable()) {
        const auto user = readModel<UserDataObject>(userId());
        if (user && user->fyberUpsell) {
            setPrefsString("FyberSource", "EventsController");
            setShouldTryForFyber(true);
        }
    }
    // Must come before runRequests, because sendFirstPage sends gotoId_ along with the request.
    // Scene data of another type leaves the id as it is.
    if (const auto* data = dynamic_cast<LevelOneData*>(getSceneData()))
        gotoId_ = data->gotoId;
    if (PlacableScrollView* list = getScrollView()) {
        list->showSpinningWheel();
        list->stickySectionHeaders = true;
    }
    hud().setAlert(kMenuEvents, false);
    hud().updateSaleData();
    runRequests();
}

// The headers are hidden until the list is settled. runRequests shows them again if it keeps a
// preserved list; otherwise clearedScrollViewData replaces them with new ones.
void EventsController::reloadScene()
{
    if (ticketAlert_)
        ticketAlert_->setVisible(true);
    for (const auto& header : headerLayouts_)
        header->setVisible(false);
    runRequests();
}

void EventsController::prepareSceneForPreservation()
{
    createdModules_.clear(); // The cards stay in the list.
}

// Starts the feed again from its first page. It is also the list's refreshDataCallback, so it can
// run while a page is still out; it therefore withdraws the old calls and resets the paging state
// before it sends.
void EventsController::runRequests()
{
    seriesRowsBuilt_ = tutorialRowsBuilt_ = false;
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    // A preserved scene that still has its cells is shown again as it stands, without a request. A
    // preserved scene with an empty list goes on and asks for its events.
    if (list->getCellCount() > 0 && getParentScene()->getisSceneCurrentlyPreserved()) {
        for (const auto& header : headerLayouts_)
            header->setVisible(true);
        return;
    }
    // An event's card on top goes with the list it was opened from; the fashion fix's story page is such a card too.
    if (dynamic_cast<EventDetailsPopup*>(sceneStack().currentPopup.get()))
        sceneStack().popPopup();

    // Touch goes off for the list here and for the scene at the end of this method. The last steps
    // of userEventStoriesCallback turn both on again.
    list->disableTouchofChildren(false);
    killCallbacks();
    loadingMore_ = false;
    requestInFlight_ = true;
    cellContents_.clear();
    loadMoreMode_ = false;
    if (loadMoreButton_) {
        // The button is taken to be in the last cell, which holds because clearedScrollViewData
        // adds it after the other rows. A row added behind it would be removed in its place.
        list->removeCell(list->getCellCount() - 1);
        loadMoreButton_ = nullptr;
    }
    // Scrolling asks for no further page in a fresh feed. loadCell sets this delegate again once
    // the load-more button has been tapped.
    list->loadMoreDelegate = {};

    WorkQueue::getInstance()->removeWorkers(this);
    sendFirstPage();
    PlacableContainer::disableTouchofChildren(getParentScene(), false);
}

void EventsController::sendFirstPage()
{
    ActionParams params;
    // An id of -1 means that there is no event to go to, and the parameter is left out.
    if (gotoId_ != -1)
        params["goto_id"] = std::to_string(gotoId_);
    listenForDroppedPage();
    callServer(this, "GetUserEventStories", params, &EventsController::userEventStoriesCallback);
}

// The hub takes no touch while its first page is out, nor its list while a further one is. A server notice on another
// call drops the page as the return from the background does, and nothing else would end the wait: the hub would
// ignore touch for good. The dropped page ends as a failed reply does, which leaves the list as it was.
void EventsController::listenForDroppedPage()
{
    droppedPage_.listen(this, [this](const std::string& action) {
        // If neither flag is set, no page is awaited and the drop is ignored.
        if (action == "GetUserEventStories" && (requestInFlight_ || loadingMore_))
            userEventStoriesCallback({}, false, false);
    });
}

// Asks for the page after the last one received. lastId_ and index_ are sent back just as the
// previous reply gave them. With loadingMore_ set, the reply is appended to the list and does not
// rebuild it.
void EventsController::loadMoreEventStories()
{
    if (loadingMore_ || requestInFlight_)
        return;
    if (PlacableScrollView* list = getScrollView())
        list->disableTouchofChildren(false);
    loadingMore_ = true;
    listenForDroppedPage();
    callServer(this, "GetUserEventStories", {{"last_id", lastId_}, {"index", index_}},
               &EventsController::userEventStoriesCallback, CacheUse::Bypass);
}

void EventsController::activateEventStoryBtn(Node*)
{
    // Set before the request, since the reply's call to addLoadMoreButton checks it and then adds
    // no second button. From here on loadCell lets scrolling ask for the pages, until runRequests
    // resets the mode.
    loadMoreMode_ = true;
    if (PlacableScrollView* list = getScrollView(); list && loadMoreButton_) {
        list->removeCell(list->getCellCount() - 1);
        loadMoreButton_ = nullptr;
    }
    loadMoreEventStories();
}

// The reply

void EventsController::userEventStoriesCallback(const GameJSONValue& data, bool success, bool)
{
    if (getParentScene()->getisSceneCurrentlyPreserved())
        return;
    // A waiting id takes over before any rows are built, so that createStoryModule can scroll to
    // it within this same reply.
    if (pendingGotoId_ > 0) {
        gotoId_ = pendingGotoId_;
        pendingGotoId_ = -1;
    }
    if (success) {
        // The setup runs before the rows are built, because the ticket alert has to be the first
        // cell: createHomePageModules spares one cell at the top for it.
        if (!modulesCreated_)
            createModules();

        // The lists are filled afresh from each successful reply. Without this, the items of the
        // page before would stay in and be doubled.
        deleteItemLists();
        seriesTitleStoryIds_.clear();
        for (const GameJSONValue& element : data["MiniModule"].elements()) {
            if (!element.IsObject())
                continue;
            if (auto item = ModelFactory::singleton()->createAs<ModuleLineItemDataObject>(element))
                seriesMiniItems_.push_back(std::move(item));
        }
        for (const GameJSONValue& element : data["SeriesModules"].elements()) {
            if (auto item = ModelFactory::singleton()->createAs<ModuleLineItemDataObject>(element))
                seriesPopupItems_.push_back(std::move(item));
        }

        openLaunchPopup(data);
        if (data.HasMember("TutorialProgressionMiniModules")) {
            if (auto item = ModelFactory::singleton()->createAs<ModuleLineItemDataObject>(
                    data["TutorialProgressionMiniModules"]))
                tutorialItems_.push_back(std::move(item));
        }
        if (data.HasMember("show_popup_story_id") && data.HasMember("launch_popup_news_id")) {
            const std::int32_t storyId = data["show_popup_story_id"].GetInt();
            const std::int32_t newsId = data["launch_popup_news_id"].GetInt();
            // Both ids have to be there; a 0 in either counts as none, and no article opens.
            if (storyId != 0 && newsId != 0) {
                auto article = engine::make<ArticleLevelTwoPopupSceneData>();
                article->setModuleDataId(storyId);
                article->setnewsId(newsId);
                sceneStack().pushPopup("ArticleLevelTwoPopup", "modal", article, kReplacePrevious);
            }
        }

        // A reply comes in one of three shapes: event lists by status, a flat list in tier_ids, or
        // neither. In the last case pendingEventIds_ is left alone; createStoryModule drains it
        // whenever it runs, so normally no event cards are added.
        if (hasEventLists(data)) {
            readEventLists(data);
            createHomePageModules();
        } else if (data.HasMember("tier_ids")) {
            pendingEventIds_.clear();
            for (const GameJSONValue& element : data["tier_ids"].elements()) {
                if (const std::int64_t id = element.GetInt64(); id != 0)
                    pendingEventIds_.push_back(id);
            }
            createHomePageModules();
        } else {
            createHomePageModules();
        }
        // Kept, though the feed shows none of them.
        headerStoryId_ = data["header_story_id"].GetInt64();
        headerTitle_ = data["header_title"].GetString();
        headerDescription_ = data["header_description"].GetString();
        if (data.HasMember("instruction_set_ids"))
            GuidedFlowManager::singleton()->proccessIncommingInstructionIds(data["instruction_set_ids"]);
    }

    // A failed reply leaves the list as it was, touchable again.
    PlacableScrollView* list = getScrollView();
    // Cleared this late because readEventLists, createHomePageModules and clearedScrollViewData,
    // called above, use the flag to tell a further page from a first one.
    if (loadingMore_) {
        if (list)
            list->dataLoaded();
        loadingMore_ = false;
    }
    requestInFlight_ = false;
    // Whatever the reply held, the list and the scene take touches again: a failure rebuilds nothing that would.
    if (list) {
        list->hideSpinningWheel();
        list->enableTouchofChildren(false);
    }
    PlacableContainer::enableTouchofChildren(getParentScene(), false);
    GuidedFlowManager::fireEvent("CONTROLLER_LOADED", std::string("EventsController"));
}

// Joins the event lists into pendingEventIds_ and notes when empty sections get their next event.
// createStoryModule takes ids from the back, so the feed shows them in reverse. With completed 4
// and daily 7, 8 the ids are stored as 4, 7, 8 and shown as 8, 7, 4.
void EventsController::readEventLists(const GameJSONValue& data)
{
    pendingEventIds_.clear();
    // A further page keeps the times of the first page, and the block below that fills them is
    // skipped for it as well.
    if (!loadingMore_)
        nextEventTimes_.clear();

    std::map<std::string, int> contributed;
    for (const char* key : kEventListKeys) {
        // Hidden stories are listed only for a user who is in the tutorial.
        if (std::string_view(key) == "hidden_stories" && !GameApplication::isUserInTutorial())
            continue;
        for (const GameJSONValue& element : data[key].elements()) {
            if (const std::int64_t id = element.GetInt64(); id != 0) {
                pendingEventIds_.push_back(id);
                // Counts the ids really taken, so a list that holds nothing but zeros counts as
                // empty below.
                ++contributed[key];
            }
        }
    }

    if (!loadingMore_) {
        // The integer value of a list is 0, so the two sections that are given one here get time 0.
        if (contributed["entered_stories"] > 0 && data.HasMember("entered_stories"))
            nextEventTimes_[kEntered] = data["entered_stories"].GetInt64();
        if (contributed["limited_time_available_stories"] == 0 && data.HasMember("next_limited_time_event_time"))
            nextEventTimes_[kLimitedTime] = data["next_limited_time_event_time"].GetInt64();
        if (contributed["daily_available_stories"] == 0 && data.HasMember("next_daily_event_time"))
            nextEventTimes_[kDaily] = data["next_daily_event_time"].GetInt64();
        // Unlike the two sections above, fashion fix needs a time greater than 0. Those two are
        // recorded even with time 0, which can bring up their header without a countdown.
        if (contributed["fashion_fix_available_stories"] == 0 && data.HasMember("next_fashion_fix_event_time") &&
            data["next_fashion_fix_event_time"].GetInt64() > 0)
            nextEventTimes_[kFashionFix] = data["next_fashion_fix_event_time"].GetInt64();
        if (contributed["tutorial_available_stories"] > 0 && data.HasMember("tutorial_available_stories"))
            nextEventTimes_[kTutorial] = data["tutorial_available_stories"].GetInt64();
    }

    // The paging values and the flag for the extra card change only when the reply has them;
    // otherwise the earlier values stay in force.
    if (data.HasMember("last_id"))
        lastId_ = data["last_id"].GetString();
    if (data.HasMember("display_more_event_module"))
        showNufModule_ = data["display_more_event_module"].GetBool();
    if (data.HasMember("index"))
        index_ = data["index"].GetString();
}

void EventsController::openLaunchPopup(const GameJSONValue& data)
{
    if (!GameApplication::getInstance() || !GameApplication::getInstance()->isFirstNufCompleted() ||
        !data.HasMember("launch_popup_id"))
        return;
    const std::int64_t popupId = data["launch_popup_id"].GetInt64();
    // The reply brings just the id. If the popup's model is not in the cache, nothing opens.
    const auto popup = readModel<LaunchPopupDataObject>(popupId);
    if (!popup)
        return;
    auto launch = engine::make<OneTimeLaunchPopupSceneData>();
    launch->setPopupType(OneTimeLaunchPopupSceneData::kLaunchPopup);
    launch->setPopupId(static_cast<int>(popupId));
    launch->setBody(popup->body);
    launch->setImage(popup->image);
    launch->setTitle(popup->title);
    launch->setBtnText(popup->buttonText);
    launch->link = popup->deepLink;
    launch->setPopupSize(GenericPopupSceneData::PopupHeight::Large);
    sceneStack().pushPopup("OneTimeLaunchPopup", "generic", launch, kReplacePrevious);
}

// Building the list

void EventsController::createModules()
{
    modulesCreated_ = true;
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    if (auto* scene = dynamic_cast<PlacableLayout*>(getParentScene()))
        list->setScroller(scene->findOptional("scroller"), 1);
    list->refreshDataCallback = {this, &EventsController::runRequests};
    list->loadCellDelegate = {this, &EventsController::loadCell};
    list->unloadCellDelegate = {this, &EventsController::unloadCell};
    addTicketAlert();
}

void EventsController::addTicketAlert()
{
    const auto user = readModel<UserDataObject>(userId());
    // The limit itself is excluded: a closet value of 14999 goes on, 15000 stops here. Stopping
    // here also skips the switch for section headers below.
    if (!user || user->closetValue >= kTicketAlertClosetValueLimit)
        return;
    if (auto* data = dynamic_cast<LevelOneData*>(getSceneData())) {
        // Besides the alert, this decides whether section headers show. addSectionHeaderByType
        // reads the flag, so it has to be set before the rows are built. A missing tracker does
        // not switch the headers on here.
        const auto tracker = readModel<UserTutorialProgressTrackerDataObject>(userId());
        if (tracker && !tracker->lockedFeatures.mediumEvents)
            data->setIsSectionHeadersEnabled(true);
        if (!data->getIsEventAlertsEnabled())
            return;
    }
    if (GameApplication::isUserInTutorial())
        return;
    const int priority = getParentScene()->getsavedHistoryCount();
    // Low tickets are checked first. That alert alone gets a link and the handler; the one for
    // full tickets just informs. While voting is locked neither is shown.
    if (hud().ticketsLow() && !isVotingLocked()) {
        ticketAlert_ = engine::make<EventAlertLayout>(localized("localization__low_on_tickets"), true, priority, false,
                                                      kBlueAlertStyle, alertHandler_);
        ticketAlert_->setLinkId(kVotingSceneType);
    } else if (hud().ticketsMaxed() && !isVotingLocked()) {
        ticketAlert_ = engine::make<EventAlertLayout>(localized("localization_max_tickets"), true, priority, false,
                                                      kBlueAlertStyle);
    } else {
        return;
    }
    ticketAlert_->parseIfEmpty();
    ticketAlert_->setScrollViewReference(dynamic_cast<LevelOne*>(getParentScene()));
    if (ScrollCell* cell = getScrollView()->addData(ticketAlert_, true, {}))
        cell->setSectionHeader(true);
}

// For a first page the list is cleared, and its dataClearedDelegate then builds the rows, so the
// delegate must be set before clearData. A further page calls the builder directly and leaves the
// existing cells standing.
void EventsController::createHomePageModules()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    list->dataClearedDelegate = {this, &EventsController::clearedScrollViewData};
    if (loadingMore_) {
        clearedScrollViewData();
        return;
    }
    WorkQueue::getInstance()->removeWorkers(this);
    // These cards are about to go with their cells. Their caching is switched off and the pointers
    // forgotten first, so that no pointer to a removed card is left behind.
    for (StoryModuleLayout* card : createdModules_)
        card->setShouldCacheLayout(false);
    createdModules_.clear();
    // The cells cleared take the load-more button's with them, which stands after the ticket alert. Departure: the
    // button is forgotten with its cell. Kept, it stopped the list that this page builds from having a button of its
    // own, as though one stood there still, and the next first page took away the last cell as the button's: a card's,
    // which this controller held on to and touched again when it went. A first page answered twice, from the cache of
    // replies and then by the server, did that.
    loadMoreButton_ = nullptr;
    // With a ticket alert the first cell is spared, and clearedScrollViewData shows that alert
    // again. Without one the whole list is cleared.
    list->clearData(ticketAlert_ ? 1 : 0, true);
}

// Adds the rows from top to bottom: tutorial and series rows, event cards with their headers, the
// extra card, and last the load-more button. The button has to stay last, because its cell is
// later removed by position.
void EventsController::clearedScrollViewData()
{
    if (ticketAlert_ && ticketAlert_->getChildrenCount() > 0) {
        ticketAlert_->setVisible(true);
        ticketAlert_->toggleButtons(true);
    }
    // On a further page the headers still stand in the list. Keeping them and their record lets a
    // section carry on without a second header.
    if (!loadingMore_)
        clearHeaders();
    createdModules_.clear();
    PlacableLayoutCache::cache.clearCache();

    // Skipped on further pages once the rows are built. runRequests resets this flag and the one
    // for the series rows.
    if (!tutorialRowsBuilt_)
        createTutorialProgressionMiniModules();
    if (seriesModuleEnabled_ && !seriesRowsBuilt_)
        createSeriesMiniModules();
    createStoryModule();
    createNufModule();
    addLoadMoreButton();
    if (PlacableScrollView* list = getScrollView())
        list->enableTouchofChildren(false);
}

void EventsController::clearHeaders()
{
    for (const auto& header : headerLayouts_) {
        header->setisExiting(true);
        // The parent is read before the removal, since afterwards the header has none. If the
        // parent was not running, onExit is called by hand below.
        Node* parent = header->getParent();
        const bool parentRunning = parent && parent->isRunning();
        header->removeFromParent(true);
        if (!parentRunning && parent)
            header->onExit();
    }
    headerLayouts_.clear();
    // Has to be emptied along with the headers. Otherwise createStoryModule would take the
    // sections as still having theirs and add no new ones.
    sectionsWithHeader_.clear();
}

void EventsController::addLoadMoreButton()
{
    const auto* data = dynamic_cast<LevelOneData*>(getSceneData());
    // No button is added if one stands already, if scrolling has taken over the paging, if the
    // scene data does not enable it, or while medium events are locked.
    if (loadMoreButton_ || loadMoreMode_ || !data || !data->getLoadMoreButtonEnabled() || isMediumEventsLocked())
        return;
    auto* button = createLayout<EventStoryBtnLayout>();
    button->onTap("btn", TapHandler(this, &EventsController::activateEventStoryBtn));
    button->setLocalizedText("btn", "event_load_more_story_button", Fit::Shrink);
    if (ScrollCell* cell = getScrollView()->addData(button, true, {}))
        cell->setTag(kLoadMoreCellTag);
    loadMoreButton_ = button;
}

// The first match wins, so the order of the checks matters. An available daily event of the
// fashion_fix queue counts as daily, and one up for voting as voting; once entered, an event of
// that queue stays under fashion fix. An event that is not cached has no section.
int EventsController::getModulesHeaderSection(std::int64_t eventId)
{
    const auto event = readModel<EventDataObject>(eventId);
    if (!event)
        return kNoSection;
    const std::string& status = event->status;
    if (event->eventQue == "nuf" && status == "available")
        return kTutorial;
    if (event->isDaily && status == "available")
        return kDaily;
    if (status == "vote")
        return kVoting;
    if (status == "completed")
        return kCompleted;
    if (event->eventQue == "fashion_fix")
        return kFashionFix;
    if (status == "available")
        return kLimitedTime;
    if (status == "entered")
        return kEntered;
    if (status == "hidden")
        return kHidden;
    return kNoSection;
}

// Finds the sections just before this one that have a time for their next event but no header yet,
// so that they can be announced. It starts only if the section directly before is such a one.
std::vector<int> EventsController::emptySectionsBefore(int section, const std::map<int, std::int64_t>& nextEventTimes,
                                                       const std::map<int, bool>& sectionsWithHeader)
{
    if (!nextEventTimes.contains(section - 1) || sectionsWithHeader.contains(section - 1))
        return {};
    // How far up the headers reach follows how many sections have times, not which ones.
    const auto count = nextEventTimes.size();
    int first = section - 1;
    // With three times, for sections 1, 2 and 3, and section 4 to come, the search starts at 4 - 3
    // = 1. If 2 has its header already, the result is 1 and 3.
    if (count == 4)
        first = section - 4;
    else if (count == 3)
        first = section - 3;
    else if (count == 2 && nextEventTimes.contains(section - 2))
        first = section - 2;
    std::vector<int> sections;
    // The lower bound keeps section numbers from going negative. With four times and section 2,
    // first is 2 - 4 = -2, and the loop starts at 0.
    for (int empty = std::max(first, 0); empty <= section - 1; ++empty) {
        if (!sectionsWithHeader.contains(empty))
            sections.push_back(empty);
    }
    return sections;
}

// Looking up a section without a time stores 0 for it. That entry then counts in the size which
// emptySectionsBefore goes by for later events.
std::int64_t EventsController::nextEventTime(int section)
{
    return nextEventTimes_.try_emplace(section, 0).first->second;
}

// Empties pendingEventIds_ from the back and adds a row for the events, putting a header in front
// when a section begins. Afterwards it scrolls to the go-to event, if that was among them, and may
// open the details of an available one.
void EventsController::createStoryModule()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    int scrollTarget = -1;
    while (!pendingEventIds_.empty()) {
        const std::int64_t eventId = pendingEventIds_.back();
        const int section = getModulesHeaderSection(eventId);
        const bool isGotoEvent = eventId == gotoId_;

        // The headers of the empty sections before this one, which count down to their next events.
        for (const int empty : emptySectionsBefore(section, nextEventTimes_, sectionsWithHeader_)) {
            addSectionHeaderByType(empty, nextEventTime(empty));
            sectionsWithHeader_[empty] = true;
            if (ScrollCell* cell = list->getLastCell())
                cell->setTag(kHeaderCellTag);
        }
        if (!sectionsWithHeader_.contains(section)) {
            sectionsWithHeader_[section] = true;
            // A time of -1 is always in the past, so the header of a section that has events shows
            // no countdown.
            addSectionHeaderByType(section, -1);
            if (ScrollCell* cell = list->getLastCell())
                cell->setTag(kHeaderCellTag);
        }

        if (StoryModuleLayout* card = createModule(false, eventId))
            list->addData(card, true, {});
        const int lastIndex = list->getCellCount() - 1;
        // Recorded under the index of the last cell, which is the card's own when one was added.
        // loadCell uses this to build the card again after unloadCell has removed it.
        cellContents_[lastIndex].push_back(eventId);
        pendingEventIds_.pop_back();
        if (isGotoEvent)
            scrollTarget = lastIndex;
    }

    // A go-to event in the first cell, or not found, is asked for again with the next first page.
    if (scrollTarget > 0) {
        // While the list moves, loadCell returns at once, so cells that are merely passed build no
        // cards. The cells in view at the end are filled by hand below.
        scrollingToCell_ = true;
        list->moveCellToVisibility(scrollTarget, true, false);
        scrollingToCell_ = false;
        for (ScrollCell* cell : list->getVisibleCells())
            loadCell(cell);
        // Forgotten once reached, so that the next first page neither sends the id nor scrolls
        // there again.
        gotoId_ = -1;
    }
    PlacableContainer::enableTouchofChildren(getParentScene(), false);
    openFirstAvailableEvent();
}

void EventsController::openFirstAvailableEvent()
{
    auto* data = dynamic_cast<LevelOneData*>(getSceneData());
    // Needs both the scene's wish and an event that createModule noted while the rows were built.
    if (!data || !data->gotoFirstAvailableEventDetails || firstAvailableEventId_ == -1)
        return;
    if (const auto event = readModel<EventDataObject>(firstAvailableEventId_)) {
        auto details = engine::make<EventDetailsPopupData>();
        details->eventId = event->id;
        // The requirements count as hidden only if there is also a page to show for them.
        details->hasHiddenRequirements = event->restrictionHidden && !event->restrictionUrl.empty();
        // Departure: the card that a tap opens gets the link to requirements behind a page of their own; opened here,
        // it had none, and the arrow beside them did nothing.
        if (details->hasHiddenRequirements) {
            // The handler is made once and shared by later popups, so the event it refers to is
            // kept here and set anew for each one.
            requirementsEventId_ = event->id;
            if (!requirementsLink_)
                requirementsLink_ = std::make_shared<TapHandler>(this, &EventsController::openHiddenRequirements);
            details->requirementHandler = requirementsLink_;
        }
        const bool isFix = event->eventQue == "fashion_fix";
        sceneStack().pushPopup(isFix ? "FashionFixStoryPopup" : "EventDetailsPopup", "event_details", details,
                               kReplacePrevious);
    }
    // Both are reset even if the event has left the cache, so that later pages do not open a
    // popup.
    firstAvailableEventId_ = -1;
    data->gotoFirstAvailableEventDetails = false;
}

void EventsController::openHiddenRequirements(engine::Node*)
{
    std::string url;
    // The event is read again at the moment of the tap. If it is no longer cached or has no
    // address, the tap does nothing.
    if (const auto event = readModel<EventDataObject>(requirementsEventId_))
        url = event->restrictionUrl;
    if (!url.empty())
        android_loadUrlInWebView(url, localized("event_requirements"), "", "");
}

// Adds a header row for a section. The time is a moment on the server's clock, not a duration; 0
// or less leaves the countdown out.
void EventsController::addSectionHeaderByType(int type, std::int64_t time)
{
    PlacableScrollView* list = getScrollView();
    auto* header = PlacableLayout::createAndParseLayout("feed_event_header");
    const SectionInfo info = sectionInfo(type);
    header->setLocalizedText("txt_title", info.titleKey, Fit::Shrink);
    if (const auto* data = dynamic_cast<LevelOneData*>(getSceneData()); data && !data->getIsSectionHeadersEnabled()) {
        // With headers switched off the row is still added, without size and invisible, so
        // createStoryModule finds a header as the last cell and can tag it.
        header->setContentSize({0, 0});
        header->setVisible(false);
    }
    if (ScrollCell* cell = list->addData(header, true, {}))
        cell->setSectionHeader(true);
    headerLayouts_.emplace_back(header);

    // With time 5000 and a server time of 1400, 3600 seconds are left and shown. Once the moment
    // has come, the text is hidden.
    const std::int64_t left = time - ActionManager::singleton()->getLastServerTime();
    if (left > 0) {
        header->setText("txt_time",
                        localized("more_in") + " " + HudTopLayout::getFontSymbol("time") + " " +
                            StringUtil::secondsToDHMFormatted(static_cast<std::int32_t>(left), true, false, false));
    } else {
        header->setChildVisible("txt_time", false);
    }
    // Shows at most one of the three markers: type 2 shows type_2 and hides the other two, and a
    // type outside 1 to 3 hides them all.
    for (int number = 1; number <= 3; ++number)
        header->setChildVisible("type.type_" + std::to_string(number), type == number);
    // The ink square of the finished sections stands only under a glyph: the entered section has none, and its
    // square alone read as a blank box beside the title. Its title keeps its place, as the tutorial section's does.
    header->setChildVisible("type.type_4", type >= kVoting && type <= kHidden && info.icon);
    header->setText("type.txt_icn", info.icon ? HudTopLayout::getFontSymbol(info.icon) : std::string());
}

// Makes the card for an event and enters it in createdModules_. An event that is not cached gives
// the feed_nuf card if the last reply allowed that, otherwise null, so callers must check.
// fromCell tells a card made again while scrolling from one made while the list is built.
StoryModuleLayout* EventsController::createModule(bool fromCell, std::int64_t eventId)
{
    std::optional<EventDataObject> event;
    if (const auto cached = readModel<EventDataObject>(eventId))
        event = *cached;
    if (!event) {
        if (!showNufModule_)
            return nullptr;
        auto* card = engine::create<StoryModuleLayout>(StoryElementDataObject(), eventId, "feed_nuf",
                                                       StoryModuleLayout::ArticleMode::Feed, true, false);
        createdModules_.push_back(card);
        return card;
    }

    StoryElementDataObject element;
    element.text = event->moduleExpansionTitle;
    const bool available = event->status == "available";
    if (available && !fromCell) {
        const auto* data = dynamic_cast<LevelOneData*>(getSceneData());
        // Notes the first available event, but lets a daily one take its place. If 5 is not daily
        // and 6 and 7 are, the noted event goes from 5 to 6 and stays there.
        if (data && data->gotoFirstAvailableEventDetails &&
            (firstAvailableEventId_ == -1 || (!firstAvailableIsDaily_ && event->isDaily))) {
            firstAvailableEventId_ = event->id;
            firstAvailableIsDaily_ = event->isDaily;
        }
    }
    auto* card = engine::create<StoryModuleLayout>(element, eventId,
                                                   available ? "feed_event_available" : "feed_event_unavailable",
                                                   StoryModuleLayout::ArticleMode::Feed, true, false);
    card->setTag(available ? kAvailableCardTag : kUnavailableCardTag);
    if (event->isDaily)
        card->dailyEvent = true;
    card->setEventData(eventId);
    createdModules_.push_back(card);
    return card;
}

void EventsController::createNufModule()
{
    // No event is stored in the feed under id 0, so this asks for the feed_nuf card, which
    // createModule makes if showNufModule_ is set.
    if (StoryModuleLayout* card = createModule(false, 0))
        getScrollView()->addData(card, true, {});
}

void EventsController::loadCell(ScrollCell* cell)
{
    // A cell that has its data is already filled. During the jump to the go-to event nothing is
    // built either.
    if (!cell || cell->getCellData() || scrollingToCell_)
        return;
    const auto found = cellContents_.find(cell->index);
    if (found != cellContents_.end()) {
        for (std::size_t position = 0; position < found->second.size(); ++position) {
            const std::int64_t eventId = found->second[position];
            if (!readModel<EventDataObject>(eventId))
                continue;
            if (StoryModuleLayout* card = createModule(true, eventId)) {
                // Several events in one cell stand side by side. With cards 300 wide, the second
                // is moved 300 to the right and the third 600.
                card->setPosition(
                    {card->getPositionX() + static_cast<float>(position) * card->getContentSize().width, 0});
                cell->loadCellData(card);
            }
        }
    }
    // Further pages by scrolling start only once a cell loads after the button was tapped.
    if (loadMoreMode_) {
        if (PlacableScrollView* list = getScrollView())
            list->loadMoreDelegate = {this, &EventsController::loadMoreEventStories};
    }
}

void EventsController::unloadCell(ScrollCell* cell)
{
    if (!cell || cell->getChildrenCount() == 0)
        return;
    const auto found = cellContents_.find(cell->index);
    // Cells without recorded events, such as the load-more button's, keep their content, because
    // loadCell could not build it again.
    if (found == cellContents_.end() || found->second.empty())
        return;
    for (Node* child : cell->getChildren()) {
        if (auto* card = dynamic_cast<StoryModuleLayout*>(child)) {
            // The card has to leave createdModules_ before the cell lets go of it; the destructor
            // and createHomePageModules go through these pointers and would touch a removed card.
            std::erase(createdModules_, card);
            card->setShouldCacheLayout(false);
        }
    }
    cell->removeAllChildren(true);
}

// Looks through the rows built so far, so an event on a page not yet loaded gives false. True
// means that the event was found, even if there is no list to move.
bool EventsController::scrollToValue(std::int64_t eventId)
{
    PlacableScrollView* list = getScrollView();
    for (const auto& [index, ids] : cellContents_) {
        if (std::find(ids.begin(), ids.end(), eventId) != ids.end()) {
            if (list)
                list->moveCellToVisibility(index, false, false);
            return true;
        }
    }
    return false;
}

// The alert

void EventsController::clearEventAlert(bool keepFeed)
{
    if (ticketAlert_) {
        ticketAlert_->removeFromParent(true);
        // With the alert forgotten, the next createHomePageModules spares no cell at the top.
        ticketAlert_ = nullptr;
    }
    if (!keepFeed)
        runRequests();
}

// Forgets the alert without taking it out of its parent, unlike clearEventAlert. The first page
// requested here then clears the list from its first cell on.
void EventsController::closeAlert()
{
    ticketAlert_ = nullptr;
    runRequests();
}

void EventsController::deleteItemLists()
{
    // A popup that is open keeps the modules it was given.
    seriesMiniItems_.clear();
    seriesPopupItems_.clear();
    tutorialItems_.clear();
}

} // namespace velloquin
