#include "Layouts/Store/PremiumCurrencyLayout.h"

#include "Controllers/Store/PremiumPurchaseController.h"
#include "Data/Json/GameJSONValue.h"
#include "Engine/Base/Director.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Store/ConversionOutOfDiamondsPopup.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/Advertising.h"
#include "Platform/Services/AppStore.h"
#include "Store/StoreCheckout.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/SpinningWheelLayout.h"
#include "Utilities/CheckedFormat.h"
#include "Utilities/StringUtil.h"

#include <string_view>

namespace velloquin {
namespace {

constexpr engine::Color4 kSaleColor{226, 55, 67, 255};
constexpr engine::Color4 kRegularPriceColor{55, 55, 226, 255};
constexpr const char* kStorePackLayout = "iap_item_3";
constexpr const char* kShortfallPackLayout = "iap_item";
constexpr std::string_view kTapjoy = "tapjoy";
constexpr std::string_view kSuperSonic = "supersonic";

StoreCheckout& store()
{
    return *StoreCheckout::getInstance();
}

PremiumPurchaseController* storeController()
{
    auto* popup = sceneStack().currentPopupAs<IAPPlusEarnPopup>();
    return popup ? popup->getPremiumPurchaseController() : nullptr;
}

/// The button of the row's refusal, which needs nothing of the row: a refusal that comes while its popup pops out
/// opens over whatever is on top then, and outlives the row.
void closeDialog(engine::Node*)
{
    sceneStack().popPopup(false);
}

} // namespace

PremiumCurrencyLayout::PremiumCurrencyLayout(const char* layoutName, CurrencyProduct* product, PopupScene* caller,
                                             IAPPlusEarnPopup::moduleData module, int value)
    : PlacableLayout(layoutName ? layoutName : ""), layoutName_(layoutName ? layoutName : ""), product_(product),
      caller_(caller), module_(std::move(module)), value_(value)
{}

void PremiumCurrencyLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    const engine::Size size = getContentSize();
    setContentSize({size.width / Placer::getMinScaleIfBroadDevice(), size.height});
}

void PremiumCurrencyLayout::onEnter()
{
    parseIfEmpty();
    if (product_ && (layoutName_ == kStorePackLayout || layoutName_ == kShortfallPackLayout)) {
        // Departure: by the rule a row of the store's diamond packs whose sale product is of another kind (a boost,
        // a wallet buff) would be filled by its kind, with widgets that the store's row does not have: it would show a
        // blank card, and its check would name no product while its purchase bought the sale product. It shows its
        // store row's texts, and checks the product that it buys, as a diamond pack does.
        if (layoutName_ == kStorePackLayout)
            fillStorePack();
        else
            fillByKind();
        placeSpinner();
        setIsLoaded(didUpdateCurrencyProduct(product_->id));
        if (product_->kind == CurrencyTypes::OfferWall)
            setIsLoaded(true);
    }
    PlacableLayout::onEnter();
}

void PremiumCurrencyLayout::fillStorePack()
{
    productName_ = module_.getProductName();
    const bool isSale = !module_.getSaleProductName().empty();
    if (isSale)
        productName_ = module_.getSaleProductName();

    if (isSale) {
        setTextColor("txt_price", kSaleColor);
        setTextColor("txt_subtitle", kSaleColor);
    }
    setText("txt_price", module_.getDescText2(), Fit::Shrink);
    setText("txt_title", module_.getTitle(), Fit::Shrink);
    setText("txt_subtitle", module_.getSubTitle(), Fit::Shrink);

    if (isSale) {
        setText("txt_price_alt", StringUtil::addTagToText(StringUtil::kTagStrike, module_.getDescText1()), Fit::Shrink);
    } else {
        setTextColor("txt_price_alt", kRegularPriceColor);
        setText("txt_price_alt", module_.getDescText1(), Fit::Shrink);
    }
    if (hasPlacedElement("txt_optional")) {
        setText("txt_optional", module_.getDescText3(), Fit::Shrink);
        setChildVisible("txt_optional", !module_.getDescText3().empty());
    }
    if (!module_.getImage().empty()) {
        if (auto* picture = findOptional<DynamicButton>("img"))
            picture->setURLAndVersion(module_.getImage(), module_.getVersion());
    }
}

void PremiumCurrencyLayout::fillByKind()
{
    const std::string& id = product_->id;
    const bool isMonthly = id.find("_1m") != std::string::npos;
    switch (product_->kind) {
    case CurrencyTypes::Diamonds:
        if (hasPlacedElement("txt_icn"))
            setText("txt_icn", HudTopLayout::getFontSymbol("diamond"));
        setChildVisible("txt_num_sub", false);
        setText("txt_iap", formatChecked("%s %s", {product_->priceText, product_->currencyCode}), Fit::Shrink);
        setText("txt_num", formatChecked("%s Diamonds", {StringUtil::FormatWithCommas(product_->amount)}), Fit::Shrink);
        setText("txt_bonus", formatChecked("%d%% %s", {product_->bonusPercent, localized("localization_bonus")}),
                Fit::Shrink);
        setChildVisible("txt_bonus", product_->bonusPercent >= 1);
        if (id == "diamonds_t20" || id == "diamonds_t60") {
            setText("alert.txt_alert", localized(id == "diamonds_t20" ? "most_popular" : "best_value"), Fit::Shrink);
            setChildVisible("alert", true);
        } else {
            setChildVisible("alert", false);
        }
        break;
    case CurrencyTypes::WalletBuff:
        setText("txt_iap",
                formatChecked("%s %s / %s", {product_->priceText, product_->currencyCode,
                                             localized(isMonthly ? "localization_month" : "localization_week")}),
                Fit::Shrink);
        setText("txt_num", localized(isMonthly ? "localization_monthy" : "localization_weekly"), Fit::Shrink);
        setChildVisible("icn_diamond", false);
        setChildVisible("txt_bonus", false);
        setText("txt_boost_label", product_->label, Fit::Shrink);
        break;
    case CurrencyTypes::OfferWall:
        if (hasPlacedElement("txt_icn"))
            setText("txt_icn", HudTopLayout::getFontSymbol("diamond"));
        for (const char* hidden : {"txt_bonus", "alert", "txt_num_sub", "txt_iap"}) {
            if (hasPlacedElement(hidden))
                setChildVisible(hidden, false);
        }
        if (hasPlacedElement("txt_num"))
            setText("txt_num", localized("earn_free_diamonds"), Fit::Shrink);
        break;
    default:
        break;
    }
}

