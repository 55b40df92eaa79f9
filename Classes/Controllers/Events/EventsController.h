#pragma once

#include "Controllers/Framework/BaseController.h"
#include "Engine/Base/Ref.h"
#include "Engine/Forward.h"
#include "Network/DroppedCalls.h"
#include "TouchHandler/TouchEventType.h"
#include "Utilities/Delegate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velloquin {

class EventAlertLayout;
class EventDataObject;
class EventStoryBtnLayout;
class GameJSONValue;
class ModuleLineItemDataObject;
class PlacableLayout;
class ScrollCell;
class StoryModuleLayout;

/// The events tab of the hub: the player's events in one list of cards under section headers, with the series rows
/// above them, a ticket alert on top and a button that pages in more finished events.
class EventsController : public BaseController {
public:
    /// The sections of the list, in the numbers that the headers and the next-event times use.
    enum Section : int {
        kTutorial = 0,
        kFashionFix = 1,
        kDaily = 2,
        kLimitedTime = 3,
        kVoting = 4,
        kCompleted = 5,
        kEntered = 6,
        kHidden = 7,
        kNoSection = -1,
    };

    // Cell tags of the rows that are no cards.
    static constexpr int kHeaderCellTag = -1000;
    static constexpr int kLoadMoreCellTag = -1500;
    static constexpr int kFooterTag = -500;
    static constexpr int kTutorialFooterTag = -2000;
    // Card tags.
    static constexpr int kAvailableCardTag = 2;
    static constexpr int kUnavailableCardTag = 4;

    EventsController(PushedSceneBase* scene, SceneDataBase* data, FastDelegate1<engine::Node*> alertHandler);
    ~EventsController() override;

    void initialize() override;
    void prepareSceneForPreservation() override;
    void onApplicationWillEnterForeground() override {}
    void reloadScene() override;
    void runRequests() override;

    /// Scrolls the cell that shows the event into view; false when no cell does.
    virtual bool scrollToValue(std::int64_t eventId);
    virtual bool getEnableSeriesModule() const { return seriesModuleEnabled_; }
    virtual void setEnableSeriesModule(bool enabled) { seriesModuleEnabled_ = enabled; }

    void clearEventAlert(bool keepFeed);
    void closeAlert();
    /// Set by the hub after construction: the event to scroll back to once the reply is in.
    void setPendingGotoId(std::int64_t eventId) { pendingGotoId_ = eventId; }

    void activateEventStoryBtn(engine::Node* sender);
    void seriesMiniFooterClicked(engine::Node* sender);
    void seriesMiniTitleClicked(engine::Node* sender);

    /// The section that an event's card goes under; -1 without its model.
    static int getModulesHeaderSection(std::int64_t eventId);
    /// The empty sections whose headers, counting down to their next events, go above the first card of `section`,
    /// top first. A section below 0 has no title and one that already has its header gets no second one, though the
    /// count of sections with times would reach them: a daily card under tutorial events would otherwise bring two
    /// blank headers and the tutorial's header again.
    static std::vector<int> emptySectionsBefore(int section, const std::map<int, std::int64_t>& nextEventTimes,
                                                const std::map<int, bool>& sectionsWithHeader);
    /// The row of a series or tutorial-progression item; null for a type that has none.
    PlacableLayout* getSeriesMiniModuleLayout(const ModuleLineItemDataObject& item, bool tutorial);

    // For tests and the hub.
    std::int64_t getGotoId() const { return gotoId_; }
    bool isLoadMoreMode() const { return loadMoreMode_; }
    const std::map<int, std::int64_t>& getNextEventTimes() const { return nextEventTimes_; }
    const std::map<int, std::vector<std::int64_t>>& getCellContents() const { return cellContents_; }

private:
    void sendFirstPage();
    void loadMoreEventStories();
    void userEventStoriesCallback(const GameJSONValue& data, bool success, bool handled);
    void readEventLists(const GameJSONValue& data);
    void openLaunchPopup(const GameJSONValue& data);

    void createModules();
    void addTicketAlert();
    void createHomePageModules();
    void clearedScrollViewData();
    void clearHeaders();
    void createStoryModule();
    void addLoadMoreButton();
    void openFirstAvailableEvent();

    void addSectionHeaderByType(int type, std::int64_t time);
    /// The time of a section, which is added with time 0 when it has none.
    std::int64_t nextEventTime(int section);
    StoryModuleLayout* createModule(bool fromCell, std::int64_t eventId);
    void createNufModule();
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);

    void createSeriesMiniModules();
    void createTutorialProgressionMiniModules();
    void deleteItemLists();

    std::map<int, bool> sectionsWithHeader_;
    std::vector<engine::Ref<PlacableLayout>> headerLayouts_;
    std::int64_t gotoId_ = -1;
    std::int64_t pendingGotoId_ = -1;
    bool seriesModuleEnabled_ = true;
    EventStoryBtnLayout* loadMoreButton_ = nullptr;
    engine::Ref<EventAlertLayout> ticketAlert_;
    FastDelegate1<engine::Node*> alertHandler_;
    std::vector<std::int64_t> pendingEventIds_;
    bool modulesCreated_ = false;
    bool loadingMore_ = false;
    bool requestInFlight_ = false;
    /// Hears of the page given up on without a reply, while the hub waits for it.
    DroppedCalls droppedPage_;
    void listenForDroppedPage();
    std::map<int, std::vector<std::int64_t>> cellContents_;
    std::string lastId_;
    std::string index_;
    bool showNufModule_ = false;
    std::vector<StoryModuleLayout*> createdModules_;
    std::int64_t firstAvailableEventId_ = -1;
    bool firstAvailableIsDaily_ = false;
    /// The link to the requirements of the first open event's card, which the hub opened itself: the card holds it
    /// weakly. It opens the requirements of `requirementsEventId_`.
    std::shared_ptr<TapHandler> requirementsLink_;
    std::int64_t requirementsEventId_ = -1;
    void openHiddenRequirements(engine::Node* sender);
    bool scrollingToCell_ = false;
    float newBadgeWidth_ = 0;
    bool seriesRowsBuilt_ = false;
    bool tutorialRowsBuilt_ = false;
    bool loadMoreMode_ = false;
    std::map<int, std::int64_t> nextEventTimes_;
    std::vector<std::int64_t> seriesTitleStoryIds_;
    std::int64_t headerStoryId_ = 0;
    std::string headerTitle_;
    std::string headerDescription_;
    // Shared with the series popup, which may outlive the controller or a later reply.
    using Items = std::vector<std::shared_ptr<ModuleLineItemDataObject>>;
    Items seriesMiniItems_;
    Items seriesPopupItems_;
    Items tutorialItems_;

    /// A row for each of the items that has one, at the end of the list.
    void addMiniModules(const Items& items, bool tutorial);
};

} // namespace velloquin
