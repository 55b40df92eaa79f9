// Locked hair accessories: the popup that explains one, buying a token, and spending it.

#include "Avatar/Avatar.h"
#include "Controllers/Dressing/HairTabController.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Engine/Base/Scheduler.h"
#include "Layouts/Dressing/BeautyRules.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Store/HairAccessoryPopup.h"
#include "Layouts/PopupScenes/Store/OfferRows.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shop/HairIconLayout.h"
#include "Layouts/Shop/StoreData.h"
#include "Layouts/Shop/StoreTypeLayout.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionManager.h"
#include "Network/ServerCall.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/AppStore.h"
#include "Store/StoreCheckout.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {
namespace {

using View = HairAccessorySceneData::types;

HairAccessoryPopup* accessoryPopup()
{
    return sceneStack().currentPopupAs<HairAccessoryPopup>();
}

/// What the popup on top is about; `otherwiseId` and no names when that is no accessory popup.
HairAccessory accessoryOnShow(GarmentId otherwiseId)
{
    const HairAccessoryPopup* popup = accessoryPopup();
    return popup ? popup->getAccessory() : HairAccessory{.id = otherwiseId};
}

bool isOfSuperType(GarmentId id, std::string_view superType)
{
    return garmentValue(id, &GarmentDataManager::getSuperType) == superType;
}

GarmentIds unlockedAccessories()
{
    return readField(HudTopLayout::getCachedUserID(), &UserGarmentsDataObject::unlockedHairAccessories);
}

void clearLockFlag(const std::string& name)
{
    auto& flags = storeData().accessoryLockedByName;
    if (const auto flag = flags.find(name); flag != flags.end())
        flag->second = false;
}

int tokenCount()
{
    return readField(HudTopLayout::getCachedUserID(), &UserDataObject::hairAccessoryCredits);
}

std::string tokenSymbol()
{
    return HudTopLayout::getFontSymbol("plus_circled");
}

std::string tokenPriceText()
{
    for (const auto& [name, product] : StoreCheckout::getInstance()->getProducts()) {
        if (product->kind == CurrencyTypes::HairAccessoryCredit)
            return product->priceText + " " + product->currencyCode;
    }
    return " ";
}

std::string describe(const HairAccessory& accessory)
{
    return localized("hair_accessory_popup_description",
                     BaseDressScene::getSortedHairAccessoryHairList(accessory.name).text);
}

engine::Ref<HairAccessorySceneData> lockedPopupData(View view, const HairAccessory& accessory,
                                                    const std::string& description)
{
    auto data = engine::make<HairAccessorySceneData>();
    data->setText(localized("hair_accessory_locked"));
    data->setData(view, accessory.name, description, accessory);
    return data;
}

void showAccessoryPopup(engine::Ref<HairAccessorySceneData> data)
{
    sceneStack().pushPopup("HairAccessoryPopup", "generic", data, kReplacePrevious);
}

} // namespace

void BaseDressScene::unlockAnyLockedAwardedAccessories()
{
    for (const GarmentId id : unlockedAccessories()) {
        if (isBought(id))
            clearLockFlag(garmentName(id));
    }
}

bool BaseDressScene::refuseLockedAccessory(GarmentIconLayout& tile)
{
    if (!tile.getHairAccessoryLocked() || !isOfSuperType(tile.garmentId, "hair_accessory"))
        return false;
    if (!ActionDataManager::singleton()->isFirstPollPending())
        launchAHairAccessoryPopupOnLocked(tile.garmentId);
    return true;
}

void BaseDressScene::activateHairGroupLocked(engine::Node* sender)
{
    engine::Node* row = sender ? sender->getParent() : nullptr;
    const auto* typeRow = dynamic_cast<StoreTypeLayout*>(row);
    if ((typeRow && typeRow->hasPlacedElement("img")) || dynamic_cast<HairIconLayout*>(row)) {
        showConfirmation({.title = localized("hair_group_locked"),
                          .body = localized("hair_locked_text_2_19"),
                          .yesLabel = localized("localization_ok")},
                         kReplacePrevious);
    }
}

void BaseDressScene::launchAHairAccessoryPopupOnLocked(GarmentId accessoryId)
{
    tokens.selectedHairAccessory = accessoryId;
    const HairAccessory accessory{accessoryId, garmentName(accessoryId), garmentSecondaryTitle(accessoryId)};
    const std::int64_t secondsToGo =
        storeData().getHairAccessoryStartDate(accessoryId) - ActionManager::singleton()->getServerTime();
    const bool isAvailable = secondsToGo < 0;
    if (isAvailable && tokenCount() > 0)
        return offerUnlock(accessory, overlays.hair ? accessory.hairStyle : describe(accessory));

    const auto data = lockedPopupData(View::Locked, accessory, describe(accessory));
    if (isAvailable) {
        data->alert = tokenSymbol() + " " + localized("hair_accessory_alert");
        data->setupButtonByIndex(1, localized("hair_accessory_get_token"), {this, &BaseDressScene::getAccessoryToken},
                                 {.disableAllOnTap = true});
    } else {
        data->info = localized("hair_accessory_available",
                               StringUtil::secondsToDHMFormatted(static_cast<std::int32_t>(secondsToGo)));
    }
    showAccessoryPopup(data);
}

