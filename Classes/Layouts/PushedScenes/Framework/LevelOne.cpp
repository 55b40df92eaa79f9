/*
 * Runs a top-level tab scene for both the bottom-bar and the classic interface. onEnter fits the
 * list, takes the top bar and binds the drag callbacks; visit then posts runRequests after a drawn
 * frame in which the menu is at rest. In a menu drag, touchMovedCB claims the static current
 * scrolling view before it moves the menu, and touchEndedCB or swipeCB gives that claim back. A
 * scene that gets covered is preserved rather than left: it loses its cells, touches and
 * callbacks, and readySceneFromPreservation restores them.
 */
#include "Layouts/PushedScenes/Framework/LevelOne.h"

#include "Avatar/GarmentDownloadManager.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/FrameworkHost.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PopupScenes/Tutorials/TourPopup.h"
#include "Network/WorkQueue.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Platform/Services/BackKey.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/ActiveSlider.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/Quad.h"
#include "UI/Widgets/TabbedLayout.h"

#include <optional>

namespace velloquin {

using engine::Node;
using MenuSlide = FrameworkHudHost::MenuSlide;
using ScrollDirection = PlacableScrollView::ScrollDirection;

REGISTER_SCENE(LevelOne);

namespace {

constexpr int kFirstLoadPriority = 4;
constexpr int kPinnedTabBarZOrder = 10;
constexpr int kPulloutZOrder = 100;
constexpr int kRefreshZOrder = -30;
constexpr engine::Color4 kClassicBackdrop{237, 237, 237, 255};
/// A drag to the right of more than the window's width divided by this takes hold of the menu.
constexpr float kMenuDragDivisor = 150;
// Holds the end time of the last sale shown rather than a flag, so a sale that ends later is shown
// again.
constexpr const char* kSaleShownKey = "iap_sale_time_ending";

FrameworkSessionHost& session()
{
    return FrameworkSessionHost::current();
}

FrameworkHudHost& hud()
{
    return FrameworkHudHost::current();
}

/// Nothing while the user's model is missing.
std::optional<std::int32_t> saleEndTime()
{
    const auto user = readModel<UserDataObject>(session().getCachedUserID());
    return user ? std::optional(user->saleData.timeEnding) : std::nullopt;
}

} // namespace

LevelOne::LevelOne()
{
    layoutName = session().usesBottomBar() ? "base" : "level_1";
    if (!session().usesBottomBar())
        useFixedPriorityListener(-1); // The drag that opens the menu may begin on any widget.
}

LevelOne::~LevelOne()
{
    GarmentDownloadManager::getInstance()->cancelDownloads(this);
    if (PlacableScrollView::getCurrentScrollingView() == this)
        PlacableScrollView::setCurrentScrollingView(nullptr);
}

void LevelOne::onEnter()
{
    parseIfEmpty();
    PushedSceneBase::onEnter();
    if (Node* scroller = getScroller())
        scroller->setVisible(false);
    session().resetFilterData();

    PlacableScrollView* list = getScrollView();
    if (!session().usesBottomBar())
        hideClassicExtras();
    if (list) {
        if (session().usesBottomBar())
            fitListBetweenBars(*list);
        else
            setUpClassicPage(*list);
        list->setScrollDirection(ScrollDirection::Vertical);
        // Comes after the list has its final size, because the refresh row is placed by the list's
        // height.
        installPullToRefresh(*list);
    }

    takeOverTopBar();
    if (session().getUserUIVersion() == 2) {
        bindMenuDrag();
        // titleKey has to be set before onEnter for this test to work, as the constructors of the
        // inbox and the profile do.
        if (titleKey != "My Closet" && hasPlacedElement("header.btn_action"))
            setVisibleAndEnabled("header.btn_action", false);
    }
    // A popup queued by a link goes first. The sale is not marked as shown then, so a later update
    // of the user data can still open it.
    if (!session().openPopupQueuedByLink())
        checkAndShowIAPSale();
    if (list)
        list->showSpinningWheel();
}

void LevelOne::fitListBetweenBars(PlacableScrollView& list)
{
    list.setContentSize({list.getContentSize().width, Placer::getViewableSize().height});
    list.setPositionY(Placer::getViewableTopPosition().y);
}

void LevelOne::hideClassicExtras()
{
    if (Node* footer = findOptional("footer")) {
        footer->setVisible(false);
        PlacableContainer::disableTouchofChildren(footer, false);
    }
    if (Node* pullout = findOptional("pullout")) {
        pullout->setLocalZOrder(kPulloutZOrder);
        PlacableContainer::disableTouchofChildren(pullout, false); // Hidden buttons would still take taps.
        setVisibleAndEnabled("pullout", false);
    }
}

void LevelOne::setUpClassicPage(PlacableScrollView& list)
{
    // The profile's list keeps the geometry of its layout; ProfileLevelOne shortens it to end at
    // its footer.
    if (SwitchSceneManager::getSceneTypeFromName(sceneStack().currentSceneName) == SceneType::Profile)
        return;

    if (auto* paper = findOptional<Quad>("dim"))
        list.setBgQuad(paper);
    if (auto* backdrop = findOptional<Quad>("bg_list"))
        backdrop->setColor(kClassicBackdrop);
    // The list hangs from its top edge, so one number serves as height and position: a window 1136
    // high with a bar of 96 gives a list 1040 high at y 1040, which ends at 0.
    const float height = Placer::winHeight - UIHost::current().topBarHeight();
    list.setContentSize({list.getContentSize().width, height});
    list.setPositionY(height);
}

void LevelOne::installPullToRefresh(PlacableScrollView& list)
{
    const engine::Ref<Node> refresh = findOptional("refresh");
    if (!refresh)
        return;
    list.setRefreshcontainer(findLabel("refresh.txt"), find("refresh.icn_arrow"), find("refresh.icn_spinner"));
    refresh->setPositionY(list.getContentSize().height);
    list.addChild(refresh, kRefreshZOrder);
}

// Needed on entering and again on return from preservation, since the covering scene may have
// registered itself and shown the back button, as LevelTwo does.
void LevelOne::takeOverTopBar()
{
    hud().setCurrentLevelOne(this);
    hud().showBackBtn(false);
}

void LevelOne::bindMenuDrag()
{
    // These members are virtual, so a subclass's override is what gets called.
    setTouchMovedCallbk({this, &LevelOne::touchMovedCB});
    setTouchEndCallbk({this, &LevelOne::touchEndedCB});
    setSwipeCallbk({this, &LevelOne::swipeCB});
}

void LevelOne::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld)
{
    PushedSceneBase::visit(renderer, parentToWorld);
    // A sliding menu puts the requests off, and the test is repeated with the next frame. The flag
    // is set before posting so that the following frames do not queue the work again.
    if (!requestsQueued && !hud().isMenuSliding()) {
        requestsQueued = true;
        postWork(this, "level_one_data_load", &LevelOne::runRequests, kFirstLoadPriority);
    }
}

