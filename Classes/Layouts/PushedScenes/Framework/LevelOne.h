#pragma once

#include "Layouts/Framework/PushedSceneBase.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"

#include <string>
#include <vector>

namespace velloquin {

class TabbedLayout;

/// The base of the top-level tab scenes: a list with pull-to-refresh under a pinned tab bar, whose data is asked for
/// once its first frame is on screen. In the classic interface a sideways drag uncovers the main menu.
class LevelOne : public PushedSceneBase {
public:
    LevelOne();
    ~LevelOne() override;

    void onEnter() override;
    void onExit() override;
    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    bool isTabScene() const override { return true; }

    void prepareSceneForPreservation() override;
    /// A subclass that is preserved selects its tab again after calling this.
    void readySceneFromPreservation() override;
    void onUserDataUpdated() override { checkAndShowIAPSale(); }

    /// Sends the scene's requests. An override calls this first, to drop the scene's work orders. Not the dressing
    /// scene's `runRequest`, which asks for the closet again on returning from the background.
    virtual void runRequests(); // NOLINT(bugprone-virtual-near-miss)

    /// Empties the list and pins the tab bar at its top.
    virtual void createModules();
    /// Creates `tabBar`.
    virtual void setupTabBar() {}
    virtual void removeTabBar();
    virtual void createHomePageModules();

    // The tap handlers of the tabs.
    virtual void tabActionOne(engine::Node* = nullptr) { selectTabForState(0); }
    virtual void tabActionTwo(engine::Node* = nullptr) { selectTabForState(1); }
    virtual void tabActionThree(engine::Node* = nullptr) { selectTabForState(2); }
    virtual void tabActionFour(engine::Node* = nullptr) { selectTabForState(3); }
    virtual void tabActionFive(engine::Node* = nullptr) { selectTabForState(4); }
    virtual void tabActionSix(engine::Node* = nullptr) { selectTabForState(5); }
    /// The tab button that stands for a tab action.
    virtual int getTabNumberFromState(int state) { return state; }

    virtual void clearEventAlert(bool) {}
    virtual void closeAlert() {}

    /// Appends a title row with the text of that key.
    void addTitleHeaderToScrollView(const std::string& key);
    /// The scroll indicator, for `PlacableScrollView::setScroller`.
    engine::Node* getScroller() const { return findOptional("scroller"); }

    /// Opens the popup of a running sale, once on this device.
    static void checkAndShowIAPSale();

    /// Set by a slider or list that is being dragged, so that the drag does not also move the menu.
    bool menuDragLocked = false;
    /// The stories of the featured carousel at the top of a feed. The scene data that would fill it carries none
    /// today, so it stays empty.
    std::vector<long> featuredStoryIds;

protected:
    /// The back key of a scene at the top of the game: it closes the slide-out menu when that is open, and else asks
    /// to leave the game.
    void closeMenuOrLeaveGame(engine::Event* event);
    virtual void touchMovedCB(float total, float step);
    virtual void touchEndedCB(float distance);
    virtual void swipeCB(float distance, SwipeDirection direction);
    /// Adds `tabBar` to the scene just above the list, which gives up the bar's height to it and keeps its pull to
    /// refresh and its scrolling start below the bar.
    void placeTabBarAboveList(int zOrder);

    engine::Ref<TabbedLayout> tabBar;
    std::string titleKey;
    /// Clear it to have `runRequests` called again after the next frame.
    bool requestsQueued = false;

private:
    void fitListBetweenBars(PlacableScrollView& list);
    void hideClassicExtras();
    void setUpClassicPage(PlacableScrollView& list);
    void installPullToRefresh(PlacableScrollView& list);
    void bindMenuDrag();
    void takeOverTopBar();
    void selectTabForState(int state);

    bool startedMenuDrag = false;
};

} // namespace velloquin
