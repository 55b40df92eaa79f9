/*
 * Sells two garments in one purchase. onEnter checks the data, settles the currency and shows the
 * total and the tiles; a tap sends both ids in one call, and boughtGarmentDataCallbk sorts the
 * reply into a sale, a failure or a shortfall. The conversion popup for a shortfall leads back
 * through handlers here, which buy again with diamonds, go on to the currency purchase or just
 * return. BuyGarment::bBuying is shared beyond this popup and blocks both buying and closing while
 * it is set, so a path that ends a purchase has to clear it.
 */
#include "Layouts/PopupScenes/Store/BundlePopup.h"

#include "Avatar/GarmentManager.h"
#include "Engine/Base/Scheduler.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Store/BundlePopupData.h"
#include "Layouts/PopupScenes/Store/ConversionSceneData.h"
#include "Layouts/PopupScenes/Store/CurrencyPurchase.h"
#include "Layouts/PopupScenes/Store/FirstIAPPopup.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/PushedScenes/Shop/ShopLevelTwo.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/StoreData.h"
#include "Network/Actions/BuyGarment.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(BundlePopup);

namespace {

constexpr const char* kBuyButton = "btn_action_2";
/// The pieces of a set that the popup sells.
constexpr size_t kPieces = 2;

} // namespace

BundlePopup::BundlePopup()
{
    layoutName = "bundle";
    setKeypadEnabled(true);
}

BundlePopup::~BundlePopup() = default;

// More than two entries pass if the lists are equally long: three ids with three prices are
// complete, but only the first two are shown, priced and bought.
bool BundlePopup::isComplete(const BundlePopupData& data)
{
    // Departure: a list of one garment passed the check and its missing second entry was read; two are required.
    return data.garmentIds.size() >= kPieces && data.prices.size() == data.garmentIds.size();
}

std::int32_t BundlePopup::garment(int index) const
{
    // Assumes that the scene data is there and long enough; at() throws on a missing entry.
    // Callers rely on the check in onEnter, which gives the buy button its handler only after
    // isComplete has passed.
    return sceneDataAs<BundlePopupData>()->garmentIds.at(index);
}

void BundlePopup::onEnter()
{
    PopupScene::onEnter();
    const auto* data = sceneDataAs<BundlePopupData>();
    if (!data || !isComplete(*data))
        return;
    setLocalizedText("txt_title", "bundle_title", Fit::Shrink);

    const StoreData& store = storeData();
    // Reset first, since onEnter can run again. One piece that is a reward or of kOlderSeason
    // turns the whole bundle to diamonds, as the two are sold for one currency. The flag then
    // decides the symbol, the "premium" field and how a shortfall is handled.
    diamonds_ = false;
    for (const std::int32_t id : {garment(0), garment(1)}) {
        if (store.isReward(id) || GarmentManager::getGarmentSeason(id) == kOlderSeason)
            diamonds_ = true;
    }
    setCurrencyLabel(diamonds_);
    if (hasPlacedElement("txt_info"))
        setLocalizedText("txt_info", "bundle_info");
    addTile("item_1", garment(0));
    addTile("item_2", garment(1));

    setLocalizedText(kBuyButton, "localization_buy", Fit::Shrink);
    onTap(kBuyButton, &BundlePopup::activateBuyButton);
    onTap("btn_close", &BundlePopup::activateBtnClose);
}

void BundlePopup::onExit()
{
    GarmentIconLayout::isBuying = false;
    droppedCalls_.stop();
    // The reply, and the frame's callbacks that would end the purchase, go with the popup: end it here, or no garment
    // could be bought again.
    BuyGarment::bBuying = false;
    PopupScene::onExit();
}

void BundlePopup::setCurrencyLabel(bool diamonds)
{
    const auto* data = sceneDataAs<BundlePopupData>();
    // The prices are the same numbers in either currency; only the symbol differs. Prices of 1200
    // and 800 give the symbol, a space and 2000.
    const long total = static_cast<long>(data->prices.at(0)) + data->prices.at(1);
    setText("txt_num", HudTopLayout::getFontSymbol(diamonds ? "diamond" : "cash") + " " + std::to_string(total),
            Fit::Shrink);
}

