#include "Layouts/PopupScenes/Store/OneTimeOfferPopup.h"

#include "Avatar/GarmentIcon.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelField.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Text/Label.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Store/ConversionSceneData.h"
#include "Layouts/PopupScenes/Store/OneTimeOfferPopupData.h"
#include "Network/Actions/BuyGarment.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/BackKey.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Widgets/PlacableLabel.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cmath>

namespace velloquin {

REGISTER_SCENE(OneTimeOfferPopup);

namespace {

/// The server knows a one-time purchase by this mark.
constexpr const char* kOneTimeMark = "42";

} // namespace

OneTimeOfferPopup::OneTimeOfferPopup()
{
    layoutName = "offer";
    setKeypadEnabled(true);
}

OneTimeOfferPopup::~OneTimeOfferPopup()
{
    BuyGarment::bBuying = false;
    setKeypadEnabled(false);
}

std::int32_t OneTimeOfferPopup::prizeGarmentId() const
{
    return StringUtil::convert<std::int32_t>(event_.getPrizeItem());
}

int OneTimeOfferPopup::salePrice(int offerPrice, float discountPercent)
{
    const float price = static_cast<float>(offerPrice);
    const float sale = std::trunc(price - price * (discountPercent / 100.0f));
    // Departure: the percent is the server's, and one far below zero, or a price near the 32-bit limit, gave a sale
    // price past what a whole number holds, which the conversion cannot take: it stops at the nearest one that it
    // holds. A percent that is no number leaves no sale price at all, and the full price is shown as below one.
    if (std::isnan(sale) || sale < 1)
        return offerPrice;
    return truncateToInt(sale);
}

void OneTimeOfferPopup::onEnter()
{
    PopupScene::onEnter();
    if (const auto* data = sceneDataAs<OneTimeOfferPopupData>())
        event_ = data->event;
    const std::int32_t garmentId = prizeGarmentId();
    createGarmentIcon(garmentId);
    setLocalizedText("txt_sale_title", "localization_onetime_sale_text", Fit::Shrink);
    setLocalizedText("txt_original_title", "localization_onetime_original_text", Fit::Shrink);
    showPrices();
    showGarment(garmentId);

    setLocalizedText("btn_action_2", "localization_buy", Fit::Shrink);
    onTap("btn_action_2", &OneTimeOfferPopup::buyBtn);
    setLocalizedText("btn_action_1", "localization_no_thanks", Fit::Shrink);
    onTap("btn_action_1", &OneTimeOfferPopup::activateBtnClose);
    setLocalizedText("txt_message", "localization_onetime_offer");
    setLocalizedText("txt_title", "localization_onetime_text");
}

void OneTimeOfferPopup::showPrices()
{
    const auto* data = sceneDataAs<OneTimeOfferPopupData>();
    const int offerPrice = data ? data->cost : 0;
    if (hasPlacedElement("txt_sale_num")) {
        if (const auto game = readModel<GameDataObject>()) {
            const float percent = game->oneTimeOfferDiscountPercent;
            setText("txt_sale_num", salePrice(offerPrice, percent));
            if (hasPlacedElement("txt_discount"))
                setText("txt_discount", StringUtil::format(localized("onetime_discount"), truncateToInt(percent)),
                        Fit::Shrink);
        } else {
            setText("txt_sale_num", offerPrice);
        }
    }
    if (hasPlacedElement("txt_original_num"))
        setText("txt_original_num", offerPrice);
    fitStrike();
}

void OneTimeOfferPopup::fitStrike()
{
    auto* price = findLabel("txt_original_num");
    engine::Node* icon = findOptional("icn_original");
    engine::Node* strike = findOptional("strike");
    if (!price || !price->getLbl() || !icon || !strike)
        return;
    // The line crosses the glyph and the number and runs as far past the number's end as it starts before the glyph.
    // The number is set from the left of a box wide enough for any price, so its end is that of its text.
    const engine::Label& drawn = *price->getLbl();
    const engine::Rect box = drawn.getWorldBoundingBox();
    const engine::Rect line = strike->getWorldBoundingBox();
    if (drawn.getContentSize().width <= 0 || line.size.width <= 0)
        return;
    const float numberEnd = box.minX() + drawn.getTextSize().width * box.size.width / drawn.getContentSize().width;
    const float overhang = std::max(0.0f, icon->getWorldBoundingBox().minX() - line.minX());
    strike->setScaleX(strike->getScaleX() * (numberEnd + overhang - line.minX()) / line.size.width);
}

void OneTimeOfferPopup::showGarment(std::int32_t garmentId)
{
    const auto garments = readGarments(garmentId);
    if (!garments || !garments->isValidIndex(garmentId))
        return;
    if (hasPlacedElement("txt_item_title")) {
        if (const auto brand = readModel<BrandDataObject>(garments->getBrandId(garmentId)))
            setText("txt_item_title", brand->name);
    }
    if (hasPlacedElement("txt_item_subtitle"))
        setText("txt_item_subtitle", std::string(garments->getName(garmentId)));
}

void OneTimeOfferPopup::createGarmentIcon(std::int32_t garmentId)
{
    {
        const auto garments = readGarments(garmentId);
        if (!garments || !garments->isValidIndex(garmentId))
            return;
    }
    engine::Node* holder = findOptional("img");
    if (!holder)
        return;
    auto icon = engine::make<GarmentIcon>(garmentId);
    icon->setBox(holder->getContentSize());
    icon->setPosition(holder->getContentSize().center());
    holder->removeAllChildren();
    holder->addChild(icon);
}

void OneTimeOfferPopup::logPixel(const char* actionTaken) const
{
    Pixlog::logAction("Event", {{"action_item", "one_time_popup"},
                                {"action_taken", actionTaken},
                                {"garment_id", std::to_string(prizeGarmentId())},
                                {"user_id", HudTopLayout::getCachedUserIDAsString()}});
}

void OneTimeOfferPopup::buyBtn(engine::Node*)
{
    // Departure: a second tap while the purchase is on its way would buy again; it is ignored, as the bundle does.
    if (BuyGarment::bBuying)
        return;
    logPixel("bought_clicked");
    if (!sceneDataAs<OneTimeOfferPopupData>())
        return;
    // No reply will come after a return from the background that dropped it: the purchase is over, or the ignored
    // taps would leave the buy button dead for as long as the offer stays.
    droppedCalls_.listen(this, [this](const std::string& action) {
        if (action != "BuyGarment")
            return;
        droppedCalls_.stop();
        BuyGarment::bBuying = false;
    });
    callServer(this, "BuyGarment",
               {{"garment_id", std::to_string(prizeGarmentId())},
                {"event_one_time", "true"},
                {"premium", "true"},
                {"OT", kOneTimeMark},
                {"source", sceneStack().getSourceString()},
                {"eventid", StringUtil::format("%ld", event_.id)}},
               &OneTimeOfferPopup::buyCallback);
}

void OneTimeOfferPopup::activateBtnClose(engine::Node*)
{
    logPixel("close_clicked");
    sceneStack().popAllPopup(false, false);
}

void OneTimeOfferPopup::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

void OneTimeOfferPopup::buyCallback(const GameJSONValue& data, bool success, bool)
{
    droppedCalls_.stop();
    BuyGarment::bBuying = false;
    // Departure: the decline and the back key still close the offer while its purchase is out, and the reply may come
    // as it slides out. It still ends the purchase, and hands a tutorial its instructions, but opens nothing that calls
    // back into the offer: the thanks' button did so once the offer was freed, and so did the shortfall's store, which
    // came up over whatever the player had gone on to. The thanks, without the offer's close behind its button, and the
    // server's message call nothing of the offer, and still tell the player what became of the purchase.
    const bool open = sceneStack().isOnStack(this);
    if (success) {
        // Departure: a success without the player's data is a shortfall, not a purchase, and is not thanked for.
        if (data.HasMember("UserData"))
            thankForPurchase(open);
        return;
    }
    if (data.HasMember("instruction_set_ids")) {
        sceneStack().popAllPopup(false, true);
        GuidedFlowManager::singleton()->proccessIncommingInstructionIds(data["instruction_set_ids"]);
        return;
    }
    if (data["action"].GetString() == "more_diamonds") {
        if (open)
            offerMoreDiamonds(data);
        return;
    }
    if (data.HasMember("ResponseMetadata") && data["ResponseMetadata"].HasMember("message"))
        showConfirmation(
            {.body = data["ResponseMetadata"]["message"].GetString(), .yesLabel = localized("localization_ok")},
            kReplacePrevious);
}

void OneTimeOfferPopup::thankForPurchase(bool offerOpen)
{
    const std::int32_t garmentId = prizeGarmentId();
    std::string body = " ";
    {
        const auto garments = readGarments(garmentId);
        if (garments && garments->isValidIndex(garmentId)) {
            if (const auto brand = readModel<BrandDataObject>(garments->getBrandId(garmentId)))
                body = localized("thanks_for_buying_the") + " " + brand->name + " " +
                       std::string(garments->getName(garmentId)) + "!";
        }
    }
    showConfirmation({.title = localized("purchase_complete"),
                      .body = body,
                      .yesLabel = localized("continue"),
                      // The offer that was declined meanwhile has logged its close and closed every popup already.
                      .yesHandler = offerOpen ? TapHandler{this, &OneTimeOfferPopup::activateBtnClose} : TapHandler{}},
                     {.hidePrevious = true});
}

void OneTimeOfferPopup::offerMoreDiamonds(const GameJSONValue& data)
{
    auto conversion = engine::make<ConversionSceneData>();
    conversion->setText({.title = localized("out_of_diamonds"),
                         .firstTip = localized("buy_more_diamonds_to_complete"),
                         .secondTip = localized("you_are_missing"),
                         .actionLabel = localized("localization_buy_diamonds"),
                         .closeLabel = HudTopLayout::getFontSymbol("cross"),
                         .iconName = "icn_diamond",
                         .currencyAmount = {},
                         .diamondAmount = data["missing"].GetString()});
    conversion->owner = this;
    sceneStack().pushPopup("ConversionOutOfDiamondsPopup", "conversion_diamonds", conversion, {});
}

} // namespace velloquin
