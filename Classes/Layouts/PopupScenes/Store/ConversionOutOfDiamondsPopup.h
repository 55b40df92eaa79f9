#pragma once

#include "Engine/Base/Timer.h"
#include "Layouts/Framework/PopupScene.h"
#include "Layouts/PopupScenes/Store/PurchaseListLock.h"
#include "Network/DroppedCalls.h"
#include "Platform/ScreenListeners.h"

#include <memory>
#include <string>
#include <vector>

namespace velloquin {

struct CurrencyProduct;
class GameJSONValue;
class PremiumCurrencyLayout;

/// The diamond shortfall: a line of diamond packs chosen for it and, when the server names one, an offer wall. Its
/// rows wait for their products' prices; the list is locked while a purchase runs or an offer wall is open.
class ConversionOutOfDiamondsPopup : public PopupScene, public PurchaseListLock, public OfferWallListener {
public:
    ConversionOutOfDiamondsPopup();
    ~ConversionOutOfDiamondsPopup() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onApplicationWillEnterForeground() override;

    PlacableScrollView* getIAPScrollView() override { return content_; }
    void closeBtnEnabled(bool enabled) override;

    /// The platform has priced this product: its rows take taps.
    void updatePremiumModule(const std::string& productId);

    void getDiamondValueCallbk(const GameJSONValue& data, bool success, bool handled);
    void createModules();
    /// The packs offered for that many missing diamonds, smallest first.
    static std::vector<CurrencyProduct*> choosePacks(std::vector<CurrencyProduct*> products, int neededDiamonds);

    void enableTimer();
    void cancelTimer() override;
    void updateTapjoyUserData() override;
    void updateSuperSonicUserData() override;
    void handleUpdateTapjoyUserData();

    void popPopup(engine::Node* sender);
    void closePopup(engine::Node* sender);

    const std::vector<engine::Ref<PremiumCurrencyLayout>>& getRows() const { return rows_; }
    int getNeededDiamonds() const { return neededDiamonds_; }
    const std::string& getOfferWallName() const { return offerWallName_; }
    bool hasOfferTimer() const { return static_cast<bool>(offerTimer_); }

protected:
    void onBackKey(engine::Event* event) override;

private:
    void enableAllButtons();
    PremiumCurrencyLayout* addRow(CurrencyProduct* product);

    std::vector<engine::Ref<PremiumCurrencyLayout>> rows_;
    std::vector<CurrencyProduct*> packs_;
    PlacableScrollView* content_ = nullptr;
    int neededDiamonds_ = 0;
    std::string offerWallName_;
    /// The packs' values are asked for, and the line of packs waits for them.
    bool diamondDataPending_ = false;
    /// Hears of the packs' values that a notice on another call drops.
    DroppedCalls droppedData_;
    std::unique_ptr<CurrencyProduct> offerWallProduct_;
    std::unique_ptr<engine::Timer> offerTimer_;
};

} // namespace velloquin