void BundlePopup::addTile(const char* holder, std::int32_t garmentId)
{
    // A layout without the holder shows no tile for that piece, but the purchase still covers
    // both, because it takes the ids from the data.
    engine::Node* place = findOptional(holder);
    if (!place)
        return;
    auto* tile = createLayout<GarmentIconLayout>(
        garmentId, GarmentTileOptions{.btnSwallowTouches = true, .accessoryHairCombo = -1, .garmentPack = false});
    tile->setModalButtonEnabled(false);
    place->addChild(tile);
}

// Buying

void BundlePopup::activateBuyButton(engine::Node*)
{
    // The flag is shared, so a garment purchase begun elsewhere stops this tap as well.
    if (BuyGarment::bBuying)
        return;
    // The button stays locked, with its wheel, until restoreBuyButton, so that one tap sends one
    // purchase.
    if (auto* button = findOptional<PlacableButton>(kBuyButton)) {
        button->setIsTouchEnabled(false);
        button->setDisabledSpinningWheel();
        button->setEnabled(false);
    }
    sendPurchase(diamonds_);
}

void BundlePopup::sendPurchase(bool premium)
{
    // The flag and the listener are both in place before the call goes out, so neither a reply nor
    // a drop can come before them. The listener is told of other dropped calls too, hence the test
    // of the action's name.
    BuyGarment::bBuying = true;
    droppedCalls_.listen(this, [this](const std::string& action) {
        if (action == "BuyGarment")
            purchaseDropped();
    });
    // Both ids travel in one field: 12 and 34 are sent as "12,34". The casts match %ld, since
    // std::int32_t need not be a long.
    callServer(
        this, "BuyGarment",
        {{"garment_id", StringUtil::format("%ld,%ld", static_cast<long>(garment(0)), static_cast<long>(garment(1)))},
         {"premium", premium ? "true" : "false"},
         {"source", sceneStack().getSourceString()}},
        &BundlePopup::boughtGarmentDataCallbk);
}

void BundlePopup::restoreBuyButton()
{
    if (auto* button = findOptional<PlacableButton>(kBuyButton)) {
        button->setIsTouchEnabled(true);
        button->setEnabled(true);
    }
}

// No reply will come, as after a return from the background that dropped it: the purchase is over, or the popup,
// which ignores its close button and the back key while a purchase is out, would stay over the game for good.
void BundlePopup::purchaseDropped()
{
    droppedCalls_.stop();
    BuyGarment::bBuying = false;
    restoreBuyButton();
}

void BundlePopup::activateBtnClose(engine::Node*)
{
    // The back key comes through here too, so this one test holds both ways out while the reply is
    // awaited.
    if (BuyGarment::bBuying)
        return;
    sceneStack().popPopup();
}

void BundlePopup::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

