#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Network/DroppedCalls.h"

#include <map>
#include <string>

namespace velloquin {

class GameJSONValue;
class PixelPairs;
class ScrollCell;

/// Sells a pack of garments that the player picks: the pack's garments as tiles to pick, a count of the picks, and
/// once enough are picked a button that checks the purchase with the server and starts it. The store carries the
/// picks to the server with the receipt.
class GarmentPackPopup : public GenericPopup {
public:
    /// From the popup's entrance to its exit.
    static inline bool garmentPackShowing = false;

    ~GarmentPackPopup() override;

    void onEnter() override;
    void onExit() override;
    void onApplicationWillEnterForeground() override;
    void activateBtnClose(engine::Node* sender = nullptr) override;

    virtual int getTotalGarments() const { return totalGarments_; }
    virtual void setTotalGarments(int total) { totalGarments_ = total; }
    virtual int getSelectedGarments() const { return selectedGarments_; }
    virtual void setSelectedGarments(int selected) { selectedGarments_ = selected; }
    virtual bool getAmRunningCanPurchase() const { return amRunningCanPurchase_; }
    virtual void setAmRunningCanPurchase(bool running) { amRunningCanPurchase_ = running; }
    virtual const std::string& getGarmentPackPrice() const { return garmentPackPrice_; }
    virtual void setGarmentPackPrice(std::string price) { garmentPackPrice_ = std::move(price); }
    virtual int getClickCount() const { return clickCount_; }
    virtual void setClickCount(int count) { clickCount_ = count; }

    /// "item_type", "item_id" or "garments" of the last purchase check, for the receipt; empty when absent.
    std::string getActionArgByName(const std::string& name) const;

    void sendPixLogOnEnter();
    void sendPixLogOnClosing(const std::string& state);
    void purchaseSuccesful();
    void purchaseFailed();
    void transactionCallback();

    void addAlertLayout();
    void updateAlert();
    void updateFooter();
    void addGarmentPackIconLayouts();
    void enableDisableButtons(bool enabled);
    void addRemoveDimmerQuad(bool add);
    void unloadCell(ScrollCell* cell);
    void popPopup(engine::Node* sender);

    void activateCanBuy(engine::Node* sender);
    void canBuyCB(const GameJSONValue& data, bool success, bool handled);
    void buyGarmentPack();
    /// The ids of the picked tiles in list order, joined by ",".
    std::string getGarments() const;

private:
    std::int32_t packId() const;
    bool isEligible() const;
    void changeSelection(int selected);
    /// "event_id" in the arguments and in the pixel, while the dressing room is the scene.
    void addDressingEvent(PixelPairs& pairs);

    int totalGarments_ = 0;
    int selectedGarments_ = 0;
    bool amRunningCanPurchase_ = false;
    /// Hears of the purchase check that a notice on another call drops.
    DroppedCalls droppedCheck_;
    std::string garmentPackPrice_;
    int clickCount_ = 0;
    engine::Ref<PlacableLayout> alertLayout_;
    std::map<std::string, std::string> actionArguments_;
    engine::Node* dimmer_ = nullptr;
};

} // namespace velloquin
