#pragma once

#include "Engine/Scene/Node.h"
#include "Layouts/PopupScenes/Store/IAPPlusEarnPopup.h"
#include "Network/DroppedCalls.h"
#include "Utilities/Delegate.h"

#include <cstdint>
#include <memory>

namespace velloquin {

class GameJSONValue;
class PlacableLayout;
class PlacableScrollView;
class PopupScene;
class PremiumCurrencyLayout;

/// Fills the purchase part of the premium store: a row about unfinished purchases, the server's offers, the diamond
/// packs and the specials, each bound to its action (a server check before a purchase, a popup of more offers, a
/// garment pack, a free gift). It records the cells where the sections start, for the store's tabs. Main thread only.
class PremiumPurchaseController : public engine::Node {
public:
    using moduleData = IAPPlusEarnPopup::moduleData;
    using Handler = FastDelegate1<engine::Node*>;

    PremiumPurchaseController(PlacableScrollView* list, PopupScene* parent);
    ~PremiumPurchaseController() override;

    void initialize(IAPPlusEarnPopup::ModuleLists modules, IAPPlusEarnPopup::ModuleLists sections);
    void createModules();
    void addValuePackLayout(Handler handler, bool withSpacer, moduleData row);
    void addSpecialsLayout(Handler handler, bool withSpacer, moduleData row);

    // The rows' buttons
    void activateCanBuyPlayerPack(engine::Node* sender);
    void activateCanBuyStarterPack(engine::Node* sender);
    void activateCanBuyPlayerPackFromValuePack(engine::Node* sender);
    void activateCanBuyStarterPackFromValuePack(engine::Node* sender);
    void activateCanBuyDiamondValuePack(engine::Node* sender);
    void activateCanBuyGiftValuePack(engine::Node* sender);
    void activateBuyHairAccessory(engine::Node* sender);
    void activateBuyHairAccessoryFromValuePack(engine::Node* sender);
    void activateBuyTicketBoost(engine::Node* sender);
    void activateBuyTicketBoostFromValuePack(engine::Node* sender);
    void activateBuyHouseBoost(engine::Node* sender);
    void activateBuyHouseBoostFromValuePack(engine::Node* sender);
    void activateDiamondsToCash(engine::Node* sender);
    void activateDiamondsToCashFromValuePack(engine::Node* sender);
    void activateDiamondsToTickets(engine::Node* sender);
    void activateDiamondsToTicketsFromValuePack(engine::Node* sender);
    void activateBuyGarmentPack(engine::Node* sender);
    void activateBuyGarmentPackFromValuePack(engine::Node* sender);
    void activateTapJoyOffers(engine::Node* sender);
    void onPendingTransaction(engine::Node* sender);

    void canBuyPlayerPackCB(const GameJSONValue& data, bool success, bool handled);
    void canBuyStarterPackCB(const GameJSONValue& data, bool success, bool handled);
    void canBuyDiamondValuePackCB(const GameJSONValue& data, bool success, bool handled);
    void canBuyGiftValuePackCB(const GameJSONValue& data, bool success, bool handled);
    void buyPlayerPack();
    void buyStarterPack();
    void buyDiamondValuePack();

    void launchGarmentPack(std::int32_t id);
    static bool checkToAddGarmentPack(std::int32_t id);

    void closePopup(engine::Node* sender);
    void enableDisableButtons(bool on);
    void onApplicationWillEnterForeground();
    void killCallbacks();

    /// The cells where the sections start: the last offer, the first diamond pack, the first special, and the cell
    /// after the purchase rows.
    int getPromoCell() const { return promoCell_; }
    int getDiamondsStart() const { return diamondsStart_; }
    int getSpecialsStart() const { return specialsStart_; }
    int getPurchaseEnd() const { return purchaseEnd_; }

