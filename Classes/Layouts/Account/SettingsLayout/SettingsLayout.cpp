// The menu's rows, and the way from a tap to its entry's action.
#include "Layouts/Account/SettingsLayout/SettingsLayout.h"

#include "Engine/Base/Clock.h"
#include "Engine/Input/Touch.h"
#include "Layouts/Framework/PushedSceneBase.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Layouts/Profiles/ProfilePicMeter.h"
#include "Platform/UUIDManagerCPP.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {
namespace {

using Slide = HudTopLayout::animationStatus;

// The menu's order from the tap on an entry onwards, while it slides shut.
constexpr int kClosingZOrder = -100;
constexpr int kWordSize = 32;

} // namespace

SettingsLayout::SettingsLayout() : PlacableLayout("settings") {}

SettingsLayout::~SettingsLayout()
{
    // Covers a menu that is destroyed while still subscribed. After onExit there is nothing left
    // to remove.
    removeUserObserver();
}

void SettingsLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    addUserObserver();
}

void SettingsLayout::onExit()
{
    // From here a waiting entry finds no action in slideoutFinishedDelegate, and enableButtons
    // keeps the rows' buttons off until handlers are bound again.
    handlers_.clear();
    removeUserObserver();
    PlacableLayout::onExit();
}

void SettingsLayout::addSettings(float heightFactor)
{
    // addRow uses the scroll view without a check and relies on this one.
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    list->forceDragOwnership = true;
    setTouchMovedCallbk({this, &SettingsLayout::touchMovedCallbk});
    setTouchEndCallbk({this, &SettingsLayout::touchEndedCallbk});
    setSwipeCallbk({this, &SettingsLayout::swipeCallbk});
    if (!addProfileHeader())
        return;

    addEntries();
    auto* footer = createLayout<PlacableLayout>("settings_footer");
    const std::string version = UUIDManagerCPP::getInstance()->getBundleVersion();
    footer->setText("txt_subtitle", StringUtil::format("Version %s (%d-bit)", version, kWordSize));
    addRow(footer);
    // Comes after the last row, so that the factor stretches the whole list: an extent of 1000
    // with a factor of 1.2 becomes 1200.
    list->contentExtent *= heightFactor;
    list->dataLoaded();
}

void SettingsLayout::addRow(PlacableLayout* row)
{
    row->setAnchorPoint(engine::kAnchorTopLeft);
    getScrollView()->addRow(row);
}

void SettingsLayout::addItem(const std::string& text, TapHandler handler, int tag, const std::string& icon)
{
    auto* row = createLayout<PlacableLayout>("settings_item");
    row->layoutName += "_" + icon; // Tutorials find the entries by this name.
    row->setGlyph("txt_icn", icon);
    row->setText("txt", text, Fit::Shrink);
    row->setChildVisible("alert", false);
    row->setChildVisible("profile_pic", false);
    if (PlacableButton* button = row->findButton("btn")) {
        button->setLabel(text);
        // Has to stand before the handler is moved away below. An entry without an action stays in
        // the list with its button disabled.
        button->setEnabled(static_cast<bool>(handler));
        bindEntry(*button, tag, std::move(handler));
    }
    addRow(row);
    // A second item with the same tag would take the first one's place here, though both rows
    // would stand in the list. Alerts and highlighting would then reach only the later one.
    rows_[tag] = row;
}

void SettingsLayout::bindEntry(PlacableSprite& button, int tag, TapHandler handler)
{
    button.setTag(tag);
    if (!handler)
        return;
    // The tag is the only link from a button to its action, so several buttons may share one.
    // Binding a tag again replaces the action for all of them.
    handlers_[tag] = std::move(handler);
    button.setActivateHandler({this, &SettingsLayout::commonBtnHit});
}

void SettingsLayout::enableButtons(bool enabled)
{
    if (header_)
        header_->setChildEnabled("btn", enabled);
    for (const auto& [tag, row] : rows_)
        row->setChildEnabled("btn", enabled && handlers_.contains(tag));
}

