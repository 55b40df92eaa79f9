#pragma once

#include "Controllers/Inbox/InboxHost.h"
#include "Engine/Base/Ref.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"

namespace velloquin {

class BaseController;

/// The player's own profile in the modern interface, with three tabs over one list: the profile, the inbox and the
/// friend activity. Each tab is a controller of its own, made when the tab opens and dropped when another does.
class ProfileScene : public LevelOne, public InboxHost {
public:
    enum Tab : int { kProfileTab = 0, kInboxTab = 1, kActivityTab = 2, kNoTab = 3 };

    ProfileScene();
    ~ProfileScene() override;

    std::string getObjectType() const override { return "ProfileScene"; }
    void onEnter() override;
    void onExit() override;
    void onApplicationWillEnterForeground() override;
    void reloadScene() override;

    void setupTabBar() override;
    void removeTabBar() override;
    void tabActionOne(engine::Node* sender = nullptr) override;
    void tabActionTwo(engine::Node* sender = nullptr) override;
    void tabActionThree(engine::Node* sender = nullptr) override;
    void initializeAlerts();

    void touchBegin(engine::Touch* touch);

    InboxController* getInboxController() const override;
    void clearInboxTabAlert() override;

    int getCurrentTab() const { return currentTab; }
    BaseController* getController() const { return controller.get(); }
    TabbedLayout* getTabBar() const { return tabBar.get(); }

protected:
    void touchMovedCB(float distanceLeft, float stepLeft) override;
    void touchEndedCB(float distance) override;

private:
    /// Drops the tab's controller, and with it what it has asked for.
    void dropController();
    void openInboxTab(Tab tab);

    engine::Ref<BaseController> controller;
    int currentTab = kNoTab;
};

} // namespace velloquin
