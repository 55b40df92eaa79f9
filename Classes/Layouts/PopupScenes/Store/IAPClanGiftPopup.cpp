#include "Layouts/PopupScenes/Store/IAPClanGiftPopup.h"

#include "Chat/ChatClient.h"
#include "Chat/ChatMessage.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Store/IAPClanGiftPopupSceneData.h"
#include "Layouts/PopupScenes/Store/OfferRows.h"
#include "Network/ActionManager.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Store/StoreCheckout.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(IAPClanGiftPopup);

IAPClanGiftPopup::~IAPClanGiftPopup() = default;

const StoreModuleData* IAPClanGiftPopup::firstRow() const
{
    // Departure: the list may be empty, and its first row was read all the same; without one there is no row and
    // nothing to buy.
    const auto* data = sceneDataAs<IAPClanGiftPopupSceneData>();
    return data && !data->moduleData.empty() ? &data->moduleData.front() : nullptr;
}

void IAPClanGiftPopup::onEnter()
{
    GenericPopup::onEnter();
    createModules();
    resizePopupToContent();
}

void IAPClanGiftPopup::onExit()
{
    // A purchase that ends later must not call back into a popup that has gone.
    StoreCheckout::getInstance()->clearSuccessCallback();
    GenericPopup::onExit();
}

void IAPClanGiftPopup::createModules()
{
    setCanBuy(false);
    setTimeLeft(0);
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID())) {
        if (user->fhBoostExpires < serverNow())
            setCanBuy(true);
        else
            setTimeLeft(static_cast<long>(user->fhBoostExpires - serverNow()));
    }
    if (!getCanBuy())
        addAlert();
    addIapItem1();
}

std::string IAPClanGiftPopup::activeText() const
{
    return StringUtil::format(
        "You have a %s active for %s", HudTopLayout::getFontSymbol("gift"),
        StringUtil::secondsToDHMFormatted(static_cast<std::int32_t>(getTimeLeft()), false, false, false));
}

void IAPClanGiftPopup::addAlert()
{
    PlacableLayout* alert = createAndParseLayout("generic_alert_2");
    alert->setisExiting(true);
    if (alert->hasPlacedElement("txt"))
        alert->setText("txt", activeText(), Fit::Shrink);
    getScrollView()->addData(alert);
}

void IAPClanGiftPopup::addIapItem1()
{
    const StoreModuleData* module = firstRow();
    // Departure: a boost that names no product is left out, as the premium store leaves out its own rows: shown, it
    // had no price, and its tap asked the server about an empty name and bought nothing.
    if (!module || offer_rows::checkedName(*module).empty())
        return;
    PlacableLayout* row = createAndParseLayout("iap_item_1");
    if (row->hasPlacedElement("btn")) {
        if (getCanBuy())
            row->onTap("btn", TapHandler(this, &IAPClanGiftPopup::buyIAPBoost));
        else
            row->onTap("btn", TapHandler(this, &IAPClanGiftPopup::cantBuyIAPBoost));
    }
    offer_rows::showPrices(*row, *module);
    if (row->hasPlacedElement("txt_title"))
        row->setText("txt_title", module->getTitle(), Fit::Shrink, TextFlags::UpperCase);
    if (row->hasPlacedElement("txt_optional"))
        row->setText("txt_optional", module->getDescText2(), Fit::Shrink);
    if (row->hasPlacedElement("txt_message"))
        row->setText("txt_message", module->getDescText3(), Fit::Shrink);
    if (auto* picture = row->findOptional<DynamicButton>("img")) {
        picture->setURLAndVersion(module->getImage(), module->getVersion());
        picture->startDownload();
    }
    offer_rows::addRow(*getScrollView(), row);
}

void IAPClanGiftPopup::enableDisableButtons(bool enable)
{
    offer_rows::enableBuying(*this, enable);
}

void IAPClanGiftPopup::purchaseFailed()
{
    enableDisableButtons(true);
}

void IAPClanGiftPopup::cantBuyIAPBoost(engine::Node*)
{
    enableDisableButtons(false);
    showConfirmation({.title = localized("iap_clan_boost_popup_title"),
                      .body = activeText(),
                      .yesLabel = localized("OK"),
                      .yesHandler = {this, &IAPClanGiftPopup::closeConfirmationPopup}},
                     {.removePrevious = false, .hidePrevious = false});
}

