#include "Layouts/Shop/BuyItemClass.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Store/BundlePopupData.h"
#include "Layouts/PopupScenes/Store/CurrencyPurchase.h"
#include "Layouts/PopupScenes/Store/FirstIAPPopup.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shop/Pricing.h"
#include "Network/Actions/BuyGarment.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"

#include <utility>

namespace velloquin {
namespace {

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

/// Takes a copy, since a callback may replace itself.
void run(BuyItemClass::Callback callback)
{
    if (callback)
        callback();
}

} // namespace

void BuyItemClass::TBuyConfirmationData::read(const GameJSONValue& reply)
{
    const std::pair<const char*, std::string*> fields[] = {
        {"currency", &currency},          {"cost", &cost},     {"missing", &missing},
        {"cost_currency", &costCurrency}, {"action", &action}, {"action_text", &actionText},
        {"not_enough", &notEnough},
    };
    for (const auto& [key, field] : fields) {
        if (reply.HasMember(key))
            *field = reply[key].GetString();
    }
}

ConversionTexts BuyItemClass::TBuyConfirmationData::diamondTexts(std::string closeLabel) const
{
    return {.title = localized("out_of_diamonds"),
            .firstTip = localized("buy_more_diamonds_to_complete"),
            .secondTip = localized("you_are_missing"),
            .actionLabel = localized("localization_buy_diamonds"),
            .closeLabel = std::move(closeLabel),
            .iconName = "icn_diamond",
            .diamondAmount = missing};
}

ConversionTexts BuyItemClass::TBuyConfirmationData::conversionTexts() const
{
    return {.title = localized("out_of_cash"),
            .firstTip = localized("buy_more_cash_to_complete"),
            .secondTip = localized("buy_remaining_currency_for", currency),
            .actionLabel = localized(needsMoreDiamonds() ? "localization_buy_diamonds" : "localization_buy"),
            .closeLabel = localized("back"),
            .iconName = currency,
            .currencyAmount = missing,
            .diamondAmount = cost};
}

BuyItemClass::BuyItemClass(std::int32_t garmentId, std::int64_t eventId, bool resetUnworn, Callback onCompleted,
                           Callback onFailed)
    : garmentId_(garmentId), eventId_(eventId), resetUnworn_(resetUnworn), onCompleted_(std::move(onCompleted)),
      onFailed_(std::move(onFailed))
{}

BuyItemClass::~BuyItemClass()
{
    if (awaitingReply_)
        endPurchase();
    droppedCalls_.stop();
    cancelServerCalls(this);
    engine::scheduler().unscheduleAllForTarget(this);
    if (conversion_)
        conversion_->clearData();
}

void BuyItemClass::activateBuyGarment(engine::Node*)
{
    if (isPrizeOnly(garmentId_))
        return showPrizeOnlyDialog();

    Price price = listPrice(garmentId_);
    if (const auto discount = clanBoostDiscount())
        price = price.discounted(*discount);
    const std::string name = garmentValue(garmentId_, &GarmentDataManager::getName);
    showConfirmation({.title = localized("are_you_sure"),
                      .body = localized("garment_buy_text", name, price.text()),
                      .yesLabel = localized("yes"),
                      .noLabel = localized("no"),
                      .yesHandler = {this, &BuyItemClass::buyYesHandler},
                      .noHandler = popAllPopup,
                      .setSpinningWheel = true});
}

void BuyItemClass::showPrizeOnlyDialog()
{
    showConfirmation({.title = localized("garment_item_is_prize"),
                      .body = localized("event_prize_not_purchasable"),
                      .yesLabel = localized("continue"),
                      .yesHandler = popAllPopup});
}

void BuyItemClass::buyYesHandler(engine::Node*)
{
    if (BuyGarment::bBuying)
        return;
    const std::int32_t setItemId = garmentValue(garmentId_, &GarmentDataManager::getSetItem);
    if (!resetUnworn_ && readGarments(setItemId))
        return offerBundle(setItemId);

    if (auto* question = sceneStack().currentPopupAs<ConfirmationPopup>())
        question->enableButtons(false);
    garmentName_ = garmentValue(garmentId_, &GarmentDataManager::getName);
    const bool premium = !resetUnworn_ && listPrice(garmentId_).currency == PriceCurrency::Diamonds;
    sendPurchase({{"premium", boolText(premium)}, {"reset_unworn", boolText(playerOwnsGarment(garmentId_))}});
    BuyGarment::bBuying = true;
    tryingToBuyGarmentID = garmentId_;
}

void BuyItemClass::offerBundle(std::int32_t setItemId)
{
    const engine::Ref<BuyItemClass> held = this;
    const auto bundle = engine::make<BundlePopupData>(
        std::vector{garmentId_, setItemId}, std::vector{listPrice(garmentId_).amount, listPrice(setItemId).amount});
    sceneStack().popPopup(true);
    sceneStack().pushPopup("BundlePopup", "bundle", bundle, kReplacePrevious);
    run(onHandedOver_);
}

void BuyItemClass::sendPurchase(ActionParams params)
{
    params["garment_id"] = std::to_string(garmentId_);
    params["source"] = sceneStack().getSourceString();
    if (eventId_ > 0)
        params["eventid"] = std::to_string(eventId_);
    awaitingReply_ = true;
    droppedCalls_.listen(this, [this](const DroppedCall& call) {
        if (call.action == "BuyGarment")
            replyDropped(call.cause);
    });
    callServer(this, "BuyGarment", params, &BuyItemClass::boughtGarmentDataCallbk);
}

void BuyItemClass::endPurchase()
{
    awaitingReply_ = false;
    BuyGarment::bBuying = false;
}

// No reply will come, and without one the flag would keep every buyer and the top bar's back button waiting until
// this object goes. A dressing room keeps the flag up after a return from the background: back in the foreground it
// asks the server whether the garment was bought, and clears the flag once it knows. A server notice on another call
// asks nothing afterwards, and the purchase ends there as the other purchases end, or the room's buying would stay
// off for good.
void BuyItemClass::replyDropped(DropCause cause)
{
    droppedCalls_.stop();
    const bool roomAsksAfterTheReturn =
        cause == DropCause::ChannelReset && sceneStack().currentSceneAs<BaseDressScene>() != nullptr;
    if (awaitingReply_ && !roomAsksAfterTheReturn)
        endPurchase();
}

void BuyItemClass::boughtGarmentDataCallbk(const GameJSONValue& data, bool success, bool)
{
    // The owner may let go of this object in its callback.
    const engine::Ref<BuyItemClass> held = this;
    droppedCalls_.stop();
    shortfall_.read(data);
    endPurchase();
    if (success)
        purchaseSucceeded(data);
    else
        purchaseFailed(data);
}

void BuyItemClass::purchaseSucceeded(const GameJSONValue& data)
{
    if (data.HasMember("clan_closet_increase_amount"))
        hud().updateClanClosetValueBy(data["clan_closet_increase_amount"].GetInt());

    if (!data.HasMember("UserData")) {
        engine::scheduler().scheduleOnce(this, &BuyItemClass::confirmationPopup);
        return run(onHandedOver_);
    }

    popAllPopup();
    run(onCompleted_);
    std::int64_t boughtId = garmentId_;
    for (const auto& id : data["userGarmentData"].elements())
        boughtId = id.GetInt64();
    GuidedFlowManager::fireEvent("GARMENT_BUY_SUCCESS", boughtId);
    engine::scheduler().scheduleOnce(this, &BuyItemClass::confirmationSuccessPopup);
}

void BuyItemClass::purchaseFailed(const GameJSONValue& data)
{
    if (data.HasMember("instruction_set_ids")) {
        popAllPopup();
        GuidedFlowManager::singleton()->proccessIncommingInstructionIds(data["instruction_set_ids"]);
    } else if (shortfall_.needsMoreDiamonds()) {
        run(onFailed_);
        return offerDiamonds();
    } else if (!data.HasMember("ResponseMetadata")) {
        engine::scheduler().unscheduleAllForTarget(this);
        hud().askWhatAPurchaseLeft();
        showConfirmation({.title = localized("buying_garment_Failed"),
                          .body = localized("error_while_buying"),
                          .yesLabel = localized("localization_ok"),
                          .yesHandler = purchaseFailedPopAllPopup},
                         {.hidePrevious = true});
    } else if (shortfall_.notEnough.empty()) {
        showServerMessage(data["ResponseMetadata"]);
    } else {
        engine::scheduler().scheduleOnce(this, &BuyItemClass::confirmationPopup);
    }
    run(onFailed_);
}

void BuyItemClass::showServerMessage(const GameJSONValue& metadata)
{
    const bool namesButton = metadata.HasMember("button_text");
    showConfirmation({.title = metadata["title"].GetString(),
                      .body = metadata["message"].GetString(),
                      .yesLabel = namesButton ? metadata["button_text"].GetString() : localized("ok")},
                     kReplacePrevious);
}

ConversionSceneData& BuyItemClass::newConversionData()
{
    if (conversion_)
        conversion_->clearData();
    conversion_ = engine::make<ConversionSceneData>();
    conversion_->owner = this;
    return *conversion_;
}

void BuyItemClass::offerDiamonds()
{
    ConversionSceneData& data = newConversionData();
    data.setText(shortfall_.diamondTexts(localized("back")));
    data.closeHandler = {this, &BuyItemClass::backCallback};
    data.buyHandler = iapPopup;

    sceneStack().popPopup(true);
    if (FirstIAPPopup::shouldShowPopup(false))
        FirstIAPPopupSceneData::getDefaultDataAndShowPopup(false, true, conversion_);
    else
        sceneStack().pushPopup("ConversionOutOfDiamondsPopup", "conversion_diamonds", conversion_, kReplacePrevious);
}

void BuyItemClass::confirmationPopup(float)
{
    const engine::Ref<BuyItemClass> held = this;
    engine::scheduler().unscheduleAllForTarget(this);

    const bool needsDiamonds = shortfall_.needsMoreDiamonds();
    ConversionSceneData& data = newConversionData();
    data.setText(shortfall_.conversionTexts());
    data.closeHandler = popAllPopup;
    if (needsDiamonds)
        data.exitHandler = popAllPopup;
    else
        data.buyHandler = {this, &BuyItemClass::buyCashCallback};

    sceneStack().popPopup(true);
    const bool isCash = shortfall_.currency == "cash";
    if ((isCash || shortfall_.currency == "diamonds") && FirstIAPPopup::shouldShowPopup(isCash))
        FirstIAPPopupSceneData::getDefaultDataAndShowPopup(isCash, true, conversion_);
    else if (needsDiamonds)
        sceneStack().pushPopup("ConversionOutOfDiamondsPopup", "conversion_diamonds", conversion_,
                               {.hidePrevious = true});
    else
        sceneStack().pushPopup("ConversionPopup", "conversion", conversion_, {.hidePrevious = true});
}

void BuyItemClass::confirmationSuccessPopup(float)
{
    engine::scheduler().unscheduleAllForTarget(this);
    const std::string name = std::exchange(garmentName_, {});
    const bool hasUser = static_cast<bool>(readModel<UserDataObject>(HudTopLayout::getCachedUserID()));
    if (hasUser && resetUnworn_)
        showBanner({.title = localized("unworn_bonus_reset") + name});
}

/// Buys again, paying the missing cash in diamonds, once the conversion popup has left the screen.
///
/// Departure: the purchase used to go out as the popup began to leave. A reply that came back before the popup had
/// gone, as a fast one does, was read with the popup still on its way out, and its close was heard only after the
/// offer that the refusal had opened: a tutorial that goes on when a shortfall popup closes after a second refusal
/// took that late close for the close of the offer, and put its next tip over the offer. Sent once the popup has
/// been taken away, the purchase is answered after its close has been heard, however fast the reply.
void BuyItemClass::buyCashCallback()
{
    if (BuyGarment::bBuying)
        return popAllPopup();
    if (convertedPurchasePending_)
        return;
    convertedPurchasePending_ = true;
    // The stack runs one callback once its popups have gone; whoever set it before still hears of it.
    auto earlier = std::exchange(sceneStack().popupRemovedCallback, {});
    sceneStack().popupRemovedCallback = [held = engine::Ref<BuyItemClass>(this), earlier = std::move(earlier)] {
        if (earlier)
            earlier();
        held->sendConvertedPurchase();
    };
    sceneStack().popPopup();
}

void BuyItemClass::sendConvertedPurchase()
{
    if (std::exchange(convertedPurchasePending_, false))
        sendPurchase({{"premium", "true"}});
}

void BuyItemClass::iapPopup(engine::Node*)
{
    pushCurrencyPurchase(kReplacePrevious);
}

void BuyItemClass::backCallback()
{
    endPurchase();
    sceneStack().popPopup();
}

void BuyItemClass::popAllPopup()
{
    sceneStack().popAllPopup(false, true);
}

void BuyItemClass::purchaseFailedPopAllPopup()
{
    sceneStack().popAllPopup();
}

} // namespace velloquin