void BaseDressScene::offerUnlock(const HairAccessory& accessory, const std::string& description)
{
    const int count = tokenCount();
    const auto data = lockedPopupData(View::Unlock, accessory, description);
    data->alert = localized(count == 1 ? "hair_accessory_alert_locked_one" : "hair_accessory_alert_locked",
                            tokenSymbol(), std::to_string(count));
    data->setupButtonByIndex(1, localized("hair_accessory_unlock"), {this, &BaseDressScene::unlockAccessoryToken},
                             {.disableAllOnTap = true});
    showAccessoryPopup(data);
}

// Buying a token

void BaseDressScene::getAccessoryToken(engine::Node*)
{
    const HairAccessory accessory = accessoryOnShow(0);
    sceneStack().popPopup(true);

    auto data = engine::make<HairAccessorySceneData>();
    data->setText(localized("hair_accessory_buy_token"));
    data->setupButtonByIndex(1, localized("hair_accessory_buy_token_upper"), {this, &BaseDressScene::buyAccessoryToken},
                             {.disableAllOnTap = true});
    data->setData(View::BuyToken, localized("iap_hair_accessory_popup_title"),
                  localized("hair_accessory_ebuy_description"), accessory, tokenPriceText());
    data->onPurchased = [this, accessory] {
        // The store's own dialog lies over the token's popup.
        sceneStack().popPopup(true);
        sceneStack().popPopup(true);
        offerUnlock(accessory, describe(accessory));
    };
    showAccessoryPopup(data);
}

void BaseDressScene::buyAccessoryToken(engine::Node*)
{
    HairAccessoryPopup* popup = accessoryPopup();
    if (!popup)
        return;
    // Departure: an offer that names no product is not checked, as the store's other offers never are: by the rule
    // the server would be asked about an empty name and nothing could be bought. A tap that checks nothing gives the
    // popup's buttons back, which would otherwise stay dead; the tap takes them once this handler has run, so they
    // come back at the next step.
    const std::string name = popup->hairAccessoryModules.empty()
                                 ? std::string()
                                 : offer_rows::checkedName(popup->hairAccessoryModules.front());
    if (popup->getFetchingInitialData() || name.empty()) {
        engine::scheduler().scheduleOnce(popup, "BaseDressScene::buyAccessoryToken",
                                         [popup](float) { popup->purchaseFailed(); });
        return;
    }
    popup->disableCloseButtonOnBuy();
    tokens.amRunningCanPurchaseToken = true;
    listenForDroppedTokenCalls();
    callServer(this, "CanPurchaseIAP", {{"iap_name", name}}, &BaseDressScene::canBuyTokenCB);
}

void BaseDressScene::resumeTokenCheck()
{
    if (tokens.amRunningCanPurchaseToken)
        buyAccessoryToken(nullptr);
}

void BaseDressScene::canBuyTokenCB(const GameJSONValue& data, bool success, bool handled)
{
    tokens.amRunningCanPurchaseToken = false;
    if (success && data["available"].GetBool())
        return buyAccessoryTokenAfterCan();

    const GameJSONValue refusal = data["ResponseMetadata"];
    const bool isExplained = refusal.HasMember("title") && refusal.HasMember("message");
    if (success || (data.HasMember("ResponseMetadata") && !isExplained)) {
        // The popup stays, so it needs its buttons back.
        if (HairAccessoryPopup* popup = accessoryPopup())
            popup->purchaseFailed();
        return;
    }
    sceneStack().popPopup(true);
    // A refusal that the server's notice has told already is not told again.
    if (isExplained && !handled) {
        showConfirmation({.title = refusal["title"].GetString(),
                          .body = refusal["message"].GetString(),
                          .yesLabel = localized("OK")});
    }
}

void BaseDressScene::buyAccessoryTokenAfterCan()
{
    HairAccessoryPopup* popup = accessoryPopup();
    StoreCheckout& store = *StoreCheckout::getInstance();
    if (!popup || popup->hairAccessoryModules.empty() || store.getCurrentProduct())
        return;
    const auto& offer = popup->hairAccessoryModules.front();
    CurrencyProduct* product = store.getCurrencyProduct(offer.getSaleProductName());
    if (!product)
        product = store.getCurrencyProduct(offer.getProductName());
    if (!product)
        return popup->purchaseFailed();
    tokens.buyingHairAccessory = true;
    store.startTransaction(product, {}, popup);
}

