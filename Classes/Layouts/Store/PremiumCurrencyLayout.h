#pragma once

#include "Layouts/PopupScenes/Store/IAPPlusEarnPopup.h"
#include "Network/DroppedCalls.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Layout/WhileAlive.h"

#include <string>

namespace velloquin {

struct CurrencyProduct;
class GameJSONValue;
class PopupScene;

/// One row that sells a product of the store: a diamond pack of the premium store ("iap_item_3") or of the
/// out-of-diamonds popup ("iap_item"), a wallet buff, or the out-of-diamonds popup's offer wall. It shows a turning
/// spinner, and takes no tap, until the platform has reported its product.
class PremiumCurrencyLayout : public PlacableLayout {
public:
    PremiumCurrencyLayout(const char* layoutName, CurrencyProduct* product, PopupScene* caller,
                          IAPPlusEarnPopup::moduleData module, int value);

    void parseLayout() override;
    void onEnter() override;
    void visit(engine::Renderer& renderer, const engine::Transform& toWorld) override;

    void setIsLoaded(bool loaded);
    bool getIsLoaded() const { return loaded_; }

    void activateBtn(engine::Node* sender);
    void activateCanBuy(engine::Node* sender);
    void canBuyCB(const GameJSONValue& data, bool success, bool handled);
    void closePopup(engine::Node* sender);

    virtual const std::string& getProductName() const { return productName_; }
    virtual void setProductName(const std::string& name) { productName_ = name; }

    /// "tapjoy" or "supersonic" on an offer-wall row.
    void setOfferWallName(std::string name) { offerWallName_ = std::move(name); }
    /// Whether an offer-wall row of that name opens a wall.
    static bool opensOfferWall(const std::string& name);
    CurrencyProduct* getProduct() const { return product_; }
    /// Tells whoever keeps the row in mind whether it still lives: the row goes with its list, which its popup may
    /// close or build anew while the row's check is out.
    std::weak_ptr<const void> life() const { return life_; }

    std::string getObjectType() const override { return "PremiumCurrencyLayout"; }
    std::string getObjectDataType() const override { return productName_; }

private:
    void fillStorePack();
    void fillByKind();
    void placeSpinner();
    void buyWalletBuff();
    void openOfferWall();
    bool isCallerOutOfDiamondsPopup() const;

    std::string layoutName_;
    /// Owned by the store, or for the offer-wall row by the popup that built it.
    CurrencyProduct* product_;
    PopupScene* caller_;
    IAPPlusEarnPopup::moduleData module_;
    std::string productName_;
    bool loaded_ = false;
    std::string offerWallName_;
    /// Handed over by the builder; the row does nothing with it.
    int value_;
    /// Hears of the check that a notice on another call drops.
    DroppedCalls droppedCheck_;
    Life life_ = makeLife();
};

} // namespace velloquin
