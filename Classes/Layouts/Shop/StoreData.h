#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velloquin {

class GameJSONValue;

/// The shop's catalogue as the server states it: what is for sale and in which order, the rewards, the new arrivals,
/// the category tiles and the hair accessories. Main thread only.
class StoreData {
public:
    using Ids = std::vector<std::int32_t>;
    /// A title, and the garments under it.
    using Section = std::pair<std::string, Ids>;

    static constexpr std::int32_t kHighestGarmentId = 149'999;

    static StoreData* singleton();

    /// Asks for the catalogue. Nothing changes until the reply arrives.
    void setupData();
    void dataCallbk(const GameJSONValue& data, bool success, bool handled);

    bool isInStore(std::int32_t garmentId) const;
    bool isReward(std::int32_t garmentId) const;
    bool isPurchasableReward(std::int32_t garmentId) const;

    bool doesHairHaveAccessory(const std::string& hairName) const { return hairToAccessories.contains(hairName); }
    std::set<std::int32_t> getHairAccessoriesForHair(const std::string& hairName) const;
    /// Server seconds. An accessory without a date never starts.
    std::int32_t getHairAccessoryStartDate(std::int32_t accessoryId) const;

    /// From the first successful reply on.
    bool isLoaded = false;

    /// In the order in which the shop shows them.
    Ids storeGarmentIds;
    // These three are sorted.
    Ids sortedStoreGarmentIds;
    Ids rewardItemIds;
    Ids purchasableRewardItemIds;
    /// The prizes of the clans' runway rally.
    std::set<std::int32_t> frenzyPrizeGarmentIds;

    Ids featuredBrandIds;
    std::vector<Section> newestGarmentSections;
    /// For each category tile, its type and the garment that stands for it.
    std::vector<std::string> shopTypeNames;
    Ids shopTypeGarmentIds;

    // An accessory is a name that several garments share, one for each hair style that it fits.
    std::string hairAccessoriesBaseRenderUrl;
    Ids hairAccessoryIds;
    std::map<std::int32_t, std::int32_t> hairAccessoryStartDates;
    std::map<std::string, std::set<std::int32_t>> hairToAccessories;
    std::map<std::string, std::vector<std::string>> accessoryNameToHairs;
    std::map<std::string, Ids> accessoryIdsByName;
    std::map<std::string, Ids> accessoryFeaturedEventsByName;
    /// The dressing room clears an entry when it unlocks the accessory.
    std::map<std::string, bool> accessoryLockedByName;
    std::map<std::string, bool> accessoryNewTagByName;

private:
    void readGarmentsForSale(const GameJSONValue& data);
    void readRewards(const GameJSONValue& data);
    void readHomePage(const GameJSONValue& data);
    void readHairAccessories(const GameJSONValue& data);
    void setupHairToAccessories();
};

inline StoreData& storeData()
{
    return *StoreData::singleton();
}

} // namespace velloquin
