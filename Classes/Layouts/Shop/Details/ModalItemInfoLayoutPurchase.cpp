#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Shop/ModalItemPopupData.h"
#include "Layouts/PopupScenes/Shop/ModalItemPopupScene.h"
#include "Layouts/PopupScenes/Store/BundlePopupData.h"
#include "Layouts/PopupScenes/Store/ConversionSceneData.h"
#include "Layouts/PopupScenes/Store/CurrencyPurchase.h"
#include "Layouts/PopupScenes/Store/FirstIAPPopup.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/PushedScenes/Shop/ShopLevelTwo.h"
#include "Layouts/Shop/Details/ModalItemInfoLayout.h"
#include "Layouts/Shop/Pricing.h"
#include "Layouts/Shop/StoreData.h"
#include "Network/Actions/BuyGarment.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

namespace {

constexpr int kWorkPriority = 4;

std::int32_t boostedPrice(std::int32_t garmentId)
{
    const Price price = listPrice(garmentId);
    const std::optional<int> discount = clanBoostDiscount();
    return (discount ? price.discounted(*discount) : price).amount;
}

SceneType typeOfScene(const std::string& name)
{
    return SwitchSceneManager::getSceneTypeFromName(name);
}

} // namespace

// Asking

void ModalItemInfoLayout::activateBuy(Node*)
{
    if (BuyGarment::bBuying || !artReady_ || waiting_)
        return;
    if (!std::exchange(resetConfirmed_, false) && offerBundle())
        return;

    if (PlacableButton* reset = findButton("btn_reset"))
        reset->setIsTouchEnabled(false);
    if (PlacableButton* buy = findButton("btn_buy")) {
        buy->setDisabledSpinningWheel();
        buy->setEnabled(false);
    }
    sendPurchase(!resetOffered_ && listPrice(garmentId_).currency == PriceCurrency::Diamonds);
}

bool ModalItemInfoLayout::offerBundle()
{
    const std::int32_t setItem = garmentValue(garmentId_, &GarmentDataManager::getSetItem);
    if (!readGarments()->isValidIndex(setItem))
        return false;
    const auto bundle = engine::make<BundlePopupData>(std::vector{garmentId_, setItem},
                                                      std::vector{boostedPrice(garmentId_), boostedPrice(setItem)});
    sceneStack().pushPopup("BundlePopup", "bundle", bundle, kReplacePrevious);
    return true;
}

void ModalItemInfoLayout::sendPurchase(bool premium)
{
    ActionParams params{{"garment_id", garmentId_},
                        {"premium", premium ? "true" : "false"},
                        {"source", sceneStack().getSourceString()}};
    if (data_->eventId != 0)
        params.set({"eventid", data_->eventId});
    BuyGarment::bBuying = ownsPurchase_ = true;
    // A server notice on another call drops the purchase as the return from the background does, and nothing else
    // would end it: the page's buttons, and every purchase in the game behind the flag, would wait for good. The
    // purchase may have reached the server, so the closet tells how it ended, as after the return, whose own drop is
    // left to the page's foreground step.
    droppedPurchase_.listenForNotice(this, "BuyGarment", [this] {
        if (ownsPurchase_)
            cancelBuyCallback();
    });
    callServer(this, "BuyGarment", params, &ModalItemInfoLayout::boughtGarmentDataCallbk);
}

void ModalItemInfoLayout::endPurchase()
{
    BuyGarment::bBuying = ownsPurchase_ = false;
}

void ModalItemInfoLayout::resetConfirmationPopup(Node*)
{
    if (waiting_)
        return;
    if (!resetMode_)
        return wearIt();

    const std::int32_t price = garmentValue(garmentId_, &GarmentDataManager::getPrice);
    const bool isAsked = showConfirmation({.title = localized("reset_unworn"),
                                           .body = localized("unworn_bonus_confirmation_text", price),
                                           .yesLabel = localized("localization_ok"),
                                           .noLabel = localized("cancel"),
                                           .yesHandler = {this, &ModalItemInfoLayout::resetYesHandler},
                                           .noHandler = {this, &ModalItemInfoLayout::keepShoppingCallback},
                                           .disableCloseButton = true});
    if (PlacableScrollView* list = host_->getScrollView(); list && isAsked)
        list->disableTouchofChildren(false);
}

