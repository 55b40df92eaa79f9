#include "Store/StoreCheckout.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Base/Scheduler.h"
#include "Network/ActionDataManager.h"
#include "Network/ServerCall.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalData.h"
#include "Platform/Pixlog.h"
#include "Platform/PlatformHost.h"
#include "Platform/Services/AppStore.h"
#include "Platform/Services/Attribution.h"
#include "Platform/Services/Facebook.h"
#include "Store/StoreScreenHost.h"

#include <cstdlib>
#include <utility>

namespace velloquin {
namespace {

using enum CurrencyTypes;

/// A row of the built-in table; an empty price makes a product without one, and without sale tiers.
struct ProductRow {
    const char* id;
    CurrencyTypes kind;
    int amount;
    const char* price;
};

constexpr ProductRow kProducts[] = {
    {"wallet_buff_tier_7d", WalletBuff, 0, ""},
    {"wallet_buff_tier_1m", WalletBuff, 1, ""},
    {"diamonds_t2", Diamonds, 200, "1.99"},
    {"diamonds_t5", Diamonds, 500, "4.99"},
    {"diamonds_t10", Diamonds, 1200, "9.99"},
    {"diamonds_t20", Diamonds, 2500, "19.99"},
    {"diamonds_t50", Diamonds, 6500, "49.99"},
    {"diamonds_t60", Diamonds, 14000, "99.99"},
    {"fashion_pack_t1", GarmentPack, 1, "0.99"},
    {"fashion_pack_t2", GarmentPack, 1, "1.99"},
    {"fashion_pack_t3", GarmentPack, 1, "2.99"},
    {"fashion_pack_t4", GarmentPack, 1, "3.99"},
    {"fashion_pack_t5", GarmentPack, 1, "4.99"},
    {"fashion_pack_t6", GarmentPack, 1, "5.99"},
    {"fashion_pack_t10", GarmentPack, 1, "9.99"},
    {"tivro_credit_t9", HairAccessoryCredit, 1, "8.99"},
    {"tivro_credit_t9_t1", HairAccessoryCredit, 1, "0.99"},
    {"user_package_1", PlayerPackage, 100, "7.99"},
    {"tickets_buff_2", TicketBoost, 100, "3.99"},
    {"tickets_buff_3", TicketBoost, 100, "7.99"},
    {"user_buff_1", UserBuff, 100, "9.99"},
    {"fh_boost_t3", ClanBoost, 1, "2.99"},
    {"sale_pack_t14_t8", SalePack, 1, "7.99"},
    {"sale_pack_t8_t5", SalePack, 1, "4.99"},
    {"sale_pack_t3_t2", SalePack, 1, "1.99"},
    {"tivro_credit_t9_t5", HairAccessoryCredit, 1, "4.99"},
};

constexpr const char* kStoreEvents = "iap_events";

void logStorePixel(const char* step, const std::string& productId)
{
    Pixlog::logAction("Event", {{"action_item", kStoreEvents},
                                {"action_taken", step},
                                {"product_id", productId},
                                {"user_id", std::to_string(PlatformHost::current().cachedUserID())}});
}

StoreScreenHost& screens()
{
    return StoreScreenHost::current();
}

std::string textOf(const char* text)
{
    return text ? text : "";
}

/// The transaction id that the platform consumes: Amazon's receipt id, or Google's purchase id.
std::string transactionIdOf(const GameJSONValue& data)
{
    if (!data.HasMember("Receipt"))
        return {};
    const GameJSONValue receipt = data["Receipt"];
    if (android_is_amazon_build())
        return receipt.HasMember("receiptId") ? receipt["receiptId"].GetString() : std::string();
    if (!receipt.HasMember("receipt"))
        return {};
    const GameJSONValue google = receipt["receipt"];
    if (google.HasMember("purchase_id"))
        return google["purchase_id"].GetString();
    return google.HasMember("product_id") ? google["product_id"].GetString() : std::string();
}

} // namespace

#define SALE_TIER(base, suffix, price)                                                                                 \
    StoreCheckout::tierset                                                                                             \
    {                                                                                                                  \
        base, base suffix, price                                                                                       \
    }

const std::array<StoreCheckout::tierset, 41> StoreCheckout::calculatedTiers = {
    SALE_TIER("diamonds_t2", "_t1", "0.99"),

    SALE_TIER("diamonds_t5", "_t1", "0.99"),
    SALE_TIER("diamonds_t5", "_t2", "1.99"),
    SALE_TIER("diamonds_t5", "_t3", "2.99"),
    SALE_TIER("diamonds_t5", "_t4", "3.99"),

    SALE_TIER("diamonds_t10", "_t1", "0.99"),
    SALE_TIER("diamonds_t10", "_t2", "1.99"),
    SALE_TIER("diamonds_t10", "_t3", "2.99"),
    SALE_TIER("diamonds_t10", "_t4", "3.99"),
    SALE_TIER("diamonds_t10", "_t5", "4.99"),
    SALE_TIER("diamonds_t10", "_t6", "5.99"),
    SALE_TIER("diamonds_t10", "_t7", "6.99"),
    SALE_TIER("diamonds_t10", "_t8", "7.99"),
    SALE_TIER("diamonds_t10", "_t9", "8.99"),

    SALE_TIER("diamonds_t20", "_t2", "1.99"),
    SALE_TIER("diamonds_t20", "_t4", "3.99"),
    SALE_TIER("diamonds_t20", "_t6", "5.99"),
    SALE_TIER("diamonds_t20", "_t8", "7.99"),
    SALE_TIER("diamonds_t20", "_t10", "9.99"),
    SALE_TIER("diamonds_t20", "_t12", "11.99"),
    SALE_TIER("diamonds_t20", "_t14", "13.99"),
    SALE_TIER("diamonds_t20", "_t16", "15.99"),
    SALE_TIER("diamonds_t20", "_t18", "17.99"),

    SALE_TIER("diamonds_t50", "_t5", "4.99"),
    SALE_TIER("diamonds_t50", "_t10", "9.99"),
    SALE_TIER("diamonds_t50", "_t15", "14.99"),
    SALE_TIER("diamonds_t50", "_t20", "19.99"),
    SALE_TIER("diamonds_t50", "_t25", "24.99"),
    SALE_TIER("diamonds_t50", "_t30", "29.99"),
    SALE_TIER("diamonds_t50", "_t35", "34.99"),
    SALE_TIER("diamonds_t50", "_t40", "39.99"),
    SALE_TIER("diamonds_t50", "_t45", "44.99"),

    // The last four go up by ten dollars, not by the suffix.
    SALE_TIER("diamonds_t60", "_t10", "9.99"),
    SALE_TIER("diamonds_t60", "_t20", "19.99"),
    SALE_TIER("diamonds_t60", "_t30", "29.99"),
    SALE_TIER("diamonds_t60", "_t40", "39.99"),
    SALE_TIER("diamonds_t60", "_t50", "49.99"),
    SALE_TIER("diamonds_t60", "_t52", "59.99"),
    SALE_TIER("diamonds_t60", "_t54", "69.99"),
    SALE_TIER("diamonds_t60", "_t56", "79.99"),
    SALE_TIER("diamonds_t60", "_t58", "89.99"),
};

#undef SALE_TIER

StoreCheckout* StoreCheckout::getInstance()
{
    // Never destroyed: the platform's answers may still arrive while the process ends.
    static StoreCheckout* const instance = [] {
        auto* store = new StoreCheckout;
        store->retain();
        store->initProducts();
        return store;
    }();
    return instance;
}

// The products

void StoreCheckout::initProducts()
{
    for (const ProductRow& row : kProducts) {
        if (*row.price)
            createIAPProduct(row.id, row.kind, row.amount, row.price);
        else
            createProduct(row.id, row.kind, row.amount);
    }
}

CurrencyProduct* StoreCheckout::createProduct(std::string id, CurrencyTypes kind, int amount)
{
    auto product = std::make_unique<CurrencyProduct>();
    product->id = id;
    product->kind = kind;
    product->amount = amount;
    CurrencyProduct* made = product.get();
    products_[std::move(id)] = std::move(product);
    return made;
}

void StoreCheckout::createIAPProduct(std::string id, CurrencyTypes kind, int amount, std::string priceText)
{
    CurrencyProduct* product = createProduct(id, kind, amount);
    product->defaultPrice = std::strtod(priceText.c_str(), nullptr);
    product->priceText = std::move(priceText);
    for (const tierset& tier : calculatedTiers) {
        if (tier.baseProductId != id)
            continue;
        CurrencyProduct* sale = createProduct(tier.saleProductId, kind, amount);
        sale->isSale = true;
        sale->priceText = tier.price;
        sale->localPrice = sale->defaultPrice = std::strtod(tier.price.c_str(), nullptr);
    }
}

CurrencyProduct* StoreCheckout::getCurrencyProduct(const char* id)
{
    const auto product = products_.find(textOf(id));
    return product == products_.end() ? nullptr : product->second.get();
}

std::map<std::string, CurrencyProduct*> StoreCheckout::getProducts() const
{
    std::map<std::string, CurrencyProduct*> shared;
    for (const auto& [id, product] : products_)
        shared.emplace(id, product.get());
    return shared;
}

float StoreCheckout::getTierSalePrice(const std::string& saleProductId)
{
    for (const tierset& tier : calculatedTiers) {
        if (tier.saleProductId == saleProductId)
            return std::strtof(tier.price.c_str(), nullptr);
    }
    return 0;
}

void StoreCheckout::updateDiamondValue(const std::string& id, int amount)
{
    if (CurrencyProduct* product = getCurrencyProduct(id))
        product->amount = amount;
}

void StoreCheckout::updatePercentValue(const std::string& id, int percent)
{
    if (CurrencyProduct* product = getCurrencyProduct(id))
        product->bonusPercent = percent;
}

void StoreCheckout::updatePackageValue(const std::string& id, int a, int b, int amount)
{
    if (CurrencyProduct* product = getCurrencyProduct(id)) {
        product->extraValue2 = a;
        product->extraValue1 = b;
        product->amount = amount;
        product->kind = PlayerPackage;
    }
}

void StoreCheckout::updateTicketBoostValue(const std::string& id, const std::string& detail, const std::string& label)
{
    if (CurrencyProduct* product = getCurrencyProduct(id)) {
        product->detailText = detail;
        product->label = label;
        product->kind = TicketBoost;
    }
}

void StoreCheckout::updateUserbuffValue(const std::string& id, int amount, int value)
{
    if (CurrencyProduct* product = getCurrencyProduct(id)) {
        product->amount = amount;
        product->extraValue1 = value;
        product->kind = UserBuff;
    }
}

// Starting a purchase

void StoreCheckout::startTransaction(CurrencyProduct* product, FastDelegate0 onSuccess, PopupScene* caller)
{
    onSuccess_ = std::move(onSuccess);
    // Departure: a product without an id (the offer wall's row has one) is refused as a missing one is; the platform
    // is never asked to buy an empty product, and nothing is locked.
    if (!product || product->id.empty())
        return;
    if (caller) {
        lockedPopup_ = caller;
        screens().lockPurchaseControls(caller);
    }
    logStorePixel("iap_clicked", product->id);
    ++purchaseNumber_;
    currentProduct_ = product;
    android_startIAP(product->id);
}

// A receipt arrives

bool StoreCheckout::isReadyForReceipts(bool deferred, bool whilePaused) const
{
    // A receipt that the platform delivers while the game is still loading waits too: the player's session is not
    // there yet, and a receipt sent without it would end in the dialog that restarts the game.
    const ActionDataManager* requests = ActionDataManager::singleton();
    return PlatformHost::current().cachedUserID() > 0 && !deferred && !requests->isFirstPollPending() &&
           (whilePaused || !requests->isPaused()) && screens().isPastLoadingScreen();
}

std::uint64_t StoreCheckout::purchaseOfReceipt(const std::string& sku, const std::string& receipt)
{
    const std::uint64_t running = currentProduct_ && currentProduct_->id == sku ? purchaseNumber_ : 0;
    return receiptPurchases_.emplace(receipt, running).first->second;
}

void StoreCheckout::completedTransactionGoogle(StoreResult result, const char* sku, const char* receipt,
                                               const char* signature, bool deferred)
{
    const std::uint64_t purchase = purchaseOfReceipt(textOf(sku), textOf(receipt));
    if (!isReadyForReceipts(deferred, false)) {
        pendingTransactions_.push_back({.result = result,
                                        .productId = textOf(sku),
                                        .googleReceipt = textOf(receipt),
                                        .googleSignature = textOf(signature)});
        return;
    }
    if (result != StoreResult::Completed)
        return;
    ActionParams params{{{"marketplace", "google"},
                         {"receipt", textOf(receipt)},
                         {"sku", textOf(sku)},
                         {"signature", textOf(signature)}}};
    sendReceipt(std::move(params), textOf(sku), purchase);
}

void StoreCheckout::completedTransactionAmazon(StoreResult result, const char* sku, const char* receipt,
                                               const char* amazonUser, bool deferred)
{
    const std::uint64_t purchase = purchaseOfReceipt(textOf(sku), textOf(receipt));
    // While the request manager is paused, it holds the request and sends it when it resumes.
    if (!isReadyForReceipts(deferred, true)) {
        pendingTransactions_.push_back({.result = result,
                                        .productId = textOf(sku),
                                        .amazonReceipt = textOf(receipt),
                                        .amazonUser = textOf(amazonUser)});
        return;
    }
    if (result != StoreResult::Completed)
        return;
    ActionParams params{{{"marketplace", "amazon"}, {"receipt", textOf(receipt)}, {"amzuser", textOf(amazonUser)}}};
    sendReceipt(std::move(params), textOf(sku), purchase);
}

void StoreCheckout::completedTransactionGoogle(StoreResult result, const Purchase& purchase)
{
    completedTransactionGoogle(result, purchase.sku.c_str(), purchase.receipt.c_str(), purchase.proof.c_str(),
                               purchase.deferred);
}

void StoreCheckout::completedTransactionAmazon(StoreResult result, const Purchase& purchase)
{
    completedTransactionAmazon(result, purchase.sku.c_str(), purchase.receipt.c_str(), purchase.proof.c_str(),
                               purchase.deferred);
}

void StoreCheckout::sendReceipt(ActionParams params, const std::string& sku, std::uint64_t purchase)
{
    const auto [key, value] = Pixlog::getInstance()->getCustomIdentifier();
    params[key] = value;
    addGarmentPackActionArgsAsNeeded(params);
    // Several receipts may be on their way at once, as when the pending ones are replayed in one frame: each reply
    // is booked to the product of its own request, and counts as the running purchase's only when its receipt came
    // for that purchase.
    callServer(Owner(this), "BuyDiamonds", params,
               ServerCallback([this, sku, purchase](const GameJSONValue& data, bool success, bool handled) {
                   const bool awaited = purchase != 0 && purchase == purchaseNumber_ && currentProduct_;
                   receiptValidationData(sku, data, success, handled, awaited);
               }));
}

void StoreCheckout::addGarmentPackActionArgsAsNeeded(ActionParams& params)
{
    screens().addGarmentPackArgs(params);
}

void StoreCheckout::replayPendingTransactions()
{
    if (pendingTransactions_.empty() || !isReadyForReceipts(false, false))
        return;
    for (const pendingTransactionData& pending : std::exchange(pendingTransactions_, {})) {
        if (android_is_amazon_build()) {
            completedTransactionAmazon(pending.result, pending.productId.c_str(), pending.amazonReceipt.c_str(),
                                       pending.amazonUser.c_str(), false);
        } else {
            completedTransactionGoogle(pending.result, pending.productId.c_str(), pending.googleReceipt.c_str(),
                                       pending.googleSignature.c_str(), false);
        }
    }
}

// The server's answer

void StoreCheckout::receiptValidationData(const std::string& productId, const GameJSONValue& data, bool success,
                                          bool handled, bool awaited)
{
    CurrencyProduct* product = getCurrencyProduct(productId);
    if (product && product->kind == HairAccessoryCredit)
        screens().hairAccessoryReceiptAnswered();
    const std::string reportedId = product ? product->id : "unknown";

    if (success) {
        saveLocalData("videoData", "videoKey", "videoFile", true);
        screens().switchOffVideoUpsell();

        const std::string transactionId = transactionIdOf(data);
        const bool isRetried =
            data["Receipt"].HasMember("retried_receipt") && data["Receipt"]["retried_receipt"].GetBool();
        // Departure: the receipt of the purchase that the player waits on is thanked for even when the server had
        // taken it before. That happens when the answer that granted it was lost on the way, as on a return from the
        // background, and the request went again: that answer was never read, so nothing was reported nor shown, and
        // without this the player who paid saw no thanks and the screen that sold it never ran its success.
        const bool awaitedGrant = isRetried && awaited && product && product == currentProduct_;
        // A receipt taken before that was not sent for the running purchase, as an earlier run's that the platform
        // delivers again, is only consumed: the running purchase of the same product, whose own receipt is still to
        // come, keeps its popup locked until it ends.
        // Departure: a first grant of a receipt that did not come for the running purchase, as an earlier one that
        // the server refused and the platform delivers again, is thanked for over the popup that sells the running
        // one, which stays locked. The usual thanks ended the running purchase while the platform still had it, ran
        // its success for what it had not bought and took its popup away, so that a second purchase could start
        // beside it.
        const bool forAnotherPurchase = !awaited && currentProduct_;
        if (!isRetried || awaitedGrant) {
            logStorePixel("iap_client_completed", reportedId);
            if (product)
                reportRevenue(*product);
            if (forAnotherPurchase)
                screens().showEarlierPurchaseSuccess();
            else
                engine::scheduler().scheduleOnce(this, &StoreCheckout::showIAPAlert);
        }
        if (!transactionId.empty())
            consumeCompletePurchase(transactionId);
        if (product && product->isSale) {
            if (auto user = writeModel<UserDataObject>(PlatformHost::current().cachedUserID()))
                user->isSaleActive = false;
        }
    } else {
        logStorePixel("iap_client_failed", reportedId);
        // Departure: a server notice in place of the answer reaches the store too, where the purchase stayed as the
        // one that runs, its popup locked, for the rest of the process. The notice has told the player why, and is not
        // told again.
        const GameJSONValue metadata = data["ResponseMetadata"];
        if (!handled && metadata.HasMember("title") && metadata.HasMember("message"))
            screens().showReceiptRefusal(metadata["title"].GetString(), metadata["message"].GetString());
        // Departure: the refusal of a receipt that did not come for the running purchase, as an earlier one that the
        // platform delivers again, does not end that purchase: it unlocked the popup that sells while the platform
        // still had the purchase, and the popup took a second one beside it.
        if (awaited || !currentProduct_)
            enableIAPBtns();
    }
    screens().showDiamondAlert(hasPendingTransactions());
}

void StoreCheckout::reportRevenue(const CurrencyProduct& product) const
{
    setNorvRevenue(product.defaultPrice);
    adjustTrackRevnue(product.localPrice, product.currencyCode);
    trackEventFacebook("fb_mobile_purchase", product.localPrice, product.currencyCode, product.id, "", 0);
    // The five-text form of the tracker: its third argument reaches the platform, which takes the product id there.
    trackNanigansEvent(std::to_string(PlatformHost::current().cachedUserID()), "purchase", product.id,
                       product.localPrice, product.currencyCode);
}

void StoreCheckout::showIAPAlert(float)
{
    if (FastDelegate0 onSuccess = std::exchange(onSuccess_, {}))
        onSuccess();
    engine::scheduler().unscheduleAllForTarget(this);
    screens().showPurchaseSuccess();
    currentProduct_ = nullptr;
}

void StoreCheckout::transactionSuccessHandler(engine::Node*)
{
    screens().closePurchaseSuccess();
    lockedPopup_ = nullptr;
}

void StoreCheckout::earlierPurchaseSuccessHandler(engine::Node*)
{
    screens().closeEarlierPurchaseSuccess();
}

void StoreCheckout::onCloseErrorPopup(engine::Node*)
{
    screens().closeReceiptRefusal();
}

void StoreCheckout::forgetRunningPurchase()
{
    // Departure: a purchase whose receipt went and was never answered, as when the request layer gives it up and the
    // game restarts, kept its product as the one that runs for the rest of the process, and every purchase screen,
    // which starts none while one runs, did nothing at a tap. The platform keeps the purchase as unfinished, to be
    // finished later; the screens that waited on it are gone.
    currentProduct_ = nullptr;
    lockedPopup_ = nullptr;
    onSuccess_ = {};
}

void StoreCheckout::enableIAPBtns()
{
    currentProduct_ = nullptr;
    if (!lockedPopup_)
        return;
    screens().unlockPurchaseControls();
    lockedPopup_ = nullptr;
}

} // namespace velloquin
