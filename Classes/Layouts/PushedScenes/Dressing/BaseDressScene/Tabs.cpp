// The scene's layout, the tab bar, and the small widgets around the list.
#include "Data/Models/Garments/GarmentPackDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Events/EventDataRestrictionHelper.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/GenericPreamblePopupSceneData.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/DressingRules.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

namespace {

/// A fashion fix may add a tab of what is worn to the usual four.
constexpr int kMostTabs = 5;

// Answers null both when there is no bar and when the bar lacks that number, so callers can run
// through every number up to kMostTabs whatever the size of the bar.
PlacableButton* tabButton(const TabBar& tabs, int number)
{
    return tabs.layout ? tabs.layout->findOptional<PlacableButton>("btn_" + std::to_string(number)) : nullptr;
}

// An unreadable user gives an empty choice instead of a made-up default, and choosePresentation is
// left to settle that case.
std::optional<dressing::StyleChoice> playersStyleChoice()
{
    const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID());
    if (!user)
        return std::nullopt;
    return dressing::StyleChoice{user->isClassicStyle, user->styleScreenVersion};
}

} // namespace

void BaseDressScene::parseLayout()
{
    const bool modern = HudTopLayout::getUserUIVersion() == HudTopLayout::kModernVersion;
    const Presentation chosen = dressing::choosePresentation(playersStyleChoice(), modern, options().useFakeGarments);
    layoutName = dressing::layoutNameFor(chosen, modern);
    // A scene that already has children keeps the layout it was built with. Only layoutName has
    // been renewed by then. The member presentation must go on describing what is on screen,
    // because the tab and scroll code branches on it, so it is assigned below this return.
    if (getChildrenCount() > 0)
        return;

    presentation = chosen;
    PushedSceneBase::parseLayout();
    showEmptyNote(false);
    if (PlacableScrollView* view = getScrollView()) {
        // The list reaches from the view's Y down to the top of the footer: a Y of 900 and a
        // footer of 150 give a height of 750.
        view->setContentSize({view->getContentSize().width, view->getPositionY() - footerHeight()});
        view->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
        view->setSkipUpdatingNonVisibleCells(true);
        view->nodesPerCell = ListState::kTilesPerRow;
        view->scrollDelegate = {this, &BaseDressScene::scrollMoved};
        view->setStopCallback({this, &BaseDressScene::downloadVisibleGarments});
        view->loadCellDelegate = {this, &BaseDressScene::loadCell};
        view->unloadCellDelegate = {this, &BaseDressScene::unloadCell};
    }
}

/// The placer leaves a footer its height in stage units.
float BaseDressScene::footerHeight() const
{
    // Rounded down to a whole unit, so a height of 101 at a scale of 0.75 gives 75 and not 75.75.
    return std::floor(getChildSize("footer").height * Placer::getMinScale());
}

/// The hanger that stands in the list's place while no filter is applied.
void BaseDressScene::showEmptyNote(bool show)
{
    if (Node* note = findOptional("content_empty"))
        note->setVisible(show);
}

void BaseDressScene::createTabs()
{
    if (sceneKind == SceneKind::FashionFix)
        return;
    createTabsLayout("style_tabs_4");
    // The enumerator's value serves as the button number here, so the values of these four have to
    // match the btn_ numbers in style_tabs_4.
    for (const StyleTab tab : {StyleTab::Garments, StyleTab::Hair, StyleTab::Makeup, StyleTab::Skin})
        setupTabButton(tab, static_cast<int>(tab));
}

void BaseDressScene::createTabsLayout(const std::string& name)
{
    tabs.layout = PlacableLayout::createAndParseLayout(name);
    // In the older presentation the bar belongs to the scroll view as a section header. The new
    // filter layout, or a scene without a scroll view, puts it under the "tabs" placeholder
    // instead.
    if (!presentation.useNewFilterLayout && getScrollView())
        getScrollView()->addSectionHeader(tabs.layout);
    else if (Node* placeholder = find("tabs"))
        placeholder->addChild(tabs.layout);
}

void BaseDressScene::removeTabsLayout()
{
    // The field is emptied before the bar leaves its parent, so highlightTab and setTabsEnabled
    // find no bar from here on. The numbers go too, since the next bar may give the same tab
    // another button.
    if (const auto bar = std::exchange(tabs.layout, nullptr))
        bar->removeFromParent();
    tabs.buttonIndex.clear();
}

// The number comes from the caller because a bar that leaves tabs out counts on without gaps.
// StyleTab::None gets neither a button nor an entry in buttonIndex.
void BaseDressScene::setupTabButton(StyleTab tab, int number)
{
    switch (tab) {
    case StyleTab::Garments:
        return setupTabButton(tab, number, "hanger", {this, &BaseDressScene::activateAllBtnPlus});
    case StyleTab::Hair:
        return setupTabButton(tab, number, "hair", {this, &BaseDressScene::activateHairBtn});
    case StyleTab::Makeup:
        return setupTabButton(tab, number, "makeup", {this, &BaseDressScene::activateMakeupBtn});
    case StyleTab::Skin:
        return setupTabButton(tab, number, "skin", {this, &BaseDressScene::activateSkinBtn});
    case StyleTab::None:
        return;
    }
}

