#include "Layouts/PopupScenes/Store/IAPTicketBoostPopup.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Store/IAPTicketBoostPopupSceneData.h"
#include "Layouts/PopupScenes/Store/OfferRows.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Store/StoreCheckout.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(IAPTicketBoostPopup);

namespace {

constexpr const char* kDoubleTickets = "tickets_buff_2";
constexpr const char* kTripleTickets = "tickets_buff_3";

const std::vector<IAPPlusEarnPopup::moduleData>& rowsOf(const IAPTicketBoostPopup& popup)
{
    static const std::vector<IAPPlusEarnPopup::moduleData> none;
    const auto* data = popup.sceneDataAs<IAPTicketBoostPopupSceneData>();
    return data ? data->moduleData : none;
}

} // namespace

IAPTicketBoostPopup::~IAPTicketBoostPopup() = default;

IAPTicketBoostPopup::RowOffer IAPTicketBoostPopup::offerOf(const std::string& productName, int multiplier)
{
    if (productName == kDoubleTickets) {
        if (multiplier > 2)
            return RowOffer::Hidden;
        return multiplier == 2 ? RowOffer::Current : RowOffer::Buyable;
    }
    if (productName == kTripleTickets)
        return multiplier == 3 ? RowOffer::Current : RowOffer::Buyable;
    return RowOffer::Buyable;
}

void IAPTicketBoostPopup::onEnter()
{
    GenericPopup::onEnter();
    createModules();
    // Departure: the popup's own steps keep the full height of its frame, which left a tall blank page under the two
    // or three boosts; it takes the height of its rows, as the house boost's popup beside it does.
    resizePopupToContent();
}

void IAPTicketBoostPopup::onExit()
{
    GenericPopup::onExit();
}

void IAPTicketBoostPopup::createModules()
{
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID()))
        setTicketBuff(user->ticketBuff);
    addAlert();
    const auto& rows = rowsOf(*this);
    for (int index = 0; index < static_cast<int>(rows.size()); ++index)
        addIapItem1(index);
}

void IAPTicketBoostPopup::addAlert()
{
    PlacableScrollView* list = getScrollView();
    PlacableLayout* alert = createAndParseLayout("generic_alert_2");
    alert->setisExiting(true);
    if (alert->hasPlacedElement("txt")) {
        const int multiplier = getTicketBuff() == 0 ? 1 : getTicketBuff();
        const std::string current = HudTopLayout::getFontSymbol("ticket") + " " + HudTopLayout::getFontSymbol("cross") +
                                    std::to_string(multiplier);
        alert->setText("txt", StringUtil::format(localized("iap_tickets_currently_alert"), current), Fit::Shrink);
    }
    list->addData(alert);
    offer_rows::addGap(*list);
}

void IAPTicketBoostPopup::addIapItem1(int index)
{
    const IAPPlusEarnPopup::moduleData& module = rowsOf(*this).at(index);
    const RowOffer offer = offerOf(module.getProductName(), getTicketBuff());
    if (offer == RowOffer::Hidden)
        return;
    // Departure: a row that names no product is left out, as the premium store leaves out its own: shown, it had no
    // price, and its tap asked the server about an empty name and bought nothing.
    if (offer_rows::checkedName(module).empty())
        return;

    PlacableLayout* row = createAndParseLayout("iap_item_1");
    auto* button = row->findOptional<PlacableButton>("btn");
    auto* picture = row->findOptional<DynamicButton>("img");
    if (button && picture) {
        if (offer == RowOffer::Buyable)
            row->onTap("btn", TapHandler(this, &IAPTicketBoostPopup::activateCanBuy));
        button->setTag(index);
        picture->setURLAndVersion(module.getImage(), module.getVersion());
        picture->startDownload();
    }
    offer_rows::showPrices(*row, module);
    if (row->hasPlacedElement("txt_title"))
        row->setText("txt_title",
                     StringUtil::getUpperString(HudTopLayout::getFontSymbol("ticket") + " " + module.getTitle()),
                     Fit::Shrink);
    // The second description is the list's, and so comes from its first row.
    if (row->hasPlacedElement("txt_optional"))
        row->setText("txt_optional", rowsOf(*this).front().getDescText2(), Fit::Shrink);
    if (row->hasPlacedElement("txt_message"))
        row->setText("txt_message", module.getDescText3(), Fit::Shrink);
    offer_rows::addRow(*getScrollView(), row);
}

void IAPTicketBoostPopup::enableDisableButtons(bool enable)
{
    offer_rows::enableBuying(*this, enable);
}

void IAPTicketBoostPopup::activateCanBuy(engine::Node* sender)
{
    enableDisableButtons(false);
    if (sender)
        setBuyItemDataIndex(sender->getTag());
    const auto& rows = rowsOf(*this);
    const int index = getBuyItemDataIndex();
    if (index < 0 || index >= static_cast<int>(rows.size())) {
        enableDisableButtons(true);
        return;
    }
    droppedCheck_.listenForNotice(this, "CanPurchaseIAP", [this] { canBuyCB(GameJSONValue(), false, false); });
    callServer(this, "CanPurchaseIAP", {{"iap_name", offer_rows::checkedName(rows[index])}},
               &IAPTicketBoostPopup::canBuyCB);
    setAmRunningCanPurchase(true);
}

void IAPTicketBoostPopup::canBuyCB(const GameJSONValue& data, bool success, bool handled)
{
    droppedCheck_.stop();
    enableDisableButtons(true);
    setAmRunningCanPurchase(false);
    // Departure: closed by another hand while the check was out (every popup at once, for a link or a server's
    // instruction), the popup may still be sliding out when the reply comes. It then starts no purchase and shows no
    // refusal: the platform's purchase came up over where the player had been taken.
    if (!sceneStack().isOnStack(this))
        return;
    if (offer_rows::mayBuy(data, success, handled, {this, &IAPTicketBoostPopup::closeConfirmationPopup}))
        buyTicketBoost();
}

void IAPTicketBoostPopup::buyTicketBoost()
{
    const auto& rows = rowsOf(*this);
    const int index = getBuyItemDataIndex();
    if (index < 0 || index >= static_cast<int>(rows.size())) {
        enableDisableButtons(true);
        return;
    }
    StoreCheckout& store = *StoreCheckout::getInstance();
    if (store.getCurrentProduct())
        return;
    // Departure: a product missing from the store's table would start a purchase of nothing, and lock the popup;
    // the controls stay usable instead.
    CurrencyProduct* product = offer_rows::productToBuy(rows[index]);
    if (!product)
        return;
    store.startTransaction(product, {}, this);
}

void IAPTicketBoostPopup::closeConfirmationPopup(engine::Node*)
{
    sceneStack().popPopup();
}

void IAPTicketBoostPopup::onApplicationWillEnterForeground()
{
    // A check that the background cut short is sent again for the same row.
    if (getAmRunningCanPurchase())
        activateCanBuy(nullptr);
}

} // namespace velloquin
