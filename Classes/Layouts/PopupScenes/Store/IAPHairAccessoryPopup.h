#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Layouts/PopupScenes/Store/IAPCellData.h"
#include "Network/DroppedCalls.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace velloquin {

class GameJSONValue;
class Quad;
class ScrollCell;

/// The store's page of every hair accessory. At the top, the player's tokens, or a row that sells one; below, a module
/// for each accessory: its header, the hair styles it fits with the closet level of each, and a footer that unlocks it
/// with a token, leads to the token, tells when it comes out, or says that it is owned. Rows out of view are built as
/// they come into view, and dropped as they leave.
class IAPHairAccessoryPopup : public GenericPopup {
public:
    using Accessories = std::vector<std::pair<std::string, std::int64_t>>;

    ~IAPHairAccessoryPopup() override;

    void onEnter() override;
    void onExit() override;
    void onApplicationWillEnterForeground() override;

    virtual int getTokens() const { return tokens_; }
    virtual void setTokens(int tokens) { tokens_ = tokens; }
    virtual bool getUnlockingHairAccessory() const { return unlockingHairAccessory_; }
    virtual void setUnlockingHairAccessory(bool unlocking) { unlockingHairAccessory_ = unlocking; }
    virtual const std::string& getBuyingAccessoryName() const { return buyingAccessoryName_; }
    virtual void setBuyingAccessoryName(std::string name) { buyingAccessoryName_ = std::move(name); }
    virtual bool getAmRunningCanPurchase() const { return amRunningCanPurchase_; }
    virtual void setAmRunningCanPurchase(bool running) { amRunningCanPurchase_ = running; }
    virtual int getUserClosetLevel() const { return userClosetLevel_; }
    virtual void setUserClosetLevel(int level) { userClosetLevel_ = level; }

    /// The hair styles of the names given, each with the closet level at which it unlocks, ordered by level by an
    /// exchange sort (which does not always keep ties in their order).
    static HairStyleLevels sortAndAddLevelToHair(const std::vector<std::string>& names);
    /// The exchange sort of that list, by level, ascending.
    static void sortByLevel(HairStyleLevels& levels);
    /// Orders by name, byte by byte, capitals first, by an exchange sort.
    static void sortAccessories(Accessories& accessories);

    void createAccessoryModules();
    void addAlert();
    void addBuyTokenLayout(ScrollCell* cell);
    void preAddAccessoryModule(int index, ScrollCell* cell);
    void addHairAccessoryModule(std::int64_t accessoryId, const HairStyleLevels& levels, bool owned, ScrollCell* cell);
    void addAccessoryHeader(IAPCellData* record, ScrollCell* cell);
    void addHairType(IAPCellData* record, ScrollCell* cell);
    void addAcessoryFooter(IAPCellData* record, ScrollCell* cell);
    void addHandlerToParts(IAPCellData* record, Quad* quad, int tag);
    void clearCellIndexToData();

    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);

    void unlockHairAccessory(engine::Node* sender);
    void showBuyTokenPrompt(engine::Node* sender);
    void runUnlockHairAccessoryAction(engine::Node* sender);
    void activateCanBuy(engine::Node* sender);
    void popPopup(engine::Node* sender);
    void reloadPopup(const GameJSONValue& data, bool success, bool handled);
    void canBuyCB(const GameJSONValue& data, bool success, bool handled);
    void buyAccessoryToken();
    void transactionCallback();
    void purchaseFailed();
    void purchaseSuccesful();
    void enableDisableButtons(bool enabled);

    /// The footer's text for an accessory: owned, a way to a token or to unlock, or when it comes out.
    static std::string footerText(bool owned, int tokens, std::int64_t startDate, std::int64_t serverNow);

    /// The records by cell index, for tests and for the lazy rows.
    const std::map<int, std::unique_ptr<IAPCellData>>& getCellIndexToData() const { return cellIndexToData_; }

private:
    void sendUnlock();
    bool isLazy() const;
    float gap() const;
    /// Appends an empty cell of that size, remembered with its record and tagged with its kind.
    void addPlaceholder(engine::Size size, std::unique_ptr<IAPCellData> record);
    /// Puts the row between its two hidden spacers, into the cell or at the end of the list.
    void placeRow(PlacableLayout* row, int kind, ScrollCell* cell, std::unique_ptr<IAPCellData> record);
    void addGapCell();
    void showNotYetAvailable(std::int64_t accessoryId);
    std::string accessoryName(std::int64_t accessoryId) const;

    int tokens_ = 0;
    bool unlockingHairAccessory_ = false;
    std::string buyingAccessoryName_;
    bool amRunningCanPurchase_ = false;
    /// Hears of the purchase check that a notice on another call drops.
    DroppedCalls droppedCheck_;
    /// Hears of the unlock that a notice on another call drops.
    DroppedCalls droppedUnlock_;
    int userClosetLevel_ = 0;
    std::map<int, std::unique_ptr<IAPCellData>> cellIndexToData_;
    Accessories accessories_;
    engine::Size headerSize_;
    engine::Size hairRowSize_;
    engine::Size footerSize_;
};

} // namespace velloquin
