#pragma once

#include "Layouts/PushedScenes/Framework/LevelOne.h"

#include <cstdint>

namespace velloquin {

class BaseController;

/// The events hub of the modern interface: a tab bar over the list, whose tabs are the events feed, the tour and
/// voting. It owns the controller of the current tab and remembers the event whose card the player opened last.
class EventsScene : public LevelOne {
public:
    enum Tab : int { kEventsTab = 0, kTourTab = 1, kVotingTab = 2, kNoTab = 3 };

    /// The event that the hub opens again when the player comes back to it; -1 for none.
    static inline std::int64_t returnToEventId = -1;

    EventsScene();
    ~EventsScene() override;

    void onEnter() override;
    void onExit() override;

    void reloadScene() override { runRequests(); }
    void prepareSceneForPreservation() override;
    void readySceneFromPreservation() override;
    void onApplicationWillEnterForeground() override;
    void sceneRegainedFocus() override;
    void runRequests() override;

    void setupTabBar() override;
    void removeTabBar() override;
    void tabActionOne(engine::Node* sender = nullptr) override;
    void tabActionTwo(engine::Node* sender = nullptr) override;
    void tabActionThree(engine::Node* sender = nullptr) override;
    void tabActionTwoLocked(engine::Node* sender);
    void tabActionThreeLocked(engine::Node* sender);

    void clearEventAlert(bool keep) override;
    void closeAlert() override;

    /// Called by the event's card when it opens.
    void eventSelectedHandler(std::int64_t eventId) { selectedEventId_ = eventId; }

    int getCurrentTab() const { return currentTab_; }
    BaseController* getController() const { return controller_; }

private:
    void onBackKey(engine::Event* event) override;
    void replaceController(BaseController* controller);
    void initializeAlerts();
    static void showLockedTab(const std::string& message);
    /// After a locked tab's tap, the tab that is open shows as chosen again.
    void keepCurrentTabChosen();

    int currentTab_ = kNoTab;
    bool enteredOnEventsTab_ = false;
    std::int64_t selectedEventId_ = -1;
    engine::Ref<BaseController> controller_;
};

} // namespace velloquin