void PremiumCurrencyLayout::placeSpinner()
{
    if (engine::Node* spinner = findOptional<engine::Node>("spinner")) {
        spinner->setAnchorPoint({0.5f, 0.5f});
        spinner->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    }
}

void PremiumCurrencyLayout::setIsLoaded(bool loaded)
{
    if (loaded == loaded_)
        return;
    loaded_ = loaded;
    PlacableButton* button = findOptional<PlacableButton>(hasPlacedElement("btn") ? "btn" : "btn_1");
    setChildVisible("loading", !loaded);
    if (!button)
        return;
    button->setDoesSwallowTouch(loaded);
    if (loaded)
        button->setActivateHandler({this, &PremiumCurrencyLayout::activateBtn});
}

void PremiumCurrencyLayout::visit(engine::Renderer& renderer, const engine::Transform& toWorld)
{
    if (!loaded_) {
        if (engine::Node* spinner = findOptional<engine::Node>("spinner")) {
            spinner->setRotation(spinner->getRotation() +
                                 SpinningWheelLayout::DEFAULT_SPEED * engine::director().getDeltaTime());
        }
    }
    PlacableLayout::visit(renderer, toWorld);
}

// Buying

void PremiumCurrencyLayout::activateBtn(engine::Node*)
{
    if (!product_)
        return;
    switch (product_->kind) {
    case CurrencyTypes::WalletBuff:
        return buyWalletBuff();
    case CurrencyTypes::OfferWall:
        return openOfferWall();
    default:
        break;
    }
    if (layoutName_ == kStorePackLayout)
        return activateCanBuy(nullptr);
    if (!store().getCurrentProduct())
        store().startTransaction(product_, {}, caller_);
}

void PremiumCurrencyLayout::buyWalletBuff()
{
    if (HudTopLayout::getInstance()->isWalletBuffActive()) {
        showConfirmation({.yesLabel = localized("continue")}, {.removePrevious = true, .hidePrevious = true});
        return;
    }
    if (!store().getCurrentProduct())
        store().startTransaction(product_, {}, caller_);
}

void PremiumCurrencyLayout::openOfferWall()
{
    auto* shortfall = isCallerOutOfDiamondsPopup() ? static_cast<ConversionOutOfDiamondsPopup*>(caller_) : nullptr;
    if (shortfall && shortfall->getIAPScrollView())
        shortfall->getIAPScrollView()->disableTouchofChildren(true);
    if (offerWallName_ == kTapjoy) {
        tapjoyShowOfferwall();
        if (shortfall)
            shortfall->enableTimer();
    } else if (offerWallName_ == kSuperSonic) {
        showSuperSonic();
    }
}

bool PremiumCurrencyLayout::opensOfferWall(const std::string& name)
{
    return name == kTapjoy || name == kSuperSonic;
}

bool PremiumCurrencyLayout::isCallerOutOfDiamondsPopup() const
{
    return dynamic_cast<ConversionOutOfDiamondsPopup*>(caller_) != nullptr;
}

void PremiumCurrencyLayout::activateCanBuy(engine::Node*)
{
    if (PremiumPurchaseController* controller = storeController()) {
        controller->setBuyDiamondsNode(this);
        controller->enableDisableButtons(false);
    }
    // A server notice on another call drops the check too, and no return follows whose hook could ask again: it ends
    // there as a failed one without a word, and the store takes taps again. The return's own drop is left to the
    // store's hook.
    droppedCheck_.listenForNotice(this, "CanPurchaseIAP", [this] { canBuyCB(GameJSONValue(), false, false); });
    callServer(this, "CanPurchaseIAP", {{"iap_name", productName_}}, &PremiumCurrencyLayout::canBuyCB);
}

void PremiumCurrencyLayout::canBuyCB(const GameJSONValue& data, bool success, bool handled)
{
    droppedCheck_.stop();
    if (PremiumPurchaseController* controller = storeController()) {
        controller->setBuyDiamondsNode(nullptr);
        controller->enableDisableButtons(true);
    }
    // Departure: the back key closes the store whatever it waits for, and the reply may come as the store slides out.
    // It then starts no purchase and shows no refusal: the platform's purchase came up over the screen that the player
    // had gone back to.
    if (caller_ && !sceneStack().isOnStack(caller_))
        return;
    if (success) {
        if (data.IsObject() && data["available"].GetBool() && !store().getCurrentProduct())
            store().startTransaction(product_, {}, caller_);
        return;
    }
    // A refusal that the server's notice has told already is not told again.
    const GameJSONValue metadata = data["ResponseMetadata"];
    if (!handled && metadata.HasMember("title") && metadata.HasMember("message")) {
        showConfirmation({.title = metadata["title"].GetString(),
                          .body = metadata["message"].GetString(),
                          .yesLabel = localized("OK"),
                          .yesHandler = &closeDialog});
    }
}

void PremiumCurrencyLayout::closePopup(engine::Node* sender)
{
    closeDialog(sender);
}

} // namespace velloquin