void ModalItemInfoLayout::closeResetDialog()
{
    closeTopPopup();
    if (PlacableScrollView* list = host_->getScrollView())
        list->enableTouchofChildren(false);
    host_->shouldShowTuckBtn();
}

void ModalItemInfoLayout::resetYesHandler()
{
    closeResetDialog();
    resetConfirmed_ = true;
    activateBuy();
}

void ModalItemInfoLayout::keepShoppingCallback()
{
    closeResetDialog();
    if (resetOffered_)
        restoreButtons();
}

// The answer

void ModalItemInfoLayout::boughtGarmentDataCallbk(const GameJSONValue& reply, bool success, bool)
{
    const engine::Ref<ModalItemInfoLayout> keepAlive = this;
    shortfall_ = {};
    shortfall_.read(reply);
    if (!success)
        return purchaseFailed(reply);

    if (reply.HasMember("clan_closet_increase_amount"))
        hud().updateClanClosetValueBy(reply["clan_closet_increase_amount"].GetInt());
    if (reply.HasMember("UserData"))
        purchaseSucceeded();
    else if (isPageOpen())
        scheduleShortfall();
    else
        endPurchase();
}

// Departure: a page that every popup was closed with while its purchase was out (for a link or a server's
// instruction) may still slide out when the reply comes. The reply ends the purchase, but opens none of what calls
// back into the page: the shortfall's popup and the failure's dialog did so once the page was freed. The server's
// refusal is the one answer that binds nothing to the page, and it still shows (see purchaseFailed).
bool ModalItemInfoLayout::isPageOpen() const
{
    return !host_ || sceneStack().isOnStack(host_);
}

void ModalItemInfoLayout::purchaseSucceeded()
{
    if (BaseDressScene* room = BaseDressScene::current())
        room->checkToResetBorrowAndUnownedAfterBuy(garmentId_);
    showAsBought();
    if (sceneStack().getESource() == NavigationSource::EventStyleToShop)
        setBuyDisabledLabel("wearing");
    tellOpener();
    updateSceneUnderneath();
}

void ModalItemInfoLayout::showAsBought()
{
    purchaseDone_ = true;
    removeBuyWheel();
    setLocalizedText("btn_buy", "owned", Fit::Shrink);
    showButton("btn_buy", Shown::Disabled);
    showButton("btn_reset", Shown::No);
    if (resetOffered_)
        setChildVisible("alert.alert_bonus", true);
}

void ModalItemInfoLayout::removeBuyWheel()
{
    if (PlacableButton* buy = findButton("btn_buy"))
        buy->removeDisabledSpinningWheel();
}

void ModalItemInfoLayout::tellOpener()
{
    if (data_->buyCallback)
        return postWork(this, "modal_item_hit_buy_cb", &ModalItemInfoLayout::callBuyCallback, kWorkPriority);
    endPurchase();
    scheduleOnce(&ModalItemInfoLayout::confirmationSuccessPopup);
}

void ModalItemInfoLayout::callBuyCallback()
{
    const engine::Ref<ModalItemInfoLayout> keepAlive = this;
    data_->buyCallback();
    endPurchase();
}

void ModalItemInfoLayout::confirmationSuccessPopup(float)
{
    data_->boughtDelegate(nullptr);
    unscheduleAllCallbacks();
    const bool hasUser = static_cast<bool>(readModel<UserDataObject>(HudTopLayout::getCachedUserID()));
    if (hasUser && resetOffered_)
        showBanner({.title = localized("unworn_bonus_reset") + garmentValue(garmentId_, &GarmentDataManager::getName)});
}

