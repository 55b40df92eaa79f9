#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Network/DroppedCalls.h"

#include <cstdint>

namespace velloquin {

class GameJSONValue;

/// Sells the boost that a member buys as a gift for the whole fashion house, for a while: the store's boost row,
/// under the time left while the player's boost runs. A player outside a house is told to join one first. A purchase
/// is checked with the server before the platform's purchase starts, and a validated one is told in the house's chat.
class IAPClanGiftPopup : public GenericPopup {
public:
    ~IAPClanGiftPopup() override;

    void onEnter() override;
    void onExit() override;
    void onApplicationWillEnterForeground() override;

    virtual bool getCanBuy() const { return canBuy_; }
    virtual void setCanBuy(bool can) { canBuy_ = can; }
    virtual bool getAmRunningCanPurchase() const { return amRunningCanPurchase_; }
    virtual void setAmRunningCanPurchase(bool running) { amRunningCanPurchase_ = running; }
    virtual long getTimeLeft() const { return timeLeft_; }
    virtual void setTimeLeft(long seconds) { timeLeft_ = seconds; }

    void createModules();
    void addAlert();
    void addIapItem1();
    void enableDisableButtons(bool enable);
    void purchaseFailed();
    void buyIAPBoost(engine::Node* sender);
    void cantBuyIAPBoost(engine::Node* sender);
    void CanPurchaseIAPCallbk(const GameJSONValue& data, bool success, bool handled);
    void transactionSuccessful();
    void closeConfirmationPopup(engine::Node* sender);
    void gotoClanLevelOne(engine::Node* sender);

private:
    /// "You have a ... active for ...", with the time left.
    std::string activeText() const;
    const class StoreModuleData* firstRow() const;

    bool canBuy_ = false;
    bool amRunningCanPurchase_ = false;
    /// Hears of the purchase check that a notice on another call drops.
    DroppedCalls droppedCheck_;
    long timeLeft_ = 0;
};

} // namespace velloquin
