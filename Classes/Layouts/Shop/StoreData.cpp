/*
 * Fetches the store's data from the server and keeps it as lists and maps for the shop. setupData
 * sends the request, and its reply fills the lists, marks the data as loaded and then builds the
 * links between hair and accessories. The id queries answer false until then, and search sorted
 * lists.
 */
#include "Layouts/Shop/StoreData.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONValue.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Network/ServerCall.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace velloquin {
namespace {

// Works on a copy, so the caller's list keeps the order in which the server sent it.
StoreData::Ids sorted(StoreData::Ids ids)
{
    std::ranges::sort(ids);
    return ids;
}

// Reads digits up to the first other character: "123abc" gives 123. Text without a leading number,
// or with one too large for 32 bits, gives 0.
std::int32_t leadingNumber(const std::string& text)
{
    std::int32_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

} // namespace

StoreData* StoreData::singleton()
{
    // Created on the first call and never deleted, so the pointer stays valid until the program
    // ends.
    static auto* const instance = new StoreData;
    return instance;
}

void StoreData::setupData()
{
    callServer(this, "GetStoreData", {}, &StoreData::dataCallbk);
}

void StoreData::dataCallbk(const GameJSONValue& data, bool success, bool)
{
    // A failed reply leaves the earlier data, and isLoaded, as they were.
    if (!success)
        return;
    readHairAccessories(data);
    readGarmentsForSale(data);
    readRewards(data);
    readHomePage(data);
    isLoaded = true;
    // Must come after readHairAccessories, whose ids it goes through.
    setupHairToAccessories();
}

void StoreData::readGarmentsForSale(const GameJSONValue& data)
{
    storeGarmentIds = data["GarmentData"].GetInts();
    // Ids above the highest garment id are dropped first, so that neither the sorted copy nor the
    // shop's filter receives them.
    std::erase_if(storeGarmentIds, [](std::int32_t id) { return id > kHighestGarmentId; });
    sortedStoreGarmentIds = sorted(storeGarmentIds);
    filterData().setShopGarments(storeGarmentIds);
}

void StoreData::readRewards(const GameJSONValue& data)
{
    const Ids rewards = data["RewardItems"].GetInts();
    if (data.HasMember("RewardItems"))
        filterData().addPrizeFilterData(rewards);
    // Sorted because isReward uses a binary search. The prize filter above gets the list in the
    // reply's order.
    rewardItemIds = sorted(rewards);
    purchasableRewardItemIds = sorted(data["PurchasableRewardItems"].GetInts());
    const Ids prizes = data["frenzy_prize_garments"].GetInts();
    frenzyPrizeGarmentIds.insert(prizes.begin(), prizes.end());
}

void StoreData::readHomePage(const GameJSONValue& data)
{
    featuredBrandIds = data["FeaturedBrands"].GetInts();

    newestGarmentSections.clear();
    for (const auto& [title, garments] : data["NewestGarments"].members())
        newestGarmentSections.emplace_back(title, garments.GetInts());

    // Two parallel lists: the same index in both gives a type and its garment, so they must be
    // cleared and filled together.
    shopTypeNames.clear();
    shopTypeGarmentIds.clear();
    for (const auto& [type, garment] : data["ShopByType"].members()) {
        shopTypeNames.push_back(type);
        shopTypeGarmentIds.push_back(garment.GetInt());
    }
}

void StoreData::readHairAccessories(const GameJSONValue& data)
{
    if (data.HasMember("HairAccessoriesBaseRenderUrl"))
        hairAccessoriesBaseRenderUrl = data["HairAccessoriesBaseRenderUrl"].GetString();

    for (const auto& [name, accessory] : data["HairAccessoriesByName"].members()) {
        accessoryIdsByName[name] = accessory["hair_accessory_ids"].GetInts();
        accessoryFeaturedEventsByName[name] = accessory["featured_events"].GetInts();
        accessoryLockedByName[name] = accessory["is_hair_accessory_locked"].GetBool();
        accessoryNewTagByName[name] = accessory["is_new_tag"].GetBool();
    }

    hairAccessoryIds.clear();
    hairAccessoryStartDates.clear();
    for (const auto& [idText, startDate] : data["HairAccessories"].members()) {
        // The reply uses ids as text keys. A key "4512" becomes the id 4512, under which the next
        // line files the start date.
        hairAccessoryIds.push_back(leadingNumber(idText));
        hairAccessoryStartDates[hairAccessoryIds.back()] = startDate.GetInt();
    }
}

// Rebuilds both directions from the catalogue, where an accessory's secondary title names its
// hair. Accessory 7, named "Bow" with the secondary title "Bob", adds "Bob" to the hairs of "Bow"
// and 7 to the accessories of "Bob". Ids that the catalogue can't supply are skipped.
void StoreData::setupHairToAccessories()
{
    hairToAccessories.clear();
    accessoryNameToHairs.clear();
    for (const std::int32_t id : hairAccessoryIds) {
        if (const auto garments = readGarments(id)) {
            const std::string hairName(garments->getSecondaryTitle(id));
            accessoryNameToHairs[std::string(garments->getName(id))].push_back(hairName);
            hairToAccessories[hairName].insert(id);
        }
    }
}

bool StoreData::isInStore(std::int32_t garmentId) const
{
    // Searches the sorted copy, because storeGarmentIds keeps the server's order and a binary
    // search would fail on it.
    return isLoaded && std::ranges::binary_search(sortedStoreGarmentIds, garmentId);
}

bool StoreData::isReward(std::int32_t garmentId) const
{
    return isLoaded && std::ranges::binary_search(rewardItemIds, garmentId);
}

bool StoreData::isPurchasableReward(std::int32_t garmentId) const
{
    return isLoaded && std::ranges::binary_search(purchasableRewardItemIds, garmentId);
}

// Returns a copy, which is empty for a hair without accessories.
std::set<std::int32_t> StoreData::getHairAccessoriesForHair(const std::string& hairName) const
{
    const auto found = hairToAccessories.find(hairName);
    return found == hairToAccessories.end() ? std::set<std::int32_t>() : found->second;
}

// An unknown accessory gets the largest 32-bit number, so that it compares as later than any other
// start date.
std::int32_t StoreData::getHairAccessoryStartDate(std::int32_t accessoryId) const
{
    const auto found = hairAccessoryStartDates.find(accessoryId);
    return found == hairAccessoryStartDates.end() ? std::numeric_limits<std::int32_t>::max() : found->second;
}

} // namespace velloquin
