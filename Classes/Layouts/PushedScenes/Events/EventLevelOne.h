#pragma once

#include "Layouts/PushedScenes/Framework/LevelOne.h"

namespace velloquin {

class BaseController;

/// The events tab of the classic interface: a two-button tab bar over the list, whose tabs are the events feed and
/// the tour. It owns the controller of the selected tab.
class EventLevelOne : public LevelOne {
public:
    enum Tab : int { kEventsTab = 0, kTourTab = 1, kThirdTab = 2 };

    EventLevelOne();

    void onEnter() override;
    void onExit() override;
    std::string getObjectType() const override { return "EventLevelOne"; }

    void reloadScene() override { runRequests(); }
    void prepareSceneForPreservation() override;
    void readySceneFromPreservation() override;
    void onApplicationWillEnterForeground() override;
    void runRequests() override;

    void setupTabBar() override;
    void tabActionOne(engine::Node* sender = nullptr) override;
    void tabActionTwo(engine::Node* sender = nullptr) override;
    void tabActionThree(engine::Node* sender = nullptr) override;

    void clearEventAlert(bool keep) override;
    void closeAlert() override;

    /// Toggles the button of the selected tab.
    void selectTab();

    virtual BaseController* getController() const { return controller_; }
    virtual void setController(BaseController* controller) { controller_ = controller; }
    int getSelectedTab() const { return selectedTab_; }

private:
    void onBackKey(engine::Event* event) override;
    void update(float dt) override;

    engine::Ref<BaseController> controller_;
    int selectedTab_ = kEventsTab;
};

} // namespace velloquin
