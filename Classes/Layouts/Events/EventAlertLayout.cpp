/*
 * Runs a banner with one working button: an arrow if setLinkId() was called, else a close button.
 * onEnter() makes that choice, so the link must be set before the banner enters. The arrow calls
 * the handler it was given or switches the scene; the close button removes the banner, alone or
 * with its scroll cell, or leaves the clearing to owner_. Taps on either do nothing while the
 * HUD's menu is open.
 */
#include "Layouts/Events/EventAlertLayout.h"

#include "Layouts/Framework/PopupScene.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Platform/UpdateHelper.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"

#include <utility>

namespace velloquin {

namespace {

constexpr const char* kRemovalName = "EventAlertLayout::removeParentCellFromScrollview";

bool isMenuShowing()
{
    const HudTopLayout* hud = HudTopLayout::getInstance();
    return hud && hud->isMenuOpen();
}

} // namespace

EventAlertLayout::EventAlertLayout(std::string title, bool removeOnClose, int touchPriority, bool arrowAlwaysSwallows,
                                   int style, TapHandler arrowHandler)
    : PlacableLayout(style == kBlueStyle ? "event_alert_blue" : "event_alert"), title_(std::move(title)),
      removeOnClose_(removeOnClose), arrowAlwaysSwallows_(arrowAlwaysSwallows), arrowHandler_(std::move(arrowHandler))
{
    // A priority other than 0 wins. With 0, two open popups give 3; with no popup, touchPriority_
    // keeps its initial value.
    if (touchPriority != 0) {
        touchPriority_ = touchPriority;
    } else if (const int popups = sceneStack().getPopupCount(); popups >= 1) {
        touchPriority_ = popups + 1;
    }
}

void EventAlertLayout::setLinkId(int sceneType)
{
    linkSceneType_ = sceneType;
    hasLink_ = true;
}

void EventAlertLayout::onEnter()
{
    parseIfEmpty();
    // Looks at the direct parent only: a banner in a cell of a popup's list doesn't count as in a
    // popup.
    const bool inPopup = dynamic_cast<PopupScene*>(getParent()) != nullptr;
    setText("txt_title", title_, Fit::Shrink);

    // Touches here follow the scene graph, so the banner's priority only decides whether its buttons keep their
    // touches from what lies beneath: in a popup, or as the owner asks for the arrow.
    if (hasLink_) {
        setVisibleAndEnabled("btn_close", false);
        if (arrowAlwaysSwallows_ || inPopup)
            onSwallowedTap("btn_arw", &EventAlertLayout::goToThing);
        else
            onTap("btn_arw", &EventAlertLayout::goToThing);
    } else {
        onSwallowedTap("btn_close", &EventAlertLayout::closePopup);
        setVisibleAndEnabled("btn_arw", false);
    }
    PlacableLayout::onEnter();
}

void EventAlertLayout::toggleButtons(bool enabled)
{
    for (const char* button : {"btn_close", "btn_arw"}) {
        if (hasPlacedElement(button))
            setChildEnabled(button, enabled);
    }
}

void EventAlertLayout::goToThing(Node* sender)
{
    if (isMenuShowing())
        return;
    if (sceneStack().currentSceneName == "DealsLevelOne" && sceneStack().isCurrentPopup("IAPPlusEarnPopup"))
        return;
    // The handler replaces the scene switch. It runs even over "IAPSalePopup", as that check comes
    // after it.
    if (arrowHandler_) {
        arrowHandler_(sender);
        return;
    }
    if (sceneStack().isCurrentPopup("IAPSalePopup") || !hasLink_)
        return;
    // A link of kNoLink still shows the arrow, but without a handler a tap on it leads nowhere.
    if (linkSceneType_ != kNoLink)
        SwitchSceneManager::switchScene(static_cast<SceneType>(linkSceneType_));
}

void EventAlertLayout::closePopup(Node*)
{
    if (isMenuShowing())
        return;
    if (removeOnClose_) {
        const bool inCell = dynamic_cast<ScrollCell*>(getParent()) != nullptr;
        // The removal is queued because the tap still comes from a button inside the banner; self
        // keeps the banner alive until the function has run.
        engine::Ref<EventAlertLayout> self(this);
        UpdateHelper::addPreUpdateFunc(kRemovalName, [self, inCell] {
            // Must precede removeFromParent(), as it finds the list through the parent. A banner
            // in a cell leaves with that cell, so only one outside a cell is detached by itself.
            self->removeParentCellFromScrollview();
            if (!inCell)
                self->removeFromParent(true);
        });
        return;
    }
    // With an owner of another type, or with none, the tap has no effect.
    if (owner_ && (owner_->getObjectType() == "EventLevelOne" || owner_->getObjectType() == "JudgeLevelOne"))
        owner_->clearEventAlert(false);
}

void EventAlertLayout::removeParentCellFromScrollview()
{
    auto* cell = dynamic_cast<ScrollCell*>(getParent());
    PlacableScrollView* list = nullptr;
    // A cell's list is two levels up, with a container between them; a banner without a cell is
    // looked for directly under the list, as a section header.
    if (cell && cell->getParent())
        list = dynamic_cast<PlacableScrollView*>(cell->getParent()->getParent());
    else
        list = dynamic_cast<PlacableScrollView*>(getParent());
    if (list) {
        list->removeSectionHeader(this);
        if (cell)
            list->removeCell(list->getIndexAtCell(cell));
    }
    // The owner is told even when no list was found.
    if (owner_)
        owner_->closeAlert();
}

} // namespace velloquin
