#pragma once

#include "Controllers/Inbox/InboxHost.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"

namespace velloquin {

class InboxController;

/// The classic interface's inbox: two tabs, the player's messages and the friend activity, over one list that the
/// controller fills.
class InboxLevelOne : public LevelOne, public InboxHost {
public:
    enum TabMode : int { kInbox = 0, kFriendActivity = 1 };

    InboxLevelOne();
    ~InboxLevelOne() override;

    std::string getObjectType() const override { return "InboxLevelOne"; }
    void onEnter() override;
    void onExit() override;

    void runRequests() override;
    void onApplicationWillEnterForeground() override;
    void setupTabBar() override;
    void tabActionOne(engine::Node* sender) override;
    void tabActionTwo(engine::Node* sender) override;

    InboxController* getInboxController() const override { return controller.get(); }
    TabbedLayout* getTabBar() const { return tabBar.get(); }
    int getTabMode() const { return tabMode; }

    void showTipPopup(engine::Node* sender);
    void touchBegin(engine::Touch* touch);
    void openSettingsMenu();

protected:
    void touchMovedCB(float distanceLeft, float stepLeft) override;
    void touchEndedCB(float distance) override;
    void onBackKey(engine::Event* event) override;

private:
    /// Switches the list to the other tab, whose rows the controller builds again from the ids it has.
    void switchTab(TabMode tab, bool sceneTouch);

    engine::Ref<InboxController> controller;
    int tabMode = kInbox;
};

} // namespace velloquin