// Failures are taken in order: the server's instructions, missing diamonds, a message to show,
// then the general conversion popup. Success alone does not mean a sale: without "UserData" the
// reply is a shortfall, and only with it were the garments bought.
void BundlePopup::boughtGarmentDataCallbk(const GameJSONValue& data, bool success, bool)
{
    droppedCalls_.stop();
    // Departure: closed by another hand while the purchase was out (every popup at once, for a link or a server's
    // instruction), the bundle may still be sliding out when the reply comes. The reply still counts, but it opens and
    // closes nothing: the shortfall's popup called back into the bundle once that was freed, and a pop took away a
    // popup that had come up since.
    const bool open = sceneStack().isOnStack(this);
    if (!success) {
        // Departure: every failure ends the purchase, so that no garment purchase stays blocked behind it.
        BuyGarment::bBuying = false;
        // Comes before the test of open, since the instructions count even if the bundle has been
        // closed. All popups go first, this one among them, so nothing of the bundle may be
        // touched afterwards.
        if (data.HasMember("instruction_set_ids")) {
            sceneStack().popAllPopup(false, true);
            GuidedFlowManager::singleton()->proccessIncommingInstructionIds(data["instruction_set_ids"]);
            return;
        }
        if (!open)
            return;
        // diamonds_ tells the bundle's own currency, not how the last request paid. A cash bundle
        // sent again with diamonds by getCashCallback still has it false, so its shortage of
        // diamonds goes on to the steps below.
        if (data["action"].GetString() == "more_diamonds" && diamonds_) {
            offerMoreDiamonds(data);
            restoreBuyButton();
            return;
        }
        restoreBuyButton();
        if (data.HasMember("ResponseMetadata") && data["ResponseMetadata"].HasMember("message")) {
            showConfirmation(
                {.body = data["ResponseMetadata"]["message"].GetString(), .yesLabel = localized("localization_ok")},
                kReplacePrevious);
            return;
        }
        // Kept as a copy because confirmationPopup runs after this call has returned. Callbacks
        // still pending are dropped, so that one reply opens one popup.
        reply_ = data;
        engine::scheduler().unscheduleAllForTarget(this);
        engine::scheduler().scheduleOnce(this, &BundlePopup::confirmationPopup);
        return;
    }

    reply_ = data;
    if (data.HasMember("clan_closet_increase_amount"))
        hud().updateClanClosetValueBy(data["clan_closet_increase_amount"].GetInt());
    if (!data.HasMember("UserData")) {
        // A shortfall.
        if (open)
            engine::scheduler().scheduleOnce(this, &BundlePopup::confirmationPopup);
        BuyGarment::bBuying = false;
        restoreBuyButton();
        return;
    }

    setChildVisible(kBuyButton, true);
    // The purchase stays marked as running until this callback or onExit clears the flag,
    // whichever comes first. The button is not restored, as the bundle is sold.
    engine::scheduler().scheduleOnce(this, &BundlePopup::confirmationSuccessPopup);
    setChildEnabled(kBuyButton, false);
    PushedSceneManager& stack = sceneStack();
    // Bought over the event's dressing scene, the pieces are recorded first, then applied in the
    // room and checked there one by one. If there is no current room, only the record is made.
    if (SwitchSceneManager::getSceneTypeFromName(stack.currentSceneName) == SceneType::EventStyle) {
        recordRecentPurchases(false);
        if (BaseDressScene* room = BaseDressScene::current()) {
            room->applyRecentPurchasedGarments();
            room->checkToResetBorrowAndUnownedAfterBuy(garment(0));
            room->checkToResetBorrowAndUnownedAfterBuy(garment(1));
        }
    }
    // In a shop that was entered from dressing, the pieces are recorded for the way back. Only
    // EventStyleToShop puts them into the saved outfit as well.
    const NavigationSource source = stack.getESource();
    if (stack.currentSceneAs<ShopLevelTwo>() &&
        (source == NavigationSource::CreateLookToShop || source == NavigationSource::EventStyleToShop))
        recordRecentPurchases(source == NavigationSource::EventStyleToShop);
    if (open)
        sceneStack().popPopup();
}

void BundlePopup::recordRecentPurchases(bool alsoForEvent)
{
    GarmentManager& registry = *GarmentManager::singleton();
    for (const std::int32_t id : {garment(0), garment(1)}) {
        Garment* known = registry.getGarmentForID(id);
        // The slot comes from the registry, so a garment it does not know is skipped. A slot holds
        // one id: if both pieces had the same slot, the second would replace the first.
        if (!known)
            continue;
        hud().wardrobe.chosenGarments[known->slot] = id;
        if (alsoForEvent)
            registry.savedOutfit.garmentsBySlot[known->slot] = known;
    }
}

void BundlePopup::offerMoreDiamonds(const GameJSONValue& data)
{
    auto conversion = engine::make<ConversionSceneData>();
    // With currencyAmount empty, ConversionOutOfDiamondsPopup shows the missing diamonds but
    // counts on none needed: "250" appears as 250, while the packs are chosen for 0.
    conversion->setText({.title = localized("out_of_diamonds"),
                         .firstTip = localized("buy_more_diamonds_to_complete"),
                         .secondTip = localized("you_are_missing"),
                         .actionLabel = localized("localization_buy_diamonds"),
                         .closeLabel = localized("back"),
                         .iconName = "icn_diamond",
                         .currencyAmount = {},
                         .diamondAmount = data["missing"].GetString()});
    conversion->closeHandler = {this, &BundlePopup::backCallback};
    conversion->buyHandler = {this, &BundlePopup::buyInAppPurchaseCallback};
    conversion->owner = this;
    openShortfall(conversion, false, "ConversionOutOfDiamondsPopup", "conversion_diamonds");
}