void SettingsLayout::highlightCurrentEntry()
{
    const PushedSceneBase* scene = hud().getCurrentLevelOne();
    const SceneType current = scene ? SwitchSceneManager::getSceneTypeFromName(scene->objectType) : SceneType::None;
    for (const auto& [tag, row] : rows_) {
        PlacableButton* button = row->findButton("btn");
        if (!button)
            continue;
        // Entries that lead to no scene answer `None` too. Without the first test they would all
        // light up whenever there is no current scene.
        if (current != SceneType::None && sceneOfEntry(tag) == current)
            button->showActiveState();
        else
            button->showNormalState();
    }
}

void SettingsLayout::refreshAlerts()
{
    for (const auto& [tag, row] : rows_) {
        // The inbox and the currency entry carry the exclamation mark whenever their alert shows,
        // the clan only while a rally alert is pending. Other entries get the "new" badge.
        const bool urgent =
            tag == kMenuInbox || tag == kMenuEarnCurrency || (tag == kMenuClan && hud().getRallyPendingAlert());
        row->setChildVisible("alert", hud().isAlertOn(tag));
        row->setChildVisible("alert.alert_new", !urgent);
        row->setChildVisible("alert.alert_exclamation", urgent);
    }
}

// An entry acts only once the menu has closed.

void SettingsLayout::commonBtnHit(engine::Node* sender)
{
    // One tap at a time: while an entry waits, or the menu moves or is shut, further taps are
    // dropped.
    if (pendingEntry_ || hud().isMenuSliding() || !hud().isMenuOpen())
        return;
    hud().settingsBtnPressed();
    // If no slide has begun, no entry is kept, since it is the end of the slide that runs it.
    if (!hud().isMenuSliding())
        return;
    pendingEntry_ = sender->getTag();
    hud().setMenuClosedDelegate({this, &SettingsLayout::slideoutFinishedDelegate});
    setLocalZOrder(kClosingZOrder);
}

void SettingsLayout::slideoutFinishedDelegate()
{
    if (!pendingEntry_ || hud().isMenuSliding())
        return;
    // Emptied before the action runs, so a repeated call cannot run it twice. The handler may be
    // gone by now, as onExit clears the map.
    const auto entry = handlers_.find(*std::exchange(pendingEntry_, std::nullopt));
    if (entry != handlers_.end())
        TapHandler(entry->second)(nullptr);
}

void SettingsLayout::cancelPendingTap()
{
    pendingEntry_.reset();
}

// Touches inside the menu are its entries'; those beside it move or close it.

bool SettingsLayout::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    dragging_ = false;
    touchBeganBeside_ = false;
    // With the menu shut the touch is accepted but not marked as beside it, so moving or lifting
    // the finger does nothing to the menu.
    if (!hud().isMenuOpen() && !hud().isMenuSliding())
        return true;
    // Declined, so that the touch is left to the entries.
    if (isStrictlyInside(getWorldBoundingBox(), touch->getLocation()))
        return false;

    touchBeganBeside_ = touching = true;
    touchStart = touchLast = touch->getLocation();
    touchStartTime = engine::Clock::milliseconds();
    return true;
}

void SettingsLayout::touchMovedCallbk(float, float step)
{
    if (!touchBeganBeside_)
        return;
    dragging_ = true;
    hud().openSettingsButton(step);
}

void SettingsLayout::touchEndedCallbk(float)
{
    // A drag lets the menu settle from where it was left. A touch beside the open menu that did
    // not move closes it.
    if (std::exchange(dragging_, false))
        hud().playSlideEffect(Slide::SettleByPosition);
    else if (touchBeganBeside_ && hud().isMenuOpen())
        hud().settingsBtnPressed();
}

void SettingsLayout::swipeCallbk(float distance, SwipeDirection direction)
{
    // Only a flick to the left closes the menu outright; one in another direction ends like an
    // ordinary touch.
    if (direction != SwipeDirection::Left) {
        touchEndedCallbk(distance);
        return;
    }
    // Otherwise a later end of the touch would start settling by position on top of the closing
    // slide.
    dragging_ = false;
    hud().playSlideEffect(Slide::Close);
}

} // namespace velloquin