void IAPClanGiftPopup::buyIAPBoost(engine::Node*)
{
    enableDisableButtons(false);
    std::int32_t clanId = 0;
    std::int32_t boostEnds = 0;
    {
        const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID());
        if (!user) {
            enableDisableButtons(true);
            return;
        }
        clanId = user->clanId;
        boostEnds = user->fhBoostExpires;
    }
    if (clanId < 1) {
        const auto progress = readModel<UserTutorialProgressTrackerDataObject>(HudTopLayout::getCachedUserID());
        if (progress && progress->lockedFeatures.clanJoin)
            showConfirmation({.title = localized("fh_boost_lockclan_title"),
                              .body = localized("fh_boost_lockclan_body"),
                              .yesLabel = localized("OK"),
                              .yesHandler = {this, &IAPClanGiftPopup::closeConfirmationPopup}},
                             {.removePrevious = false, .hidePrevious = false});
        else
            // A dialog with a bound second handler shows both buttons: the way to the houses, and no.
            showConfirmation({.title = localized("fh_boost_noclan_title"),
                              .body = localized("fh_boost_noclan_body"),
                              .yesLabel = localized("OK"),
                              .noLabel = localized("no"),
                              .yesHandler = {this, &IAPClanGiftPopup::gotoClanLevelOne},
                              .noHandler = {this, &IAPClanGiftPopup::closeConfirmationPopup}},
                             {.removePrevious = false, .hidePrevious = false});
        return;
    }
    const StoreModuleData* module = firstRow();
    if (boostEnds < serverNow() && module && !offer_rows::checkedName(*module).empty()) {
        droppedCheck_.listenForNotice(this, "CanPurchaseIAP",
                                      [this] { CanPurchaseIAPCallbk(GameJSONValue(), false, false); });
        callServer(this, "CanPurchaseIAP", {{"iap_name", offer_rows::checkedName(*module)}},
                   &IAPClanGiftPopup::CanPurchaseIAPCallbk);
        setAmRunningCanPurchase(true);
        return;
    }
    enableDisableButtons(true);
}

void IAPClanGiftPopup::CanPurchaseIAPCallbk(const GameJSONValue& data, bool success, bool handled)
{
    droppedCheck_.stop();
    // Departure: closed by another hand while the check was out (every popup at once, for a link or a server's
    // instruction), the popup may still be sliding out when the reply comes. It then starts no purchase and shows no
    // refusal: the platform's purchase came up over where the player had been taken.
    if (!sceneStack().isOnStack(this)) {
        enableDisableButtons(true);
        setAmRunningCanPurchase(false);
        return;
    }
    const StoreModuleData* module = firstRow();
    if (success && data.IsObject() && data["available"].GetBool()) {
        StoreCheckout& store = *StoreCheckout::getInstance();
        CurrencyProduct* product = module ? offer_rows::productToBuy(*module) : nullptr;
        // Departure: by the rule a product missing from the store's table would start a purchase of nothing and
        // leave the popup locked; the controls come back instead.
        if (store.getCurrentProduct() || !product)
            enableDisableButtons(true);
        else
            store.startTransaction(product, {this, &IAPClanGiftPopup::transactionSuccessful}, this);
    } else {
        // A refusal that the server's notice has told already is not told again.
        const GameJSONValue metadata = data["ResponseMetadata"];
        if (!handled && metadata.HasMember("title") && metadata.HasMember("message"))
            showConfirmation({.title = metadata["title"].GetString(),
                              .body = metadata["message"].GetString(),
                              .yesLabel = localized("OK"),
                              .yesHandler = {this, &IAPClanGiftPopup::closeConfirmationPopup}},
                             {.removePrevious = false, .hidePrevious = false});
        enableDisableButtons(true);
    }
    setAmRunningCanPurchase(false);
}

void IAPClanGiftPopup::transactionSuccessful()
{
    enableDisableButtons(true);
    ChatMessage notice;
    {
        const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID());
        if (!user)
            return;
        const auto game = readModel<GameDataObject>();
        const bool running = user->fhBoostExpires > 0 && serverNow() < user->fhBoostExpires;
        if (running && game) {
            notice.msgType = ChatMessage::Type::PurchaseNotice;
            notice.senderUserId = HudTopLayout::getCachedUserID();
            notice.senderUsername = user->userName;
            notice.message = StringUtil::format(localized("fh_boost_chat_msg"), user->userName,
                                                std::to_string(game->fhBoostDiscountPercentage));
        }
    }
    if (notice.msgType == ChatMessage::Type::PurchaseNotice)
        ChatClient::getInstance()->sendMessageWithConfirmation(notice.toJSONString());
    getScrollView()->clearData(0, true);
    createModules();
}

void IAPClanGiftPopup::closeConfirmationPopup(engine::Node*)
{
    enableDisableButtons(true);
    sceneStack().popPopup();
}

void IAPClanGiftPopup::gotoClanLevelOne(engine::Node*)
{
    enableDisableButtons(true);
    sceneStack().popPopup(true);
    goToClanPopup(-1, 0, false);
}

void IAPClanGiftPopup::onApplicationWillEnterForeground()
{
    if (getAmRunningCanPurchase())
        buyIAPBoost(nullptr);
}

} // namespace velloquin