// Spending a token

void BaseDressScene::unlockAccessoryToken(engine::Node*)
{
    HairAccessoryPopup* popup = accessoryPopup();
    if (!popup)
        return;
    tokens.unlockingHairAccessory = true;
    popup->setCloseButtonEnabled(false);
    listenForDroppedTokenCalls();
    callServer(this, "BuyHairAccessory", {{"hair_accessory_name", popup->getAccessory().name}},
               &BaseDressScene::unlockAccessoryTokenCompleted);
}

void BaseDressScene::unlockAccessoryTokenCompleted(const GameJSONValue&, bool success, bool)
{
    tokens.unlockingHairAccessory = false;
    if (success) {
        awardHairAccessory();
    } else if (HairAccessoryPopup* popup = accessoryPopup()) {
        // A refusal, or a notice of the server that the player has read: the popup stays, and gets back the close
        // button that the unlock hid as well as its own buttons, or it could only be left with the back key.
        popup->setCloseButtonEnabled(true);
        popup->purchaseFailed();
    }
}

// While the token's check or the unlock is out, the accessory popup's buttons are off, and its close too. A server
// notice on another call drops the call as the return from the background does, and nothing else would end the wait:
// the popup would take no tap for good. A check ends as a failed one, with the popup's buttons back. The unlock may
// have reached the server: as after the return, the closet says whether it did, so that no token is spent twice. The
// return's own drops are left to its step, which does the same.
void BaseDressScene::listenForDroppedTokenCalls()
{
    droppedTokenCalls_.listen(this, [this](const DroppedCall& call) {
        if (call.cause != DropCause::Notice)
            return;
        if (call.action == "CanPurchaseIAP" && tokens.amRunningCanPurchaseToken) {
            tokens.amRunningCanPurchaseToken = false;
            if (HairAccessoryPopup* popup = accessoryPopup())
                popup->purchaseFailed();
        } else if (call.action == "BuyHairAccessory" && tokens.unlockingHairAccessory) {
            refreshCloset(&BaseDressScene::confirmUnlockHairAccessory);
        }
    });
}

bool BaseDressScene::resumeAccessoryPurchase()
{
    if (tokens.unlockingHairAccessory) {
        refreshCloset(&BaseDressScene::confirmUnlockHairAccessory);
    } else if (tokens.buyingHairAccessory && hasPendingTransactions()) {
        tokens.buyingHairAccessory = false;
        processIncompletePurchases();
    }
    return tokens.unlockingHairAccessory || tokens.buyingHairAccessory;
}

void BaseDressScene::confirmUnlockHairAccessory()
{
    // The reply may have come after all, and closed the popup.
    if (!std::exchange(tokens.unlockingHairAccessory, false))
        return;
    const std::string name = accessoryOnShow(kNoGarment).name;
    const auto isThatAccessory = [&](GarmentId id) {
        return isOfSuperType(id, "hair_accessory") && garmentName(id) == name;
    };
    if (std::ranges::any_of(unlockedAccessories(), isThatAccessory))
        awardHairAccessory();
    else
        sceneStack().popPopup();
}

void BaseDressScene::awardHairAccessory()
{
    const HairAccessory accessory = accessoryOnShow(kNoGarment);
    if (!hair.controller || overlays.hair)
        wearAwardedAccessory(accessory);
    if (hair.controller)
        unlockHairTabControllersAccessory(accessory.id, accessory.name);
    sceneStack().popPopup();
}

/// An accessory is made for one hair style. Over any other, that style goes on with it, in black.
void BaseDressScene::wearAwardedAccessory(const HairAccessory& accessory)
{
    const Garment* wornHair = getAvatar() ? getAvatar()->getHair() : nullptr;
    GarmentId hairId = wornHair ? wornHair->catalogueId : kNoGarment;
    const bool fits = isHairOfStyle(hairId, accessory.hairStyle);
    if (!fits) {
        hairId = findBlackHairMatch(accessory.hairStyle);
        if (hairId != kNoGarment)
            wearHairOrAccessory(hairId, true, false);
    }
    wearHairOrAccessory(accessory.id, fits, !fits);
    selectHairandAccessory(accessory.id, hairId, fits);
}

void BaseDressScene::unlockHairTabControllersAccessory(GarmentId accessoryId, const std::string& name)
{
    if (std::ranges::count(unlockedAccessories(), accessoryId) > 0)
        clearLockFlag(name);
    hair.controller->clearScrollViewData();
    if (presentation.showHairMakeupFilters)
        hair.tabSelected = HairSection::Accessories;
    hair.controller->createBaseHairLook(accessoryId);
    hair.controller->refineLayoutSelectButton(1);
}

} // namespace velloquin