/// A garment bought on the way from a dressing scene is worn when the player gets back to it.
void ModalItemInfoLayout::updateSceneUnderneath()
{
    using enum NavigationSource;
    PushedSceneManager& stack = sceneStack();
    BaseDressScene* room = BaseDressScene::current();
    if (room && typeOfScene(stack.currentSceneName) == SceneType::EventStyle) {
        chooseForOutfit();
        room->applyRecentPurchasedGarments(garmentId_);
        room->activateStyleAlert(false, true);
    } else if (typeOfScene(stack.previousSceneName) == SceneType::Events) {
        chooseForOutfit();
    }

    auto* shop = stack.currentSceneAs<ShopLevelTwo>();
    if (!shop)
        return;
    shop->refreshAfterPurchase = true;
    const NavigationSource source = stack.getESource();
    const bool isForEvent =
        source == EventStyleToShop || (source == ProfileToModalLook && stack.savedSource == EventStyleToShop);
    if (isForEvent || source == CreateLookToShop)
        chooseForOutfit();
    if (isForEvent)
        putOnSavedOutfit();
}

// Failures

void ModalItemInfoLayout::purchaseFailed(const GameJSONValue& reply)
{
    if (reply.HasMember("instruction_set_ids")) {
        sceneStack().popAllPopup(false, true);
        GuidedFlowManager::singleton()->proccessIncommingInstructionIds(reply["instruction_set_ids"]);
        endPurchase();
    } else if (!isPageOpen()) {
        purchaseFailedAfterThePageClosed(reply);
    } else if (shortfall_.needsMoreDiamonds()) {
        offerDiamonds();
    } else if (!reply.HasMember("ResponseMetadata")) {
        unscheduleAllCallbacks();
        hud().askWhatAPurchaseLeft();
        showConfirmation({.title = localized("buying_garment_Failed"),
                          .body = localized("error_while_buying"),
                          .yesLabel = localized("localization_ok"),
                          .yesHandler = {this, &ModalItemInfoLayout::errorCallback},
                          .disableCloseButton = true},
                         {.hidePrevious = true});
    } else if (const GameJSONValue metadata = reply["ResponseMetadata"]; metadata.HasMember("message")) {
        showRefusal(metadata["message"].GetString());
    } else {
        scheduleShortfall();
    }
}

/// Of the failures that the page would answer, only the refusal opens anything: its dialog has no handler, so it calls
/// nothing of the page, and it takes the place of whatever popup has come up since, as it would have taken the page's.
void ModalItemInfoLayout::purchaseFailedAfterThePageClosed(const GameJSONValue& reply)
{
    const GameJSONValue metadata = reply["ResponseMetadata"];
    if (!reply.HasMember("ResponseMetadata")) {
        hud().askWhatAPurchaseLeft();
        endPurchase();
    } else if (!shortfall_.needsMoreDiamonds() && metadata.HasMember("message")) {
        showRefusal(metadata["message"].GetString());
    } else {
        endPurchase();
    }
}

void ModalItemInfoLayout::showRefusal(const std::string& message)
{
    showConfirmation({.body = message, .yesLabel = localized("localization_ok")}, kReplacePrevious);
    endPurchase();
    removeBuyWheel();
}

void ModalItemInfoLayout::errorCallback()
{
    endPurchase();
    restoreButtons();
    closeTopPopup();
}

/// Offers again whichever of buying and resetting was on offer.
void ModalItemInfoLayout::restoreButtons()
{
    removeBuyWheel();
    showButton("btn_buy", resetOffered_ ? Shown::No : Shown::Enabled);
    if (resetOffered_)
        showButton("btn_reset", Shown::Enabled);
}

// A shortfall

ConversionSceneData& ModalItemInfoLayout::newConversion()
{
    if (conversion_)
        conversion_->clearData();
    conversion_ = engine::make<ConversionSceneData>();
    conversion_->owner = this;
    conversion_->closeHandler = {this, &ModalItemInfoLayout::backCallback};
    return *conversion_;
}

void ModalItemInfoLayout::offerDiamonds()
{
    ConversionSceneData& offer = newConversion();
    offer.setText(shortfall_.diamondTexts(HudTopLayout::getFontSymbol("cross")));
    offer.buyHandler = &BuyItemClass::iapPopup;

    if (FirstIAPPopup::shouldShowPopup(false))
        FirstIAPPopupSceneData::getDefaultDataAndShowPopup(false, true, conversion_);
    else
        sceneStack().pushPopup("ConversionOutOfDiamondsPopup", "conversion_diamonds", conversion_);
    activateBuyOnConfirmationClose();
}

