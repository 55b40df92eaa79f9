#pragma once

#include "Engine/Base/Object.h"
#include "Platform/StoreHost.h"
#include "Store/CurrencyProduct.h"
#include "Utilities/Delegate.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace velloquin {

class ActionParams;
class GameJSONValue;
class PopupScene;

/// The one store of the game. It owns every product that real money buys through the platform's store, with the
/// cheaper sale variants of the diamond packs, and runs the purchase in progress: it locks the popup that sells, hands
/// the product to the platform, sends the receipt to the server, and only once the server has accepted it consumes the
/// purchase, reports the revenue and shows the success dialog. A receipt that cannot be sent yet waits in a pending
/// list that the top bar replays. Main thread only.
class StoreCheckout : public engine::Object, public StoreHost {
public:
    /// One sale tier: the regular product, its cheaper variant and that variant's price.
    struct tierset {
        std::string baseProductId;
        std::string saleProductId;
        std::string price;
    };
    static const std::array<tierset, 41> calculatedTiers;

    /// A receipt to be sent later.
    struct pendingTransactionData {
        StoreResult result = StoreResult::Completed;
        std::string productId;
        std::string googleReceipt;
        std::string googleSignature;
        std::string amazonReceipt;
        std::string amazonUser;
    };

    static StoreCheckout* getInstance();

    // The products

    /// Null for an id that the store does not sell; the lookup adds nothing.
    CurrencyProduct* getCurrencyProduct(const char* id);
    CurrencyProduct* getCurrencyProduct(const std::string& id) override { return getCurrencyProduct(id.c_str()); }
    /// By id. The products are shared, not copied.
    std::map<std::string, CurrencyProduct*> getProducts() const;

    /// The price of the tier with that sale product id; 0 when there is none.
    static float getTierSalePrice(const std::string& saleProductId);

    void updateDiamondValue(const std::string& id, int amount);
    void updatePercentValue(const std::string& id, int percent);
    void updatePackageValue(const std::string& id, int a, int b, int amount);
    void updateTicketBoostValue(const std::string& id, const std::string& detail, const std::string& label);
    void updateUserbuffValue(const std::string& id, int amount, int value);

    // A purchase

    /// Callers test getCurrentProduct() first: this starts a purchase whether one runs or not. A null product only
    /// replaces the success function, as does a product without an id.
    void startTransaction(CurrencyProduct* product, FastDelegate0 onSuccess, PopupScene* caller);
    /// What is being bought; null while no purchase runs.
    CurrencyProduct* getCurrentProduct() const { return currentProduct_; }
    /// For a popup that gave one of its own members as the success function, and is leaving.
    void clearSuccessCallback() { onSuccess_ = {}; }

    void completedTransactionGoogle(StoreResult result, const char* sku, const char* receipt, const char* signature,
                                    bool deferred);
    void completedTransactionAmazon(StoreResult result, const char* sku, const char* receipt, const char* amazonUser,
                                    bool deferred);
    void completedTransactionGoogle(StoreResult result, const Purchase& purchase) override;
    void completedTransactionAmazon(StoreResult result, const Purchase& purchase) override;

    /// Ends a purchase without success: the purchase popups are usable again.
    void enableIAPBtns() override;
    /// The screens have all gone, as on a reload or a log-out, the one that started the running purchase with them:
    /// nothing waits on that purchase any more, and the next one may start. Its receipt, should it come, is booked as
    /// an earlier run's is; the pending receipts stay to be sent.
    void forgetRunningPurchase();
    void setDetails(const std::string&, const std::string&) override {}

    /// Sends the pending receipts, oldest first, when the game can: called by the top bar on every frame.
    void replayPendingTransactions();
    /// What the popup on top adds to a receipt: the garments of a garment pack.
    static void addGarmentPackActionArgsAsNeeded(ActionParams& params);

    /// Oldest first.
    const std::vector<pendingTransactionData>& getPendingTransactions() const { return pendingTransactions_; }

    /// The reply to the receipt of `productId`: each request keeps its own, so replies that cross are booked right.
    /// `awaited`: the receipt came for the purchase that still runs, which the player waits on.
    void receiptValidationData(const std::string& productId, const GameJSONValue& data, bool success, bool handled,
                               bool awaited = false);
    void showIAPAlert(float);
    void transactionSuccessHandler(engine::Node* sender);
    /// The button of the thanks for an earlier purchase granted while another runs: only that dialog closes.
    void earlierPurchaseSuccessHandler(engine::Node* sender);
    void onCloseErrorPopup(engine::Node* sender);

    /// The popup that the running purchase locked; null when none.
    PopupScene* getLockedPopup() const { return lockedPopup_; }

private:
    StoreCheckout() = default;

    void initProducts();
    CurrencyProduct* createProduct(std::string id, CurrencyTypes kind, int amount);
    void createIAPProduct(std::string id, CurrencyTypes kind, int amount, std::string priceText);

    /// Whether a receipt may go to the server now; Amazon's may also while the request manager is paused.
    bool isReadyForReceipts(bool deferred, bool whilePaused) const;
    /// The number of the purchase that a receipt came for: the running purchase of its product when the platform first
    /// delivered it in this run, 0 when none ran. A receipt delivered again keeps its first answer, so that an earlier
    /// run's receipt, which the platform delivers at start and again when asked to finish its unfinished purchases, is
    /// never taken for the one that the running purchase waits on.
    std::uint64_t purchaseOfReceipt(const std::string& sku, const std::string& receipt);
    void sendReceipt(ActionParams params, const std::string& sku, std::uint64_t purchase);
    void reportRevenue(const CurrencyProduct& product) const;

    std::map<std::string, std::unique_ptr<CurrencyProduct>> products_;

    PopupScene* lockedPopup_ = nullptr;
    CurrencyProduct* currentProduct_ = nullptr;
    /// Counts the purchases started; the running one's number while currentProduct_ is set.
    std::uint64_t purchaseNumber_ = 0;
    /// By receipt, the purchase that it came for (purchaseOfReceipt).
    std::map<std::string, std::uint64_t> receiptPurchases_;
    FastDelegate0 onSuccess_;
    std::vector<pendingTransactionData> pendingTransactions_;
};

} // namespace velloquin
