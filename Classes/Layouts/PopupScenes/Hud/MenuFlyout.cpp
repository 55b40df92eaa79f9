/*
 * Slides a panel of menu destinations in, and acts on the chosen one only after the panel has slid
 * out again. onEnter builds the rows from a fixed table and the user's tutorial locks, and
 * postOnEnter starts the entrance. A tap on an unlocked row stores its id in queuedAction and
 * starts the exit; when that ends, posted work pops the popup first and then switches scene or
 * starts a recording. A locked row opens a confirmation instead.
 */
#include "Layouts/PopupScenes/Hud/MenuFlyout.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/Hud/HudBottomLayout.h"
#include "Layouts/Hud/ScreenRecording.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Animation/AnimationManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/Quad.h"
#include "Utilities/StringUtil.h"

#include <optional>

namespace velloquin {

REGISTER_SCENE(MenuFlyout);

namespace {

struct Row {
    MenuFlyout::Destination id = MenuFlyout::kNone;
    const char* title = "";
    const char* lockedMessage = "";
    SceneType scene = SceneType::None;
    // Left unset for a row without an alert mark, such as kCreateLook; hasAlert then answers false
    // without asking the bottom bar.
    std::optional<MenuEntry> alert = {};
};

// Screen recording names no scene, because runQueuedAction starts it by its id. The order here
// does not set the order on the panel, which follows the createItem calls in onEnter.
constexpr Row kRows[] = {
    {MenuFlyout::kCreateLook, "create_look", "createlook_locked_message", SceneType::CreateLook},
    {MenuFlyout::kShop, "shop", "shop_locked_message", SceneType::Shop, kMenuShop},
    {MenuFlyout::kDeals, "shop_online", "shoponline_locked_message", SceneType::Deals, kMenuDeals},
    {MenuFlyout::kFeed, "localization_fashion_feed", "fashionfeed_locked_message", SceneType::Stories,
     kMenuFashionFeed},
    {MenuFlyout::kScreenRecording, "screen_recording", "screenrecoding_locked_message"},
};

// Returns a copy, and for an id not in the table a default row whose id is kNone, so that callers
// can test the id instead of a pointer.
Row rowOf(int id)
{
    for (const Row& row : kRows) {
        if (row.id == id)
            return row;
    }
    return {};
}

} // namespace

MenuFlyout::MenuFlyout()
{
    layoutName = "flyout_destinations";
    setKeypadEnabled(true);
    isFullScreenPopup = true;
    setPlacerShouldAddScrollHeight(false);
    enterAnimations.clear();
    exitAnimations.clear();
}

void MenuFlyout::onEnter()
{
    parseIfEmpty();
    PlacableScrollView* list = getScrollView();
    if (list)
        list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    PopupScene::onEnter();
    setUpHeader();
    // The hit area is stretched over the whole window and put one z step below the panel, so it
    // closes the popup on taps beside the panel without covering the rows.
    if (PlacableSprite* outside = onTap("btn_hit", &MenuFlyout::activateBtnClose)) {
        outside->setContentSize({Placer::winWidth, Placer::winHeight});
        if (const engine::Node* panel = find("container"))
            outside->setLocalZOrder(panel->getLocalZOrder() - 1);
    }
    if (auto* paper = find<Quad>("bg_panel")) { // A tap on the panel is not one outside it.
        paper->blocksTouches = true;
        paper->setDoesSwallowTouch(true);
        paper->setEnabled(true);
    }
    if (!list)
        return;

    const auto locks =
        readField(HudTopLayout::getCachedUserID(), &UserTutorialProgressTrackerDataObject::lockedFeatures);
    createItem(kFeed, locks.story);
    createItem(kDeals, locks.shopOnline);
    createItem(kCreateLook, locks.createLook);
    createItem(kShop, false);
    if (isScreenRecordingOffered())
        createItem(kScreenRecording, false);
    list->dataLoaded();
}

void MenuFlyout::setUpHeader()
{
    setLocalizedText("header.txt_title", "more_destinations", Fit::Shrink);
    setGlyph("header.btn_back", "back");
    onTap("header.btn_back", &MenuFlyout::activateBtnBack);
    setChildVisible("header.btn_back", false);
    setGlyph("header.btn_close", "cross");
    onTap("header.btn_close", &MenuFlyout::activateBtnClose);
}

bool MenuFlyout::hasAlert(Destination id)
{
    const auto alert = rowOf(id).alert;
    return alert && HudBottomLayout::getInstance()->isAlertActive(*alert);
}

// The button's tag carries the row's id to whichever handler is chosen: activateBtnItem for an
// open row, activateBtnBack for a locked one.
void MenuFlyout::createItem(Destination id, bool locked)
{
    PlacableLayout* row = createAndParseLayout("base_nav_item");
    std::string title = localized(rowOf(id).title);
    if (hasAlert(id))
        title += " " + StringUtil::addTagToText(StringUtil::kTagRed, HudTopLayout::getFontSymbol("alert"));
    row->setText("txt", title, Fit::Shrink);
    row->setGlyph("btn", locked ? "lock" : "arrow_right");
    row->setChildEnabled("btn", !locked);

    const TapHandler handler(this, locked ? &MenuFlyout::activateBtnBack : &MenuFlyout::activateBtnItem);
    if (PlacableSprite* button = row->onSwallowedTap("btn", handler))
        button->setTag(id);
    getScrollView()->addRow(row);
}

void MenuFlyout::postOnEnter()
{
    runEnterAnimation();
    PopupScene::postOnEnter();
}

void MenuFlyout::activateBtnItem(engine::Node* sender)
{
    // Only noted here. runQueuedAction reads it once the panel is gone, and kNone, as after a
    // plain close, means that nothing follows.
    queuedAction = static_cast<Destination>(sender->getTag());
    runExitAnimation();
}

void MenuFlyout::activateBtnClose(engine::Node*)
{
    runExitAnimation();
}

void MenuFlyout::activateBtnBack(engine::Node* sender)
{
    const Row row = rowOf(sender->getTag());
    if (row.id == kNone)
        return; // The header's back button is hidden, but would take taps all the same.
    showConfirmation(
        {.title = localized("locked"), .body = localized(row.lockedMessage), .yesLabel = localized("localization_ok")},
        kReplacePrevious);
}

/// Plays a label on the panel and another on the backdrop, with every button off.
void MenuFlyout::slide(const char* panelLabel, const char* dimLabel, void (MenuFlyout::*finished)())
{
    // Stops what is still playing, so that an exit begun during the entrance does not compete with
    // it for the panel.
    killAnimations();
    setButtonsEnabled(this, false);
    const auto panel =
        AnimationManager::getInstance()->createWithJSONFileName("animation_flyout", [this, finished](VQAnimation*) {
            transitionAnimating = false; // The work queue holds back until this is cleared.
            (this->*finished)();
        });
    // With no animation or panel to play, the closing step runs at once; otherwise the buttons
    // would stay off or the popup would stay open.
    if (!panel || !playAnimation(panel, find("container"), panelLabel)) {
        (this->*finished)();
        return;
    }
    playAnimation(panel->makeCopy(), find("dim"), dimLabel);
}

void MenuFlyout::runEnterAnimation()
{
    if (engine::Node* panel = find("container"))
        panel->setPositionY(0);
    slide("flyout_destinations_in", "flyout_destinations_fade_in", &MenuFlyout::enterAnimationFinished);
}

void MenuFlyout::enterAnimationFinished()
{
    setButtonsEnabled(this, true);
    GuidedFlowManager::fireEvent("POPUP_FULLY_LOADED", "MenuFlyout");
}

void MenuFlyout::runExitAnimation()
{
    // Lets the first request through and ignores repeats, so that one closing does not start two
    // exits.
    if (std::exchange(closing_, true))
        return;
    slide("flyout_destinations_out", "flyout_destinations_fade_out", &MenuFlyout::exitAnimationFinished);
    fixDim();
}

void MenuFlyout::exitAnimationFinished()
{
    if (!sceneStack().currentPopupAs<MenuFlyout>()) {
        closing_ = false; // Covered meanwhile: it slides in again when it is uncovered.
        queuedAction = kNone;
        return;
    }
    closePending = true;
    // Posted and not run here, since this may still be inside the animation's own callback.
    postWork(this, "MenuFlyout::runQueuedAction", &MenuFlyout::runQueuedAction);
}

void MenuFlyout::runQueuedAction()
{
    // The pop may drop the last other reference to this popup, and queuedAction is still read
    // after it.
    const engine::Ref<MenuFlyout> keepAlive = this;
    if (std::exchange(closePending, false))
        sceneStack().popPopup(true);
    if (queuedAction == kScreenRecording)
        startScreenRecording();
    else if (queuedAction != kNone)
        SwitchSceneManager::switchScene(rowOf(queuedAction).scene);
}

} // namespace velloquin