    virtual PopupScene* getParentScene() const { return parent_; }
    virtual void setParentScene(PopupScene* parent) { parent_ = parent; }
    virtual bool getAmRunningCanPurchasePlayer() const { return checks_.player; }
    virtual void setAmRunningCanPurchasePlayer(bool running) { checks_.player = running; }
    virtual bool getAmRunningCanPurchaseStarter() const { return checks_.starter; }
    virtual void setAmRunningCanPurchaseStarter(bool running) { checks_.starter = running; }
    virtual bool getAmRunningCanPurchaseDiamondValuePack() const { return checks_.diamondValuePack; }
    virtual void setAmRunningCanPurchaseDiamondValuePack(bool running) { checks_.diamondValuePack = running; }
    virtual bool getAmRunningCanPurchaseGiftValuePack() const { return checks_.giftValuePack; }
    virtual void setAmRunningCanPurchaseGiftValuePack(bool running) { checks_.giftValuePack = running; }
    /// The pack row whose check is out; null when none, or when the row has gone with its list meanwhile.
    virtual PremiumCurrencyLayout* getBuyDiamondsNode() const;
    virtual void setBuyDiamondsNode(PremiumCurrencyLayout* row);
    virtual std::int32_t getGarmentPackLaunched() const { return garmentPackLaunched_; }
    virtual void setGarmentPackLaunched(std::int32_t id) { garmentPackLaunched_ = id; }
    virtual bool getBuyActionPending() const { return buyActionPending_; }
    virtual void setBuyActionPending(bool pending) { buyActionPending_ = pending; }

private:
    /// Which section a player or starter check was started from, so that its answer buys that very row.
    enum class CheckSource { None, ValuePacks, Specials };

    struct RunningChecks {
        bool player = false;
        bool starter = false;
        bool diamondValuePack = false;
        bool giftValuePack = false;
        CheckSource playerSource = CheckSource::None;
        CheckSource starterSource = CheckSource::None;
    };

    const moduleData* firstRow(int section, int type) const;
    void setPrices(moduleData& row, bool isSpecial) const;
    void addFixedSpacer();
    void addRowWithSpacer(engine::Node* row, bool withSpacer);
    /// A row's picture, its button's pack and tap, and the row itself in the list.
    void finishRow(PlacableLayout* layout, const moduleData& row, const Handler& handler, bool withSpacer);
    void startCheck(int section, int type, bool withType, const char* action, bool& running,
                    void (PremiumPurchaseController::*reply)(const GameJSONValue&, bool, bool));
    void checkPlayerPack(CheckSource source);
    void checkStarterPack(CheckSource source);
    /// The store that holds the rows has been closed, though it may still slide out: a check's reply then buys nothing.
    bool storeClosed() const;
    /// Stops hearing of dropped checks once none is on its way.
    void stopHearingOnceAnswered();
    void answerCheck(const GameJSONValue& data, bool success, bool handled, bool& running,
                     void (PremiumPurchaseController::*buy)());
    /// The server's own words about a refused check, when it gave both a title and a message.
    void showRefusal(const GameJSONValue& data);
    void buyRow(const moduleData* row);
    void logPromoClicked(const std::string& productId) const;
    template <class SceneData>
    void openOffers(int module, const char* title, const char* popup);
    void openExchange(int module, const char* title);
    Handler valuePackAction(int type);
    Handler specialsAction(int type);

    IAPPlusEarnPopup::ModuleLists modules_;
    IAPPlusEarnPopup::ModuleLists sections_;
    PopupScene* parent_;
    RunningChecks checks_;
    /// Held weakly: the row belongs to the list, which the store may close or build anew before the check's answer,
    /// and a row that has gone has no check left to ask again.
    struct WatchedRow {
        PremiumCurrencyLayout* row = nullptr;
        std::weak_ptr<const void> life;
    };
    WatchedRow buyDiamondsNode_;
    std::int32_t garmentPackLaunched_ = -1;
    PlacableScrollView* scrollView_;
    int promoCell_ = 0;
    int specialsStart_ = 0;
    int diamondsStart_ = 0;
    int purchaseEnd_ = 0;
    bool buyActionPending_ = false;
    /// Hears of the checks that a notice on another call drops.
    DroppedCalls droppedChecks_;
};

} // namespace velloquin