void LevelOne::runRequests() // NOLINT(bugprone-virtual-near-miss): see the header
{
    WorkQueue::getInstance()->removeWorkers(this);
}

void LevelOne::onExit()
{
    // A preserved scene is dropped while another one has the bar.
    if (!getisSceneCurrentlyPreserved())
        hud().setCurrentLevelOne(nullptr);
    setListenerEnabled(false);
    if (tabBar) {
        // The list has to forget its section header while the bar still exists. The Ref keeps the
        // bar alive through the removals until it is cleared below.
        removeTabBar();
        tabBar->setisExiting(true);
        tabBar->removeFromParent();
        tabBar->onExit();
        tabBar = nullptr;
    }
    PushedSceneBase::onExit();
}

void LevelOne::createModules()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    // Clearing comes first, so that the header added below is not cleared with the old rows.
    list->clearData();
    setupTabBar();
    if (tabBar)
        list->addSectionHeader(tabBar);
    createHomePageModules();
}

void LevelOne::createHomePageModules()
{
    // The bar lies inside a cell of the list, so it is the cell that must be raised for the bar to
    // stay above the rows that scroll under it.
    if (auto* cell = tabBar ? tabBar->findAncestor<ScrollCell>() : nullptr)
        cell->setLocalZOrder(kPinnedTabBarZOrder);
}

// Does nothing in the classic interface. tabBar stays set, so the same bar can be added again.
void LevelOne::removeTabBar()
{
    if (!tabBar || !session().usesBottomBar())
        return;
    if (PlacableScrollView* list = getScrollView())
        list->removeSectionHeader(tabBar);
    tabBar->removeFromParent(false);
}

void LevelOne::placeTabBarAboveList(int zOrder)
{
    if (!tabBar)
        return;
    PlacableScrollView* list = getScrollView();
    if (!list) {
        addChild(tabBar, zOrder);
        return;
    }
    // With a list 900 high at y 1000 and a bar of 80, the list becomes 820 high at y 920 and its
    // lower end stays at 100; the bar is then placed at 920. The changes are relative, so a second
    // call would take the height off again.
    const float barHeight = tabBar->getContentSize().height;
    list->setContentSize({list->getContentSize().width, list->getContentSize().height - barHeight});
    list->setPositionY(list->getPositionY() - barHeight);
    if (Node* layer = list->getContentLayer())
        list->setScrollStartPosition(layer->getPositionX(), layer->getPositionY() - barHeight);
    list->updateRefreshContainerPosY(-barHeight);
    addChild(tabBar, zOrder);
    tabBar->setPositionY(list->getPositionY());
}

void LevelOne::selectTabForState(int state)
{
    // The scene data stores the tab, not the state. The two differ once a subclass overrides the
    // mapping, and the tab is stored even when there is no bar.
    const int tab = getTabNumberFromState(state);
    if (tabBar)
        tabBar->setButtonToggled(tab, true);
    if (auto* data = sceneDataAs<LevelOneData>())
        data->filterMode = tab;
}

void LevelOne::addTitleHeaderToScrollView(const std::string& key)
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    auto* header = createLayout<PlacableLayout>("header");
    header->setLocalizedText("txt_title", key, Fit::Shrink);
    list->addData(header);
    header->setVisibleAndEnabled("btn", false);
}

