/*
 * Shows the player's own profile as a tab scene and leaves the content of the page to a
 * ProfileLayout. onEnter lets the base set up the list, then brings back the footer with its two
 * actions, and last creates the page from the list and the tab bar. The page exists only until
 * onExit, so calls passed on to it test for null first. The footer leads to the look creator and
 * to the popup that changes the name.
 */
#include "Layouts/PushedScenes/Profiles/ProfileLevelOne.h"

#include "Chat/ChatClient.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/SignUpPopupSceneData.h"
#include "Layouts/Profiles/ProfileLayout.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/UpdateHelper.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/TabbedLayout.h"

namespace velloquin {

REGISTER_SCENE(ProfileLevelOne);

namespace {

/// The base class keeps the header's action button for the scene of this name only.
constexpr const char* kSceneName = "My Closet";
constexpr int kPageTabs = 4;

} // namespace

ProfileLevelOne::ProfileLevelOne()
{
    titleKey = kSceneName;
    setKeypadEnabled(true);
}

ProfileLevelOne::~ProfileLevelOne()
{
    setKeypadEnabled(false);
}

void ProfileLevelOne::onEnter()
{
    LevelOne::onEnter();
    // The base keeps the header's action button for this scene, but the profile's actions are in its footer: the
    // button, which nothing labels, would float empty over them.
    setVisibleAndEnabled("header.btn_action", false);
    isFashionFixAvailable = isFeatureOn(Feature::FashionFix);
    if (auto* tip = findOptional<PlacableSprite>("btn_tip")) {
        onTap("btn_tip", &ProfileLevelOne::showTipPopup);
        tip->isExtraTouchBoundsEnabled(true, 0.15f, ExtraBoundsLockType::Horizontal);
    }
    // Has to follow LevelOne::onEnter, which hides the footer and disables its touches in the
    // classic interface.
    setUpFooter();
    checkForTourPopup(UserDataObject::kVisitedProfile);

    // The page is handed the bar and the list as plain pointers, so the bar must exist and the
    // list should have its final height by now.
    setupTabBar();
    page = engine::make<ProfileLayout>(this, getScrollView(), tabBar.get(), -1, ProfileLayout::kAboutPage, -1);
    page->setCanChangePicture(true);
}

void ProfileLevelOne::setUpFooter()
{
    engine::Node* footer = findOptional("footer");
    if (!footer)
        return;
    footer->setVisible(true);
    PlacableContainer::enableTouchofChildren(footer, true);
    // The layout holds three sets of buttons in the same footer, and only the second is shown
    // here.
    setChildVisible("footer.btn_set_1", false);
    setChildVisible("footer.btn_set_3", false);
    setChildVisible("footer.btn_set_2", true);

    const struct {
        const char* path;
        const char* label;
        void (ProfileLevelOne::*handler)(engine::Node*);
    } buttons[] = {{"footer.btn_set_2.btn_2", "create_look", &ProfileLevelOne::createLookButton},
                   {"footer.btn_set_2.btn_1", "change_name", &ProfileLevelOne::changeNameButton}};
    for (const auto& button : buttons) {
        setText(button.path, localized(button.label), Fit::Shrink, TextFlags::UpperCase);
        if (auto* widget = onTap(button.path, TapHandler(this, button.handler))) {
            widget->addSpinningWheel(false);
            widget->setEnabled(true);
        }
    }

    // The list ends where the footer begins. Both hang from their tops, which are their positions.
    if (PlacableScrollView* list = getScrollView()) {
        // A list whose top is at 1000 over a footer whose top is at 200 becomes 800 high. A height
        // of zero or less, or one that would not shorten the list, is ignored, so the list never
        // grows here.
        const float height = list->getPositionY() - footer->getPositionY();
        if (height > 0 && height < list->getContentSize().height) {
            list->setContentSize({list->getContentSize().width, height});
            list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
        }
    }
}

void ProfileLevelOne::onExit()
{
    // Released before the base drops the tab bar, which the page was given as a plain pointer.
    page = nullptr;
    LevelOne::onExit();
}

void ProfileLevelOne::readySceneFromPreservation()
{
    LevelOne::readySceneFromPreservation();
    // A drag cut off when the scene was covered may have left the lock set, and touchMovedCB would
    // then ignore drags to the menu.
    menuDragLocked = false;
}

void ProfileLevelOne::setupTabBar()
{
    // An existing bar is kept, since the page was given a pointer to it; a repeated call must not
    // replace it.
    if (!tabBar)
        tabBar = createLayout<TabbedLayout>(kPageTabs);
}

void ProfileLevelOne::createLookButton(engine::Node* sender)
{
    // The pending building of the page is cancelled, as the scene is about to be switched. The
    // button is disabled so that a second tap does not switch again.
    UpdateHelper::removeUpdateFuncByName("ProfileLayout::createModules");
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false, true, true);
    SwitchSceneManager::switchScene(SceneType::CreateLook);
}

void ProfileLevelOne::changeNameButton(engine::Node*)
{
    auto data = engine::make<SignUpPopupSceneData>();
    data->mode = SignUpPopupSceneData::Mode::ChangeUserName;
    data->onSuccess = {this, &ProfileLevelOne::editNameSuccess};
    sceneStack().pushPopup("SignUpPopupScene", "signup", data);
}

void ProfileLevelOne::editNameSuccess()
{
    {
        // The new name is read from the cached user model, not from the popup. The inner block
        // ends the life of user before the chat room is left.
        const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID());
        if (user && page)
            page->setProfileName(user->userName);
    }
    ChatClient::getInstance()->leaveRoom(true);
}

void ProfileLevelOne::showTipPopup(engine::Node*)
{
    showTourPopup(UserDataObject::kVisitedProfile, false);
}

void ProfileLevelOne::rePrioritizeWorkOrders(int delta)
{
    // The page has work orders of its own, so both it and the scene have to be shifted by the same
    // amount.
    if (page)
        page->rePrioritizeWorkOrders(delta);
    LevelOne::rePrioritizeWorkOrders(delta);
}

void ProfileLevelOne::reloadScene()
{
    if (page)
        page->reloadScene();
}

void ProfileLevelOne::onApplicationWillEnterForeground()
{
    if (page)
        page->rerunActionOnEnteringForeground();
}

void ProfileLevelOne::openSettingsMenu()
{
    if (!sceneStack().currentPopup && sceneStack().currentScene.get() == this)
        hud().settingsBtnPressed(nullptr);
}

void ProfileLevelOne::addWorkOrder(int priority, FastDelegate0 work, const std::string& name)
{
    // Orders go to the page, not to the scene; without a page the order is dropped.
    if (page)
        page->addWorkOrder(priority, std::move(work), name);
}

void ProfileLevelOne::onBackKey(engine::Event* event)
{
    closeMenuOrLeaveGame(event);
}

} // namespace velloquin
