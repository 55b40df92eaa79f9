#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Layouts/PopupScenes/Store/HairAccessorySceneData.h"
#include "Layouts/PopupScenes/Store/IAPCellData.h"
#include "Layouts/PopupScenes/Store/IAPPlusEarnPopup.h"
#include "Network/DroppedCalls.h"

#include <vector>

namespace velloquin {

class DynamicButton;
class GameJSONValue;

/// Explains one locked hair accessory and carries the way on that its opener chose: get a token, buy one, or spend
/// one. It lists the hair styles that the accessory fits with the closet level of each, or shows a token card with the
/// store's live price. Its buttons and what they do are the opener's.
class HairAccessoryPopup : public GenericPopup {
public:
    void onEnter() override;
    void onApplicationWillEnterForeground() override;

    HairAccessory getAccessory() const;
    std::string getAccessoryName() const;
    std::string getHairStyle() const;
    long getHairAccessoryId() const;
    virtual bool getFetchingInitialData() const { return fetchingInitialData_; }
    virtual void setFetchingInitialData(bool fetching) { fetchingInitialData_ = fetching; }

    void disableCloseButtonOnBuy();
    void purchaseSuccesful();
    void purchaseFailed();

    void runGetPremiumData();
    void premiumStoreDataCB(const GameJSONValue& data, bool success, bool handled);
    static IAPPlusEarnPopup::moduleData getModuleData(const GameJSONValue& value);
    void addAccessoryHeader(IAPCellData* record);
    void addHairType(IAPCellData* record);

    /// The token offers of the last store data, of which the dressing room buys the first.
    std::vector<IAPPlusEarnPopup::moduleData> hairAccessoryModules;

private:
    void addCard(HairAccessorySceneData::types view);
    void addHairList();
    void showTokenPrice();
    void addRow(PlacableLayout* row);
    void logView(HairAccessorySceneData::types view) const;

    PlacableLayout* card_ = nullptr;
    IAPPlusEarnPopup::ModuleLists premiumModules_;
    bool fetchingInitialData_ = false;
    /// Hears of the store's data that a notice on another call drops.
    DroppedCalls droppedData_;
};

/// The accessory picture of the catalogue: its "hair_accessory_real" entry and the garment's version, or nothing.
struct AccessoryPicture {
    std::string path;
    int version = 0;
};
AccessoryPicture accessoryPicture(std::int64_t accessoryId);
/// Starts `picture`'s download of the accessory picture; leaves it as it is when there is none.
void loadAccessoryPicture(DynamicButton& picture, std::int64_t accessoryId);
/// Lays the picture whole into the middle of its box, whatever its shape.
void centreInBox(DynamicButton& picture);
/// The hair styles of an accessory name with their levels, as the accessory lists show them.
HairStyleLevels accessoryHairStyles(const std::string& accessoryName);

} // namespace velloquin