void BundlePopup::openShortfall(engine::Ref<ConversionSceneData> data, bool isCash, const char* popup,
                                const char* layout)
{
    // Either popup receives the same data, handlers included. The move is harmless to the other
    // branch, since only one of them runs.
    if (FirstIAPPopup::shouldShowPopup(isCash))
        FirstIAPPopupSceneData::getDefaultDataAndShowPopup(isCash, true, std::move(data));
    else
        sceneStack().pushPopup(popup, layout, data, {.hidePrevious = true});
}

void BundlePopup::confirmationPopup(float)
{
    engine::scheduler().unscheduleAllForTarget(this);
    const GameJSONValue& reply = reply_;
    const std::string currency = reply["currency"].GetString();
    const std::string missing = reply["missing"].GetString();
    const std::string cost = reply["cost"].GetString();
    // This decides the popup, its layout and its buy button: with "more_diamonds" the button leads
    // to the currency purchase, otherwise getCashCallback sends the bundle again, paid in
    // diamonds. A reply with "missing" 300 and "cost" 5 puts 300 in the currency amount and 5 in
    // the diamond amount.
    const bool moreDiamonds = reply["action"].GetString() == "more_diamonds";
    const std::string owed = StringUtil::format(localized("buy_remaining_currency_for"), currency);

    auto conversion = engine::make<ConversionSceneData>();
    conversion->setText({.title = localized("out_of_cash"),
                         .firstTip = owed,
                         .secondTip = owed,
                         .actionLabel = localized(moreDiamonds ? "localization_buy_diamonds" : "localization_buy"),
                         .closeLabel = localized("back"),
                         .iconName = currency,
                         .currencyAmount = missing,
                         .diamondAmount = cost});
    conversion->closeHandler = {this, &BundlePopup::backCallback};
    conversion->buyHandler = moreDiamonds ? TapHandler(this, &BundlePopup::buyInAppPurchaseCallback)
                                          : TapHandler(this, &BundlePopup::getCashCallback);
    conversion->owner = this;
    // The first-purchase offer knows only cash or diamonds, so a shortfall in another currency
    // goes straight to the conversion popup.
    if (currency == "cash" || currency == "diamonds")
        openShortfall(conversion, currency == "cash", moreDiamonds ? "ConversionOutOfDiamondsPopup" : "ConversionPopup",
                      moreDiamonds ? "conversion_diamonds" : "conversion");
    else
        sceneStack().pushPopup(moreDiamonds ? "ConversionOutOfDiamondsPopup" : "ConversionPopup",
                               moreDiamonds ? "conversion_diamonds" : "conversion", conversion, {.hidePrevious = true});
}

void BundlePopup::confirmationSuccessPopup(float)
{
    engine::scheduler().unscheduleAllForTarget(this);
    // Opens nothing; it ends the purchase if the bundle is still there when the callback runs.
    BuyGarment::bBuying = false;
}

void BundlePopup::currencyPurchasePopup(float)
{
    engine::scheduler().unscheduleAllForTarget(this);
    pushCurrencyPurchase({.hidePrevious = true});
}

// The conversion popup's handlers

void BundlePopup::backCallback(engine::Node*)
{
    // The bundle comes back into view after the pop, so it has to be able to buy and close again
    // by then.
    BuyGarment::bBuying = false;
    restoreBuyButton();
    sceneStack().popPopup();
}

void BundlePopup::getCashCallback(engine::Node*)
{
    // The conversion popup is the one on top, so this pop uncovers the bundle. The same two
    // garments are then sent with "premium" true, while diamonds_ and the label stay as they were.
    sceneStack().popPopup();
    sendPurchase(true);
}

void BundlePopup::buyInAppPurchaseCallback(engine::Node*)
{
    sceneStack().popPopup();
    BuyGarment::bBuying = false;
    // The currency purchase is pushed from a scheduled callback, after this handler and its pop
    // have returned. The flag is already clear, so the bundle beneath can be closed or bought
    // again later.
    engine::scheduler().scheduleOnce(this, &BundlePopup::currencyPurchasePopup);
}

} // namespace velloquin
