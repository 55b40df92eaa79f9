#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Network/DroppedCalls.h"

namespace velloquin {

class GameJSONValue;

/// Sells ticket boosts, which raise the player's ticket multiplier: the store's boost rows under a line that tells
/// the multiplier now. A row is checked with the server ("CanPurchaseIAP") before the platform's purchase starts.
class IAPTicketBoostPopup : public GenericPopup {
public:
    ~IAPTicketBoostPopup() override;

    void onEnter() override;
    void onExit() override;
    void onApplicationWillEnterForeground() override;

    virtual bool getAmRunningCanPurchase() const { return amRunningCanPurchase_; }
    virtual void setAmRunningCanPurchase(bool running) { amRunningCanPurchase_ = running; }
    virtual int getBuyItemDataIndex() const { return buyItemDataIndex_; }
    virtual void setBuyItemDataIndex(int index) { buyItemDataIndex_ = index; }
    virtual int getTicketBuff() const { return ticketBuff_; }
    virtual void setTicketBuff(int multiplier) { ticketBuff_ = multiplier; }

    void createModules();
    void addAlert();
    void addIapItem1(int index);
    void enableDisableButtons(bool enable);
    void activateCanBuy(engine::Node* sender);
    void canBuyCB(const GameJSONValue& data, bool success, bool handled);
    void buyTicketBoost();
    void closeConfirmationPopup(engine::Node* sender);

    /// Whether a boost row is shown to a player at that multiplier, and whether it can be bought.
    enum class RowOffer { Hidden, Current, Buyable };
    static RowOffer offerOf(const std::string& productName, int multiplier);

private:
    bool amRunningCanPurchase_ = false;
    /// Hears of the purchase check that a notice on another call drops.
    DroppedCalls droppedCheck_;
    int buyItemDataIndex_ = -1;
    int ticketBuff_ = 2;
};

} // namespace velloquin