void BaseDressScene::setupTabButton(StyleTab tab, int number, std::string_view icon, const TapHandler& handler)
{
    if (!tabs.layout)
        return;
    tabs.buttonIndex[tab] = number;
    if (PlacableButton* button = tabButton(tabs, number)) {
        button->setActivateHandler(handler);
        button->setLabel(HudTopLayout::getFontSymbol(icon), Fit::Shrink);
        button->setDoesSwallowTouch(true);
        // The button keeps the state that highlightTab gives it; otherwise the chosen tab would
        // lose its mark as soon as the finger lifts.
        button->returnToNormalAfterTap = false;
    }
    if (Node* badge = tabs.layout->findOptional("alert_" + std::to_string(number)))
        badge->setVisible(showAlert(icon));
}

bool BaseDressScene::showAlert(std::string_view kind)
{
    // The icon name doubles as the key, so "hair" looks up "hair_alert". Only a stored "1" shows
    // the badge, and other tabs never read the store.
    return (kind == "hair" || kind == "makeup") &&
           loadLocalData("LocalData", std::string(kind) + "_alert", true) == "1";
}

void BaseDressScene::highlightTab(StyleTab tab)
{
    // Set before the check for a bar, so the selection is remembered in scenes that have none.
    tabs.current = tab;
    if (!tabs.layout)
        return;
    // Other screens may relabel the first two buttons. A bar without hair keeps the glyph of its second button.
    if (PlacableButton* garments = tabButton(tabs, 1))
        garments->setLabel(HudTopLayout::getFontSymbol("hanger"), Fit::Shrink);
    if (const auto hair = tabs.buttonIndex.find(StyleTab::Hair); hair != tabs.buttonIndex.end() && hair->second == 2) {
        if (PlacableButton* button = tabButton(tabs, 2))
            button->setLabel(HudTopLayout::getFontSymbol("hair"), Fit::Shrink);
    }
    // A tab without a button gets the number 0 from the map. No button has that number, so all of
    // them turn normal and the event below carries 0. The entry this leaves behind cannot pass the
    // test for button 2 above.
    std::int64_t active = tabs.buttonIndex[tab];
    for (int number = 1; number <= kMostTabs; ++number) {
        if (PlacableButton* button = tabButton(tabs, number))
            number == active ? button->showActiveState() : button->showNormalState();
    }
    GuidedFlowManager::fireEvent("SELECT_STYLE_TAB", active);
}

void BaseDressScene::setTabsEnabled(bool enabled)
{
    for (int number = 1; number <= kMostTabs; ++number) {
        if (PlacableButton* button = tabButton(tabs, number))
            button->setIsTouchEnabled(enabled);
    }
}

/// On the garments tab the pull-down's header stands above the list.
void BaseDressScene::resizeScrollViewForTab(StyleTab tab)
{
    PlacableScrollView* view = getScrollView();
    // Without the pull-down, or with the fake closet, the height set in parseLayout stays.
    if (!view || !hasPlacedElement("filter_closet") || options().useFakeGarments)
        return;

    // With a window of 1000, a footer of 150 and 150 in all for the three parts above, 700 remain.
    // A pull-down header of 30 leaves 670 on the garments tab.
    float height = Placer::winHeight - footerHeight();
    for (const char* above : {"header_placeholder", "subheader", "tabs"})
        height -= getChildSize(above).height;
    if (tab == StyleTab::Garments)
        height -= getChildSize("filter_closet.header").height;
    // StyleTab::None resizes the list but leaves the note as it was.
    if (tab != StyleTab::None)
        showEmptyNote(tab == StyleTab::Garments);

    const float growth = height - view->getContentSize().height;
    if (growth == 0)
        return;
    view->setContentSize({view->getContentSize().width, height});
    // The view moves up by as much as it grows, which keeps its lower edge on the footer. Going
    // from 670 to 700 raises Y by 30.
    view->setPositionY(view->getPositionY() + growth);
    view->setScrollStartPosition(0, height);
}

void BaseDressScene::setupAlerts()
{
    // A created look has no event to ask about, so the count is skipped for it.
    const bool hasRules =
        sceneKind != SceneKind::CreateLook && EventDataRestrictionHelper::numberOfRestrictions(getSceneEventID()) > 0;
    // The older footer has the two badges in each of its button sets.
    runForEachChild(find("footer"), [hasRules](Node* node) {
        // The ready badge is hidden in either case here; the required one shows only when the
        // event has rules.
        if (node->getName() == "alert_required" || node->getName() == "alert_ready")
            node->setVisible(hasRules && node->getName() == "alert_required");
    });
    setGlyph("alert_ready.txt", "tick");
}

void BaseDressScene::addCountDownTimer()
{
    PlacableScrollView* view = getScrollView();
    if (!view)
        return;
    PlacableLayout* row = PlacableLayout::createAndParseLayout("style_alert_timer");
    // The row and the node that addRow answers get the same tag, so a search by tag has to expect
    // both.
    row->setTag(kCountDownTimerTag);
    row->setText("txt_time", "");
    row->setText("txt_icn", "");
    view->addRow(row)->setTag(kCountDownTimerTag);
    checkIfOutOfTimeToJoin();
}

void BaseDressScene::launchGenericPreamblePopup(Node*)
{
    const auto data = engine::make<GenericPreamblePopupSceneData>();
    // If the pack cannot be read the popup still opens, with just its button and handler set.
    if (const auto pack = readModel<GarmentPackDataObject>(sceneEvent.garmentPackId)) {
        data->setTitle(pack->name);
        data->setBody(pack->description);
        data->setImage(pack->image);
        data->setVersion(pack->version);
    }
    data->setBtnText(StringUtil::getUpperString(localized("garment_pack_view_pack")));
    data->setLaunchHandler({this, &BaseDressScene::launchGarmentPackPopup});
    sceneStack().pushPopup("GenericPreamblePopup", "generic", data, kReplacePrevious);
}

} // namespace velloquin
