/*
 * Fills the sale popup as it enters: the buttons are wired first, then the sale is read from the
 * player's model, and its title and one row are set from there. The row is created once and kept
 * in a member, which the buy button uses to pass its tap on, so no purchase logic lives here. The
 * close button and the back key leave through the same method.
 */
#include "Layouts/PopupScenes/Store/IAPSalePopup.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Store/IAPSaleItem.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/BackKey.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/WidgetTree.h"

#include <optional>

namespace velloquin {

REGISTER_SCENE(IAPSalePopup);

IAPSalePopup::IAPSalePopup()
{
    layoutName = "iap_sale";
    setKeypadEnabled(true);
}

IAPSalePopup::~IAPSalePopup() = default;

void IAPSalePopup::onEnter()
{
    PopupScene::onEnter();
    onTap("btn_close", &IAPSalePopup::activateBtnClose);
    setText("btn_action_2", localized("localization_buy"), Fit::Shrink);
    onTap("btn_action_2", &IAPSalePopup::activateBtnYes);

    // The sale is copied because the model handle lives only as long as the if statement, while
    // the title is set after it.
    std::optional<UserDataObject::saleDataStruct> sale;
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID()))
        sale = user->saleData;
    // Both buttons are already wired here, so without a sale the popup can still be closed, and
    // with no row made, buying does nothing.
    if (!sale) {
        Pixlog::logAction("Event", {{"action_item", "Error"},
                                    {"event_type", localizedBuiltin("User Data Model Null is IAP Sale Popup")}});
        return;
    }
    setText("txt_title", sale->title, Fit::Shrink);
    content_ = getScrollView();
    // A second entry of the same popup keeps its row instead of adding another to the list.
    if (!item_) {
        auto* item = createLayout<IAPSaleItem>(this);
        item_ = item;
        if (content_)
            content_->addData(item);
    }
}

void IAPSalePopup::onExit()
{
    PopupScene::onExit();
}

void IAPSalePopup::activateBtnYes(engine::Node*)
{
    if (item_)
        item_->activateBtnBuy(nullptr);
}

void IAPSalePopup::activateBtnClose(engine::Node*)
{
    // Buying goes off before the pop, so that a tap during the closing cannot reach the row.
    setChildEnabled("btn_action_2", false);
    sceneStack().popPopup();
}

void IAPSalePopup::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

void IAPSalePopup::closeBtnEnabled(bool enabled)
{
    if (hasPlacedElement("btn_close"))
        setChildEnabled("btn_close", enabled);
}

void IAPSalePopup::updateAllTextures()
{
    updateAllTexturesOnNode(this);
}

void IAPSalePopup::onApplicationWillEnterForeground()
{
    // Runs whatever state the button was in, so a lock set before the app went to the background
    // does not outlast it.
    closeBtnEnabled(true);
    updateAllTextures();
}

} // namespace velloquin