void ModalItemInfoLayout::scheduleShortfall()
{
    conversionPending_ = true;
    scheduleOnce(&ModalItemInfoLayout::confirmationPopup);
}

void ModalItemInfoLayout::confirmationPopup(float)
{
    unscheduleAllCallbacks();
    const bool needsDiamonds = shortfall_.needsMoreDiamonds();
    ConversionSceneData& offer = newConversion();
    offer.setText(shortfall_.conversionTexts());
    // The purchase stays running while the popup is up; whichever way it goes, its exit ends a purchase that neither
    // of its buttons ended, so that no later purchase is refused.
    offer.exitHandler = {this, &ModalItemInfoLayout::buyDiamondsExitCallback};
    if (!needsDiamonds)
        offer.buyHandler = {this, &ModalItemInfoLayout::buyCallback};

    const bool isCash = shortfall_.currency == "cash";
    if (FirstIAPPopup::shouldShowPopup(isCash) && (isCash || shortfall_.currency == "diamonds")) {
        FirstIAPPopupSceneData::getDefaultDataAndShowPopup(isCash, true, conversion_);
        return activateBuyOnConfirmationClose();
    }
    const PopupScene* popup =
        needsDiamonds ? sceneStack().pushPopup("ConversionOutOfDiamondsPopup", "conversion_diamonds", conversion_)
                      : sceneStack().pushPopup("ConversionPopup", "conversion", conversion_);
    // Without the popup nothing would ever end the purchase.
    if (!popup)
        activateBuyOnConfirmationClose();
}

void ModalItemInfoLayout::buyCallback()
{
    buyDiamondsExitCallback();
    if (BuyGarment::bBuying)
        return;
    closeTopPopup();
    sendPurchase(true);
}

void ModalItemInfoLayout::backCallback()
{
    endPurchase();
    closeTopPopup();
    buyDiamondsExitCallback();
}

void ModalItemInfoLayout::buyDiamondsExitCallback()
{
    if (conversionPending_)
        activateBuyOnConfirmationClose();
}

void ModalItemInfoLayout::activateBuyOnConfirmationClose()
{
    conversionPending_ = false;
    restoreButtons();
    endPurchase();
}

void ModalItemInfoLayout::buyInAppPurchaseCallback(Node*)
{
    backCallback();
    scheduleOnce(&ModalItemInfoLayout::currencyPurchasePopup);
}

void ModalItemInfoLayout::currencyPurchasePopup(float)
{
    unscheduleAllCallbacks();
    pushCurrencyPurchase({.hidePrevious = true});
}

// Back from the background

void ModalItemInfoLayout::cancelBuyCallback()
{
    if (purchaseDone_)
        return;
    if (BuyGarment::bBuying) {
        removeBuyWheel();
        setLocalizedText("btn_buy", "wearing", Fit::Shrink);
        showButton("btn_buy", Shown::Disabled);
        hud().getLatestUserGarments({this, &ModalItemInfoLayout::purchaseConfirmCallback});
    } else if (isReward_ ? purchasable_ : storeData().isInStore(garmentId_)) {
        removeBuyWheel();
        if (!isBought(garmentId_))
            setChildEnabled("btn_buy", true);
    }
}

/// The closet tells whether the purchase went through: a garment that was being reset was owned before it, too.
void ModalItemInfoLayout::purchaseConfirmCallback()
{
    if (purchaseDone_)
        return;
    if (resetOffered_ ? hasBonus(garmentId_) : playerOwnsGarment(garmentId_)) {
        showAsBought();
        if (auto* shop = sceneStack().currentSceneAs<ShopLevelTwo>())
            shop->refreshAfterPurchase = true;
        tellOpener();
    } else {
        setLocalizedText("btn_buy", "localization_buy", Fit::Shrink);
        restoreButtons();
    }
    endPurchase();
}

} // namespace velloquin
