// The alert rows that float over the list, and the invitations to join a clan or to link Facebook.
#include "Data/Models/Game/Feature.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Dressing/StyleListRefine.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/AccountInfoPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/Quad.h"

#include <algorithm>

namespace velloquin {

using engine::Node;

namespace {

/// A row that lives as long as the scene, in or out of the list.
PlacableLayout* createAlertRow()
{
    auto* row = createLayout<PlacableLayout>("style_alert_garment");
    // Paired with destroyAlertRow, which sets the flag to true. In between, leaving the list must
    // not end the row.
    row->setisExiting(false);
    row->setChildVisible("confirm", false);
    // Hiding the confirm state is not enough by itself; its touches are switched off too, so that
    // its buttons cannot answer while the buy state shows.
    PlacableContainer::disableTouchofChildren(row->find("confirm"), false);
    return row;
}

void destroyAlertRow(PlacableLayout* row)
{
    // Rows are made on first need, so a scene that never showed an alert has none to destroy.
    if (!row)
        return;
    // The flag must change before the removal, or the row would leave its parent still marked as
    // one that lives on.
    row->setisExiting(true);
    row->removeFromParent();
}

void activateJoinFashionHouse()
{
    // Both conditions are needed for the clan scene. With the feature off, or with any interface
    // version but 3, the player goes to the clan search.
    if (isFeatureOn(Feature::EnableMatchMeUser) && HudTopLayout::getUserUIVersion() == 3)
        SwitchSceneManager::switchScene(SceneType::Clan);
    else
        goToClanSearch(engine::make<ClanSearchSceneData>());
}

void activateLoginToFacebook()
{
    sceneStack().pushPopup("AccountInfoPopup", "generic", engine::make<AccountInfoPopupSceneData>(), kReplacePrevious);
}

void addJoinRow(PlacableScrollView& list, const std::string& titleKey, const std::string& subtitleKey, bool forClan,
                const TapHandler& onTap)
{
    auto* row = createLayout<PlacableLayout>("style_borrow_item_add");
    row->setLocalizedText("txt_title", titleKey, Fit::Shrink);
    row->setLocalizedText("txt_subtitle", subtitleKey);
    // One layout serves both invitations, so exactly one of the two pictures is shown.
    row->setChildVisible("img_fcb", !forClan);
    row->setChildVisible("img_clan", forClan);
    row->onSwallowedTap("btn", onTap);
    // The index is known only once the list has taken the row, so the tag is set last.
    row->setTag(list.addRow(row)->index);
}

} // namespace

void BaseDressScene::addGarmentOrBorrowAlertToScrollview(PlacableLayout& row)
{
    PlacableScrollView* view = getScrollView();
    if (!tabs.layout || !view)
        return;
    // Rows are reused. One that is already in the list is only moved, not added a second time.
    if (!row.getParent())
        view->addChild(&row);
    // The bar may still be on its way to the top of the list.
    if (const StyleListRefine* bar = list.styleRefineLayout; bar && bar->getParent()) {
        const float barBottom = view->convertToNodeSpace(bar->convertToWorldSpace({})).y;
        // The lower of the two edges wins, and the row hangs below it. With a content height of
        // 1000 and a visible section of 700 the pinned edge is 300; a bar at 450 gives 300, so a
        // row 80 high is placed at 220. A bar at 250 gives 170.
        const float pinnedBottom = view->getContentSize().height - static_cast<float>(view->getVisibleSectionSize());
        row.setPosition(0, std::min(barBottom, pinnedBottom) - row.getContentSize().height);
    }
}

void BaseDressScene::hideAlertRows()
{
    // Both rows stay in memory and keep their place, so showing one again needs no rebuilding.
    activateStyleAlert(false, true);
    activateBorrowStyleAlert(false, true);
}

void BaseDressScene::destroyAlertRows()
{
    destroyAlertRow(alerts.garment);
    destroyAlertRow(alerts.borrow);
    // Cleared after both calls, which still need the pointers. The next alert then builds its row
    // afresh.
    alerts = {};
}

// The unowned garment

void BaseDressScene::createGarmentAlertRow()
{
    alerts.garment = createAlertRow();
    PlacableLayout& row = *alerts.garment;
    const engine::Size size = row.getContentSize();
    alerts.garmentShield = Quad::createHorizontalSpacer(size.width, size.height, Quad::GREY);
    alerts.garmentShield->setPosition(0, size.height);
    alerts.garmentShield->blocksTouches = true;
    // At depth -1 the shield lies behind the row's buttons, so it catches the taps that miss them
    // before those reach the tiles underneath.
    row.addChild(alerts.garmentShield, -1);

    // The row is captured by reference for use within this method only; the tap handlers that
    // outlive it capture the scene.
    const auto setUpButton = [&row](const char* name, const char* labelKey, const TapHandler& onTap) {
        row.setLocalizedText(name, labelKey, Fit::Shrink, TextFlags::UpperCase);
        row.onSwallowedTap(name, onTap);
    };
    setUpButton("btn_buy", "buy", [this](Node* sender) { activateBuyGarment(sender); });
    setUpButton("btn_confirm", "confirm", [this](Node* sender) { buyYesHandler(sender); });
    setUpButton("btn_cancel", "cancel", [this](Node* sender) { cancelBuyGarment(sender); });
    // A new row starts hidden with its touches off, whatever the layout file says.
    activateStyleAlert(false, true);
}

void BaseDressScene::addGarmentAlertLayout(bool show)
{
    if (!alerts.garment)
        createGarmentAlertRow();
    // Showing here only attaches and places the row. It becomes visible through
    // activateStyleAlert(true, true), as in checkAndSetStyleAlert.
    if (show)
        addGarmentOrBorrowAlertToScrollview(*alerts.garment);
    else
        activateStyleAlert(false, true);
}

void BaseDressScene::activateStyleAlert(bool enable, bool setVisibility)
{
    if (!alerts.garment)
        return;
    // The enable flag is only a request. Without a refine bar, or with a section other than the
    // shop selected, the row is switched off even when the caller passes true.
    const bool active =
        enable && list.styleRefineLayout && list.styleRefineLayout->getSelectedButtonIndex() == kShopSection;
    // The shield follows the row's state, since a hidden row that still swallowed touches would
    // leave a dead patch on the list.
    alerts.garmentShield->setEnabled(active);
    alerts.garmentShield->setDoesSwallowTouch(active);
    if (active) {
        resetGarmentStyleAlertContainers();
    } else {
        for (const char* state : {"buy", "confirm"})
            PlacableContainer::disableTouchofChildren(alerts.garment->find(state), false);
    }
    // With setVisibility false only the touch handling changes, and the row stays as visible as it
    // was.
    if (setVisibility)
        alerts.garment->setVisible(active);
}

void BaseDressScene::showGarmentAlertState(bool buyState)
{
    if (!alerts.garment)
        return;
    const char* shown = buyState ? "buy" : "confirm";
    const char* hidden = buyState ? "confirm" : "buy";
    alerts.garment->setChildVisible(shown, true);
    alerts.garment->setChildVisible(hidden, false);
    // Touches move together with visibility, so the buttons of one state cannot be pressed while
    // the other shows.
    PlacableContainer::enableTouchofChildren(alerts.garment->find(shown), true);
    PlacableContainer::disableTouchofChildren(alerts.garment->find(hidden), false);
}

void BaseDressScene::setGarmentAlertText(const std::string& text, bool buyState)
{
    // Only the buy state gets the "trying_on" prefix, so callers pass the bare garment name there
    // and a finished sentence for the confirm state.
    if (alerts.garment)
        alerts.garment->setText(buyState ? "buy.txt" : "confirm.txt", buyState ? localized("trying_on") + text : text);
}

void BaseDressScene::checkAndSetStyleAlert()
{
    const GarmentId garmentId = outfit.unownedGarmentId;
    const auto showsIt = [garmentId](const GarmentIconLayout* tile) { return tile->garmentId == garmentId; };
    // A negative id means that no unowned garment is being tried on. If one of the visible tiles
    // shows the garment, the floating row is not needed.
    if (garmentId < 0 || std::ranges::any_of(visibleTilesOf(getScrollView()), showsIt))
        return;
    // This call comes first because it creates the row; the text and activation calls below do
    // nothing without one.
    addGarmentAlertLayout(true);
    setGarmentAlertText(garmentName(garmentId), true);
    activateStyleAlert(true, true);
}

bool BaseDressScene::isGarmentAlertVisible() const
{
    return alerts.garment && alerts.garment->isVisible();
}

// The sleeping friend

void BaseDressScene::safeAddBorrowGarmentAlertLayout()
{
    // The label and tap handler are set once, while the position is worked out on every call.
    if (!alerts.borrow) {
        alerts.borrow = createAlertRow();
        alerts.borrow->setLocalizedText("btn_buy", "borrow_style_alert_poke", Fit::Shrink, TextFlags::UpperCase);
        alerts.borrow->onSwallowedTap("btn_buy", [this] { activateBtnPoke(); });
        activateBorrowStyleAlert(false, true);
    }
    addGarmentOrBorrowAlertToScrollview(*alerts.borrow);
}

void BaseDressScene::activateBorrowStyleAlert(bool enable, bool setVisibility)
{
    if (!alerts.borrow)
        return;
    // Unlike the unowned garment's row, this one does not depend on the selected section: the
    // caller's flag decides alone.
    if (setVisibility)
        alerts.borrow->setVisible(enable);
    alerts.borrow->setChildEnabled("btn_buy", enable);
    // The name is read at each enabling, so a reused row names the friend borrowed from last.
    if (enable)
        alerts.borrow->setText("buy.txt", localized("borrow_style_alert_sleeping", closet.lastBorrowedFriendsName));
}

bool BaseDressScene::isBorrowAlertVisible() const
{
    return alerts.borrow && alerts.borrow->isVisible();
}

// Invitations

void BaseDressScene::addJoinClanModule()
{
    // The list must exist by now, as it is passed on by reference.
    addJoinRow(*getScrollView(), "style_fh_join_title", "style_fh_join_subtitle", true, activateJoinFashionHouse);
}

void BaseDressScene::addJoinFacebookModule()
{
    addJoinRow(*getScrollView(), "style_fb_join_title", "style_fb_join_subtitle", false, activateLoginToFacebook);
}

void BaseDressScene::showReauthPopup()
{
    showConfirmation({.title = localized("fb_reauth_title"),
                      .body = localized("fb_reauth_message"),
                      .yesLabel = localized("fb_reauth_yes"),
                      .noLabel = localized("fb_reauth_no"),
                      .yesHandler = [this] { reauthFacebook(); },
                      .noHandler = closeTopPopup});
}

/// The borrow overlay does the logging in.
void BaseDressScene::reauthFacebook()
{
    // The confirmation is closed first, so it does not remain on the stack when the overlay opens.
    sceneStack().popPopup(true);
    openBorrowOverlay();
}

} // namespace velloquin