void LevelOne::prepareSceneForPreservation()
{
    PlacableScrollView* list = getScrollView();
    if (list)
        list->unloadCells();
    PlacableContainer::disableTouchofChildren(this, false);
    setVisible(false); // It stays on the game layer, under the scene that covers it.
    setisSceneCurrentlyPreserved(true);
    if (list)
        list->setListenerEnabled(false);
    setTouchMovedCallbk({});
    setTouchEndCallbk({});
    setSwipeCallbk({});
}

// Undoes prepareSceneForPreservation. The cells come back while the scene is still hidden, and the
// list listens again only at the end, when everything else is in place.
void LevelOne::readySceneFromPreservation()
{
    PlacableScrollView* list = getScrollView();
    if (list)
        list->loadCells();
    takeOverTopBar();
    bindMenuDrag();
    PlacableContainer::enableTouchofChildren(this, false);
    setVisible(true);
    PushedSceneBase::readySceneFromPreservation();
    setisSceneCurrentlyPreserved(false);
    if (list)
        list->setListenerEnabled(true);
}

bool LevelOne::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    if (ActiveSlider::currentActiveSlider)
        return false;
    // A popup over the open menu, as the tutorial's tip that points into it, takes the touches: this scene hears them
    // first, and its release beside the menu would slide the menu shut under the popup, which stayed over the closed
    // menu. Its drag and its swipe leave the menu alone under a popup already.
    if (hud().isMenuOpen() && sceneStack().currentPopup)
        return false;
    // While the menu is open, the scene keeps the touch from what lies beneath. This is decided
    // anew for each touch, and touchEndedCB turns it off.
    setDoesSwallowTouch(hud().isMenuOpen());
    startedMenuDrag = false;
    return PlacableLayout::onTouchBegan(touch, event);
}

void LevelOne::touchMovedCB(float total, float step)
{
    if (menuDragLocked || sceneStack().currentPopup || step == 0)
        return;
    // Distances count to the left, so a drag to the right is negative. In a window 750 wide the
    // limit is 5: a total of -6 claims the drag, and only the moves after that shift the menu. A
    // view that already owns the drag keeps it.
    const Node* dragOwner = PlacableScrollView::getCurrentScrollingView();
    if (dragOwner == this) {
        hud().openSettingsButton(step);
    } else if (!dragOwner && total < -Placer::winWidth / kMenuDragDivisor) {
        startedMenuDrag = true;
        PlacableScrollView::setCurrentScrollingView(this, ScrollDirection::Horizontal);
    }
}

void LevelOne::touchEndedCB(float)
{
    setDoesSwallowTouch(false);
    PlacableScrollView::setCurrentScrollingView(nullptr);
    if (const auto menuWidth = hud().getMenuWidth()) {
        // Only a drag begun here that ends with the scene exactly one menu width to the right
        // counts as fully open. With a menu of 600, a scene at 599 settles by position, and so
        // does a plain tap.
        const bool draggedFullyOpen = startedMenuDrag && getPositionX() == *menuWidth;
        hud().playSlideEffect(draggedFullyOpen ? MenuSlide::Open : MenuSlide::SettleByPosition);
    }
    startedMenuDrag = false;
    menuDragLocked = false;
}

void LevelOne::swipeCB(float, SwipeDirection direction)
{
    // A flick ends without touchEndedCB, which would otherwise give the drag back.
    if (PlacableScrollView::getCurrentScrollingView() == this)
        PlacableScrollView::setCurrentScrollingView(nullptr);
    // The claim is given back above this test, as a popup would otherwise leave the scene holding
    // the drag.
    if (sceneStack().currentPopup)
        return;
    menuDragLocked = false;
    hud().playSlideEffect(direction == SwipeDirection::Right ? MenuSlide::Open : MenuSlide::Close);
}

void LevelOne::checkAndShowIAPSale()
{
    if (sceneStack().currentPopupAs<TourPopup>())
        return;
    const auto endTime = saleEndTime();
    if (!endTime) {
        Pixlog::logEvent("Error",
                         {{"event_type", localized("User Data Model Null in Level One checkAndShowIAPSale()")}});
        return;
    }
    // With 1000 stored, a sale ending at 1000 is skipped and one ending at 2000 is shown. An
    // inactive sale returns before anything is stored, so it can still appear once active.
    if (getPrefsLong(kSaleShownKey) >= *endTime || !hud().getIsSaleActive())
        return;
    // Stored before the popup is pushed, so that another update of the user data does not open it
    // a second time.
    setPrefsLong(kSaleShownKey, *endTime);
    hud().updateSaleData();
    sceneStack().pushPopup("IAPSalePopup", "iap_sale", {}, {.hidePrevious = true});
}

void LevelOne::closeMenuOrLeaveGame(engine::Event* event)
{
    if (!handleBackKey(BackKeyKind::Scene, event, this))
        return;
    if (hud().isMenuOpen())
        hud().settingsBtnPressed();
    else
        android_exitGame(false);
}

} // namespace velloquin
