// Uncovering the main menu: the bar and the tab scene slide, or are dragged, to the right by its width.
#include "Layouts/Account/SettingsLayout/SettingsLayout.h"
#include "Layouts/Framework/PushedSceneBase.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Layout/Placer.h"
#include "UI/MainScene.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {
namespace {

constexpr float kSlideSeconds = 0.1f;
/// A menu that is stretched to a tall window also gets a longer list.
constexpr float kStretchedListFactor = 1.1f;

void setListScrolls(SettingsLayout& menu, bool scrolls)
{
    if (PlacableScrollView* list = menu.getScrollView())
        list->setIsTouchEnabled(scrolls);
}

void putBack(PlacableLayout& layout)
{
    // Actions are stopped only if a slide was running, but then all of them go. The position is
    // reset in either case, because a drag moves the layout without starting a slide.
    if (std::exchange(layout.slideRunning, false))
        layout.stopAllActions();
    layout.setPositionX(0);
}

} // namespace

bool HudTopLayout::canMoveMenu() const
{
    // buildMenu() and the slides use the scene and the game layer without testing them, so callers
    // have to pass this check first.
    return IsHudButtonsEnabled && !menu_.sliding && !menu_.locked && menu_.scene && MainScene::gameLayer();
}

void HudTopLayout::settingsBtnPressed(engine::Node* sender)
{
    if (!canMoveMenu() || slideRunning)
        return;
    // A stale menu is replaced only on a press that has a sender, and only while it is closed; an
    // open one stays until a later press.
    if (!menu_.layout || (menu_.stale && sender && !menu_.open))
        buildMenu();

    uncoverMenu();
    if (menu_.open)
        slideWithScene(0, {this, &HudTopLayout::slideOutFinished});
    else
        slideWithScene(menu_.layout->getContentSize().width, {this, &HudTopLayout::slideInFinished});
}

void HudTopLayout::openSettingsButton(float step)
{
    if (!canMoveMenu())
        return;
    if (!menu_.layout)
        buildMenu();
    uncoverMenu();

    // A positive step moves to the left: from 200, a step of 30 gives 170. A step past either end
    // is dropped, not shortened: with a width of 600, a step of -20 at 590 leaves the bar at 590.
    const float x = getPositionX() - step;
    if (x >= 0 && x <= menu_.layout->getContentSize().width) {
        setPositionX(x);
        menu_.scene->setPositionX(x);
    } else if (getPositionX() <= 0) {
        // At the left end a further step to the left counts as closing, with no slide needed.
        slideOutFinished();
    }
    menu_.dragTouchEnabled = true;
}

void HudTopLayout::playSlideEffect(animationStatus status)
{
    if (!menu_.layout || !menu_.scene || menu_.sliding)
        return;
    const float x = getPositionX();
    // With nothing to slide back, the menu is just covered: no close event is fired and the
    // onClosed callbacks keep waiting.
    if (x == 0) {
        coverMenu();
        return;
    }

    const float width = menu_.layout->getContentSize().width;
    // With a width of 600, a release at 350 opens the menu, while one at 300 or at exactly 600
    // closes it.
    const bool pastHalfway = x > width / 2 && x != width; // Fully open, the release is a tap beside the menu.
    if (status == animationStatus::Open || (status == animationStatus::SettleByPosition && pastHalfway))
        slideWithScene(width, {this, &HudTopLayout::slideInFinished});
    else
        slideWithScene(0, {this, &HudTopLayout::slideOutFinished});
}

void HudTopLayout::buildMenu()
{
    // Both flags are cleared as they are read, so a refresh that asked for alerts raises them
    // once, at the first rebuild after it.
    if (std::exchange(menu_.stale, false) && std::exchange(menu_.alertsPending, false)) {
        setAlert(kMenuFashionFeed, true);
        setAlert(kMenuDeals, true);
    }
    // This also discards the callbacks waiting in onClosed, without calling them.
    removeMenu();

    SettingsLayout* menu = menu_.layout = createLayout<SettingsLayout>();
    // One step below the tab scene, so the scene hides the menu until it moves aside.
    MainScene::gameLayer()->addChild(menu, menu_.scene->getLocalZOrder() - 1);
    const engine::Size size = menu->getContentSize();
    const bool stretched = Placer::winHeight > size.height && size.height > 0;
    if (stretched) {
        // A window of 1200 over a menu of 800 gives a scale of 1.5. The width stays as it was, and
        // with it the distance of the slide.
        menu->setScaleY(Placer::winHeight / size.height);
        menu->setContentSize({size.width, Placer::winHeight});
    }
    menu->addSettings(stretched ? kStretchedListFactor : 1);
    menu->setAnchorPoint(engine::kAnchorTopLeft);
    menu->setPosition(0, 0);
}

