/*
 * Builds the rows of the offer popups, prices them from the store's product table and reads the
 * server's answer before a purchase. A row's data names a regular product and perhaps a sale
 * product; the price shown and the product bought both prefer the sale one if the store knows it.
 * The name sent for the check is chosen before that lookup, from the row's data alone. The
 * functions keep no state of their own, so the calling popup holds the chosen row and orders the
 * steps: check, answer, purchase.
 */
#include "Layouts/PopupScenes/Store/OfferRows.h"

#include "Data/Json/GameJSONValue.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Store/StoreCheckout.h"
#include "UI/Layout/LayoutHelper.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "Utilities/StringUtil.h"

namespace velloquin::offer_rows {

float gapHeight()
{
    // At a minimum scale of 1.5 a phone gets 30 and another device 60.
    return Placer::getMinScale() * (DeviceInfo::isDevicePhone() ? 20.f : 40.f);
}

void addGap(PlacableScrollView& list)
{
    list.addData(LayoutHelper::getInstance()->addGenericSpacer(true, gapHeight(), list.getContentSize().width));
}

std::string priceOf(const CurrencyProduct& product)
{
    return product.priceText + " " + product.currencyCode;
}

void showPrices(PlacableLayout& row, const StoreModuleData& module)
{
    // A row with just one of the two labels gets no price at all.
    if (!row.hasPlacedElement("txt_price") || !row.hasPlacedElement("txt_price_alt"))
        return;
    StoreCheckout& store = *StoreCheckout::getInstance();
    const CurrencyProduct* regular = store.getCurrencyProduct(module.getProductName());
    const CurrencyProduct* sale = store.getCurrencyProduct(module.getSaleProductName());
    const std::string regularPrice = regular ? priceOf(*regular) : std::string();
    // With a regular price of "4.99 USD" and a sale price of "2.99 USD", the first is struck in
    // "txt_price_alt" and the second stands in "txt_price". If the store knows only the sale
    // product, the struck text has no price in it.
    if (sale) {
        row.setText("txt_price_alt", StringUtil::addTagToText(StringUtil::kTagStrike, regularPrice), Fit::Shrink);
        row.setText("txt_price", priceOf(*sale), Fit::Shrink);
    } else {
        row.setText("txt_price", regularPrice, Fit::Shrink);
        // Cleared so that no text from the layout or an earlier call stays beside the only price.
        row.setText("txt_price_alt", std::string(), Fit::Shrink);
    }
}

CurrencyProduct* productToBuy(const StoreModuleData& module)
{
    StoreCheckout& store = *StoreCheckout::getInstance();
    // The same preference as in showPrices; changing one alone would charge a price other than the
    // one shown.
    if (CurrencyProduct* sale = store.getCurrencyProduct(module.getSaleProductName()))
        return sale;
    return store.getCurrencyProduct(module.getProductName());
}

std::string checkedName(const StoreModuleData& module)
{
    // Empty only when both names are, which the ticket boost popup uses to leave such a row out.
    return module.getSaleProductName().empty() ? module.getProductName() : module.getSaleProductName();
}

void addRow(PlacableScrollView& list, PlacableLayout* row)
{
    const float height = row->getContentSize().height;
    // Each row brings a gap on both sides, so two gaps lie between neighbouring rows.
    addGap(list);
    list.addData(LayoutHelper::getInstance()->addGenericSpacer(false, height, 0));
    list.addData(row);
    list.addData(LayoutHelper::getInstance()->addGenericSpacer(false, height, 0));
    addGap(list);
}

} // namespace velloquin::offer_rows

namespace velloquin::offer_rows {

void enableBuying(PlacableLayout& popup, bool enabled)
{
    if (PlacableScrollView* list = popup.getScrollView()) {
        if (enabled)
            list->enableTouchofChildren(true);
        else
            list->disableTouchofChildren(true);
    }
    if (popup.hasPlacedElement("header.btn"))
        popup.setChildEnabled("header.btn", enabled);
}

bool mayBuy(const GameJSONValue& data, bool success, bool handled, const TapHandler& closeDialog)
{
    // The object test comes first, so that "available" is looked up only in an object; a success
    // without one counts as a refusal.
    if (success)
        return data.IsObject() && data["available"].GetBool();
    if (handled)
        return false;
    // A dropped check reaches this point from the ticket boost popup as a default-constructed
    // value, so the lookup has to cope with a missing member.
    const GameJSONValue metadata = data["ResponseMetadata"];
    // With either text missing, the refusal stays silent and the caller only gets false.
    if (metadata.HasMember("title") && metadata.HasMember("message"))
        showConfirmation({.title = metadata["title"].GetString(),
                          .body = metadata["message"].GetString(),
                          .yesLabel = localized("OK"),
                          .yesHandler = closeDialog},
                         {.removePrevious = false, .hidePrevious = false});
    return false;
}

} // namespace velloquin::offer_rows
