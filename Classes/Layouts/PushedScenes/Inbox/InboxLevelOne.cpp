/*
 * Connects the classic inbox scene to its controller, which fetches the messages and friend
 * activity and builds the rows. The scene owns the controller from onEnter to onExit, forwards
 * requests, touches and the return to the foreground to it, and tests for null because those calls
 * can come outside that span. A tab tap goes through switchTab, which stops the controller's work
 * for the old list before emptying it.
 */
#include "Layouts/PushedScenes/Inbox/InboxLevelOne.h"

#include "Controllers/Inbox/InboxController.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/PlacableSprite.h"
#include "UI/Widgets/TabbedLayout.h"

namespace velloquin {

REGISTER_SCENE(InboxLevelOne);

InboxLevelOne::InboxLevelOne()
{
    setKeypadEnabled(true);
    titleKey = localized("inbox");
}

InboxLevelOne::~InboxLevelOne()
{
    setKeypadEnabled(false);
}

void InboxLevelOne::onEnter()
{
    // Reset before the bar is built, because setupTabBar always toggles the inbox button and the
    // two have to agree.
    tabMode = kInbox;
    LevelOne::onEnter();
    if (auto* tip = findOptional<PlacableSprite>("btn_tip")) {
        onTap("btn_tip", &InboxLevelOne::showTipPopup);
        tip->isExtraTouchBoundsEnabled(true, 0.15f, ExtraBoundsLockType::Horizontal);
    }
    setTouchBeginCallbk({this, &InboxLevelOne::touchBegin});
    checkForTourPopup(UserDataObject::kVisitedInbox, false);
    // The base only posts the requests from a later visit, so the controller created here is in
    // place when runRequests needs it.
    controller = engine::make<InboxController>(this, nullptr);
    controller->setInboxLevelOne(this);
}

void InboxLevelOne::onExit()
{
    if (tabBar)
        tabBar->setisExiting(true);
    controller = nullptr;
    LevelOne::onExit();
}

void InboxLevelOne::runRequests()
{
    LevelOne::runRequests();
    if (controller)
        controller->runRequests();
}

void InboxLevelOne::onApplicationWillEnterForeground()
{
    LevelOne::onApplicationWillEnterForeground();
    if (controller)
        controller->onApplicationWillEnterForeground();
}

void InboxLevelOne::setupTabBar()
{
    // A rebuild takes the old bar out first, so that two bars never share the list. removeTabBar
    // acts only with the bottom bar, hence the explicit removal after it.
    if (tabBar) {
        tabBar->setisExiting(true);
        removeTabBar();
        tabBar->removeFromParent();
        tabBar = nullptr;
    }
    tabBar = createLayout<TabbedLayout>(2);
    tabBar->setButtonLabel(kInbox, localized("inbox"), Fit::Shrink, TextFlags::UpperCase);
    tabBar->setButtonLabel(kFriendActivity, localized("friends_activity"), Fit::Shrink, TextFlags::UpperCase);
    tabBar->setButtonCallback(kInbox, {this, &InboxLevelOne::tabActionOne});
    tabBar->setButtonCallback(kFriendActivity, {this, &InboxLevelOne::tabActionTwo});
    tabBar->setDoesSwallowTouchAt(kInbox);
    tabBar->setDoesSwallowTouchAt(kFriendActivity);
    tabBar->setButtonToggled(kInbox, true);
    if (PlacableScrollView* list = getScrollView())
        list->addSectionHeader(tabBar);
    // A new bar starts without the alert, so it is set again from the controller's count; one
    // unread entry is enough.
    if (controller && controller->unreadFriendActivityCount >= 1)
        tabBar->setAlertToggled(kFriendActivity, true);
}

void InboxLevelOne::tabActionOne(engine::Node*)
{
    // A tap on the tab already shown must not reach switchTab, which would empty the list.
    if (tabMode == kInbox)
        return;
    switchTab(kInbox, true);
}

void InboxLevelOne::tabActionTwo(engine::Node*)
{
    // The friend tab opens only once its activity has been received, as its rows are built from
    // what the controller already has.
    if (tabMode == kFriendActivity || !controller || !controller->friendActivityReceived)
        return;
    switchTab(kFriendActivity, false);
}

void InboxLevelOne::switchTab(TabMode tab, bool sceneTouch)
{
    if (tabBar)
        tabBar->setButtonToggled(tab, true);
    tabMode = tab;
    if (controller) {
        controller->setTabMode(tab);
        // Departure: the calls and work orders dropped are the controller's, which fetch and build the lists, rather
        // than the scene's own: a further page of the other list still on its way would be built into this one.
        controller->killCallbacks();
        // With the callbacks dropped, the page under way will not be delivered, so the record of
        // waiting for it is cleared by hand.
        controller->forgetAwaitedPage();
        controller->pendingMessageIds.clear();
        controller->isLoadingMore = false;
    }
    if (tabBar) {
        // Both buttons are disabled, so that another switch cannot start while the rows are being
        // replaced.
        tabBar->setButtonEnabled(kInbox, false);
        tabBar->setButtonEnabled(kFriendActivity, false);
        if (sceneTouch)
            PlacableContainer::enableTouchofChildren(this, false);
        else
            PlacableContainer::disableTouchofChildren(this, false); // the rebuild gives it back
    }
    if (PlacableScrollView* list = getScrollView())
        list->clearData(1, true);
}

void InboxLevelOne::showTipPopup(engine::Node*)
{
    showTourPopup(UserDataObject::kVisitedInbox, false);
}

void InboxLevelOne::touchBegin(engine::Touch* touch)
{
    if (controller)
        controller->touchBegin(touch);
}

void InboxLevelOne::touchMovedCB(float distanceLeft, float stepLeft)
{
    if (!controller)
        return;
    // The controller sees the move first and decides whether the menu may follow; without its
    // success the base does not claim or continue the drag.
    controller->touchMovedCB(distanceLeft, stepLeft);
    if (controller->getTouchMovedSuccess())
        LevelOne::touchMovedCB(distanceLeft, stepLeft);
}

void InboxLevelOne::touchEndedCB(float distance)
{
    if (!controller)
        return;
    controller->touchEndedCB(distance);
    if (controller->getTouchEndedSuccess())
        LevelOne::touchEndedCB(distance);
}

void InboxLevelOne::onBackKey(engine::Event* event)
{
    closeMenuOrLeaveGame(event);
}

void InboxLevelOne::openSettingsMenu()
{
    // Acts only while this scene is the current one and no popup covers it.
    if (!sceneStack().currentPopup && sceneStack().currentScene.get() == this)
        hud().settingsBtnPressed(nullptr);
}

} // namespace velloquin