void HudTopLayout::removeMenu()
{
    menu_.onClosed.clear();
    if (const auto menu = std::exchange(menu_.layout, nullptr))
        menu->removeFromParent();
}

void HudTopLayout::uncoverMenu()
{
    // A drag gets here at each step. The first one uncovers the menu and sets dragTouchEnabled, so
    // the later ones skip the refresh.
    if (menu_.layout->isVisible() && menu_.layout->isTouchEnabled() && menu_.dragTouchEnabled)
        return;
    menu_.layout->setVisible(true);
    menu_.layout->setTouchEnabled(true);
    menu_.layout->enableButtons(true);
    menu_.layout->highlightCurrentEntry();
    menu_.layout->refreshAlerts();
}

void HudTopLayout::coverMenu()
{
    menu_.open = false;
    menu_.dragTouchEnabled = false;
    PlacableScrollView::setCurrentScrollingView(nullptr);
    setTouchEnabled(false);
    if (hasPlacedElement("menu"))
        setChildSwallowsTouches("menu.btn", false);
    if (!menu_.layout)
        return;
    menu_.layout->setVisible(false);
    menu_.layout->enableButtons(false);
    menu_.layout->setTouchEnabled(false);
    setListScrolls(*menu_.layout, false);
}

// The two slides are equally long, so the bar's end stands for both.
void HudTopLayout::slideWithScene(float toX, FastDelegate0 done)
{
    // This blocks presses, drags and releases until one of the finish handlers, or abortSlide(),
    // clears it. The effect takes a distance, not a target: from 150 to 600 it is given 450.
    menu_.sliding = true;
    menu_.scene->setupSlideEffect(toX - menu_.scene->getPositionX(), {}, nullptr, kSlideSeconds);
    setupSlideEffect(toX - getPositionX(), std::move(done), nullptr, kSlideSeconds);
}

void HudTopLayout::slideInFinished()
{
    if (menu_.scene)
        menu_.scene->settingsOpened();
    menu_.open = true;
    menu_.sliding = false;
    menu_.dragTouchEnabled = true;
    PlacableScrollView::setCurrentScrollingView(menu_.scene, PlacableScrollView::ScrollDirection::Horizontal);
    if (menu_.layout) {
        menu_.layout->highlightCurrentEntry();
        menu_.layout->refreshAlerts();
        setListScrolls(*menu_.layout, true);
    }
    if (hasPlacedElement("menu"))
        setChildSwallowsTouches("menu.btn", true);
    GuidedFlowManager::fireEvent("NAV_OPEN", "*");
}

void HudTopLayout::slideOutFinished()
{
    if (menu_.scene)
        menu_.scene->settingsClosed();
    menu_.sliding = false;
    coverMenu();
    if (menu_.layout)
        menu_.layout->highlightCurrentEntry();
    // The list is emptied before it is called, so a callback added meanwhile waits for the next
    // closing.
    std::exchange(menu_.onClosed, {})();
    GuidedFlowManager::fireEvent("NAV_CLOSE", "*");
}

void HudTopLayout::notifySceneChange()
{
    // The closing slide has to start before the scene pointer is dropped, since slideWithScene()
    // uses it. The slide ends after that, which is why slideOutFinished() tests the pointer.
    if (menu_.open && !menu_.sliding && canMoveMenu())
        settingsBtnPressed();
    else
        abortSlide();
    menu_.scene = nullptr;
}

/// Closes the menu at once, from wherever a slide or a drag has got to.
void HudTopLayout::abortSlide()
{
    if (!menu_.sliding && getPositionX() == 0)
        return;
    putBack(*this);
    if (menu_.scene)
        putBack(*menu_.scene);
    menu_.sliding = false;
    // An aborted menu drops its callbacks instead of calling them, unlike one that has slid shut.
    menu_.onClosed.clear();
    if (menu_.layout)
        menu_.layout->cancelPendingTap();
    coverMenu();
    updateHUDItems(); // A count-up may have been stopped with the slide.
}

void HudTopLayout::refreshSettings(bool withAlerts)
{
    // Nothing is rebuilt yet: the flags wait for buildMenu() at a later press.
    menu_.alertsPending = withAlerts;
    menu_.stale = true;
}

void HudTopLayout::rebuildSettingsMenu()
{
    // Without a layer or a scene the request is only noted in deferred_; a call that finds both
    // clears the note.
    deferred_.rebuildSettings = !MainScene::gameLayer() || !menu_.scene;
    if (!deferred_.rebuildSettings)
        refreshSettings(false);
}

void HudTopLayout::recreatePicMeterOnAndroid(float)
{
    if (menu_.layout)
        menu_.layout->createPicMeter();
}

} // namespace velloquin
