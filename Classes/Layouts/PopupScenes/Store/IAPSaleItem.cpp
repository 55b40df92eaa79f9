#include "Layouts/PopupScenes/Store/IAPSaleItem.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Text/Label.h"
#include "Layouts/Framework/PopupScene.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Network/ActionManager.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Store/StoreCheckout.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace velloquin {

namespace {

/// A tap this long after the end still buys: the store honours a sale's last moments.
constexpr std::int64_t kGraceSeconds = 30;

std::optional<UserDataObject::saleDataStruct> readSale()
{
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID()))
        return user->saleData;
    return std::nullopt;
}

void logMissingUser(const char* where)
{
    Pixlog::logAction("Event", {{"action_item", "Error"}, {"event_type", localizedBuiltin(where)}});
}

std::string priceOf(const CurrencyProduct& product)
{
    return product.priceText + " " + product.currencyCode;
}

} // namespace

IAPSaleItem::IAPSaleItem(PopupScene* popup) : popup_(popup)
{
    layoutName = "iap_sale_item";
}

IAPSaleItem::~IAPSaleItem() = default;

int IAPSaleItem::discountPercent(double salePrice, double regularPrice)
{
    const double percent = std::round(std::roundf(static_cast<float>(100 - salePrice / regularPrice * 100)));
    // Departure: the prices are the platform's, and two that lie some twenty million times apart, or one that reads
    // as infinite, gave a percent past what a whole number holds, which the conversion cannot take. Such a percent
    // stops at the nearest one that it holds, and one that is no number at all, as of two infinite prices, is 0.
    if (std::isnan(percent))
        return 0;
    return static_cast<int>(std::clamp(percent, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

int IAPSaleItem::struckCharacters(const std::string& priceText)
{
    int count = 0;
    for (const char character : priceText) {
        if (character != ',' && character != '.')
            ++count;
    }
    return count;
}

void IAPSaleItem::onEnter()
{
    PlacableLayout::onEnter();
    const auto sale = readSale();
    if (!sale) {
        logMissingUser("User Data Model Null in IAPSaleItem");
        return;
    }
    if (auto* button = findOptional<PlacableButton>("btn")) {
        onTap("btn", &IAPSaleItem::activateBtnBuy);
        button->setDoesSwallowTouch(true);
    }
    showTimeLeft(sale->timeEnding);
    showPrices();
    fitStrike();
    scheduleUpdate();
}

void IAPSaleItem::onExit()
{
    unscheduleUpdate();
    PlacableLayout::onExit();
}

void IAPSaleItem::showTimeLeft(std::int32_t end)
{
    const std::int64_t now = serverNow();
    if (now < end)
        setText("txt_time", StringUtil::format(localized("iap_sale_expires_in"),
                                               StringUtil::secondsToDHMFormatted(static_cast<std::int32_t>(end - now),
                                                                                 false, false, false)));
    else
        setText("txt_time", localized("iap_sale_expired"));
}

void IAPSaleItem::showPrices()
{
    const auto sale = readSale();
    StoreCheckout& store = *StoreCheckout::getInstance();
    const CurrencyProduct* regular = sale ? store.getCurrencyProduct(sale->originalProductId) : nullptr;
    const CurrencyProduct* onSale = sale ? store.getCurrencyProduct(sale->newProductId) : nullptr;
    if (!regular || !onSale) {
        for (const char* label : {"txt_num", "txt_iap_old", "txt_iap"})
            setText(label, std::string());
        return;
    }
    // Departure: until the platform has reported the regular price it is 0, and dividing by it gave no percent; the
    // built-in prices of both stand in meanwhile.
    const bool reported = regular->localPrice > 0;
    const int percent = reported ? discountPercent(onSale->localPrice, regular->localPrice)
                                 : discountPercent(onSale->defaultPrice, regular->defaultPrice);
    setText("txt_title", StringUtil::format(sale->saleBody, static_cast<double>(percent)), Fit::Shrink);
    setText("txt_description", sale->subTitle, Fit::Shrink);
    setText("txt_num", StringUtil::FormatWithCommas(sale->diamonds) + " " + localized("diamonds"), Fit::Shrink);
    setText("txt_iap_old", priceOf(*regular), Fit::Shrink);
    setText("txt_iap", priceOf(*onSale), Fit::Shrink);
}

void IAPSaleItem::fitStrike()
{
    PlacableLabel* old = findLabel("txt_iap_old");
    engine::Node* strike = findOptional("strike");
    if (!old || !old->getLbl() || !strike || strike->getContentSize().width <= 0)
        return;
    // A "9" set in the price's own font and size measures one character; the price's label draws it at its scale.
    const engine::Label& drawn = *old->getLbl();
    const auto nine = engine::make<engine::Label>("9", drawn.getFontName(), drawn.getFontSize());
    const float width = nine->getTextSize().width * drawn.getScaleX();
    strike->setScaleX(width * static_cast<float>(struckCharacters(old->getText())) / strike->getContentSize().width);
}

void IAPSaleItem::update(float)
{
    // The text changes once a second; the player's data is read no more often.
    const std::int64_t second = serverNow();
    if (second == shownSecond_)
        return;
    shownSecond_ = second;
    if (const auto sale = readSale())
        showTimeLeft(sale->timeEnding);
}

void IAPSaleItem::activateBtnBuy(engine::Node*)
{
    const auto sale = readSale();
    if (!sale) {
        logMissingUser("User Data Model Null in IAPSaleItem activeBuyBtnBuy");
        return;
    }
    if (sale->timeEnding + kGraceSeconds < serverNow()) {
        // The dialog replaces the sale; its button needs nothing of what the replacement removes.
        showConfirmation({.title = localized("iap_sale_expired_title"),
                          .body = localized("iap_sale_expired_body"),
                          .yesLabel = localized("localization_ok"),
                          .yesHandler = [](engine::Node*) { sceneStack().popAllPopup(false, false); }},
                         {.removePrevious = true, .hidePrevious = false, .animate = false});
        return;
    }
    StoreCheckout& store = *StoreCheckout::getInstance();
    if (store.getCurrentProduct())
        return;
    store.startTransaction(store.getCurrencyProduct(sale->newProductId), {}, popup_);
}

void IAPSaleItem::closeAllPopups(engine::Node*)
{
    sceneStack().popAllPopup(false, false);
}

} // namespace velloquin
