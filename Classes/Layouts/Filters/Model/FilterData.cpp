// Building the filter model and looking its values up.
#include "Layouts/Filters/Model/FilterData.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/Filters/Model/CategoryLoaders.h"
#include "Layouts/Filters/Model/GarmentLists.h"
#include "UI/UIHost.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <future>

namespace velloquin {

using namespace filter_category;

namespace {

// An id that createCategories adds itself, so it needs no entry in the reply's "filter_names".
constexpr const char* kEventsFilterId = "events";
constexpr const char* kSubTypesKey = "user_sub_filter_type";

// Values of these categories are read from the reply. The loaders make those of the categories in
// their own table.
bool isListedByServer(const std::string& category)
{
    return category == "Test Garments" || category == "Detail Icons";
}

/// Stays within the list whatever the comparison answers, which std::sort does not promise.
void insertionSort(std::vector<std::string>& names, bool (*comesFirst)(const std::string&, const std::string&))
{
    for (std::size_t next = 1; next < names.size(); ++next) {
        for (std::size_t i = next; i > 0 && comesFirst(names[i], names[i - 1]); --i)
            std::swap(names[i], names[i - 1]);
    }
}

} // namespace

FilterData* FilterData::singleton()
{
    // The instance is never deleted, so the pointer stays valid until the process ends.
    static FilterData* const instance = new FilterData;
    return instance;
}

void FilterData::setupData(const GameJSONValue& reply)
{
    const bool hasDesigners = designerBrandExists();
    // A loaded model is rebuilt only when designer brands have appeared or gone since, because
    // that decides whether the designer category exists.
    if (isLoaded && hasDesigners == designerBrandsPresent)
        return;
    designerBrandsPresent = hasDesigners;

    tearDown();
    // Set before the names are looked for, so a reply without "filter_names" leaves an empty model
    // that counts as loaded.
    isLoaded = true;
    if (!reply.HasMember("filter_names"))
        return;

    garmentFieldCategories = {
        {"game_color", kColor},      {"material", kMaterial}, {"pattern", kPattern},
        {"user_filter_type", kType}, {kSubTypesKey, kType},   {"brand_id", kBrand},
        {"Season", kSeason},         {"designer", kDesigner}, {"Other", kOther},
    };
    // The order of these steps matters. The loaders need the finished list of categories,
    // orderValues needs the values they make, and the unworn garments need the "Unworn" value that
    // loadOthers creates.
    createCategories(reply);

    GarmentIds garmentIds;
    getIntValuesFromArray(reply, "GarmentData", garmentIds);
    runLoaders(garmentIds);
    orderValues();
    // Uses the id kept from an earlier call, so a rebuilt model gets its unworn garments back.
    addUnowrnFilterData(userGarmentsId_);
}

void FilterData::tearDown()
{
    clear();
    // The categories own their values, so pointers to those values must not be used after this.
    categories.clear();
    filterBitSet.reset();
}

void FilterData::createCategories(const GameJSONValue& reply)
{
    // The events id goes first and is never skipped, so its category has index 0.
    std::vector<std::string> filterIds{kEventsFilterId};
    getStringValuesFromArray(reply, "filter_id", filterIds);

    const GameJSONValue names = reply["filter_names"];
    for (const std::string& filterId : filterIds) {
        if (filterId != kEventsFilterId && !names.HasMember(filterId))
            continue;
        FilterInfo category;
        category.filterId = filterId;
        category.name = filterId == kEventsFilterId ? kChallenge : names[filterId].GetString();
        if (category.name == kDesigner && !designerBrandsPresent)
            continue;

        // Taken after the skips, so it equals the place the category is about to get. If the
        // second of three ids is skipped, the third gets index 1, not 2.
        const int position = static_cast<int>(categories.size());
        if (isListedByServer(category.name))
            readServerValues(reply, category, position);
        if (category.name == kSeason)
            seasonCategoryIndex = position;
        // Moving the category leaves its values where they are on the heap.
        categories.push_back(std::move(category));
    }
}

void FilterData::readServerValues(const GameJSONValue& reply, FilterInfo& category, int categoryIndex)
{
    const GameJSONValue idLists = reply["filter_data"][category.filterId];
    for (const auto& element : reply[category.filterId].elements()) {
        const std::string name = element.GetString();
        // A name for which the reply has no list of ids gets no value.
        if (!idLists.HasMember(name))
            continue;
        auto value = std::make_unique<FilterDataInfo>();
        value->category = category.name;
        value->name = name;
        value->categoryIndex = categoryIndex;
        getIntValuesFromArray(idLists, name, value->garmentIds);
        getSubTypes(reply, *value);
        category.values[name] = std::move(value);
    }
}

void FilterData::getSubTypes(const GameJSONValue& reply, FilterDataInfo& value)
{
    // A key counts as sent only if it stands both at the top of the reply and inside
    // "filter_data".
    const auto isSent = [&](const char* key) { return reply.HasMember(key) && reply["filter_data"].HasMember(key); };
    if (!(isSent(kSubTypesKey) && value.name != filter_value::kPreviousSeasons) && !isSent("season_sub"))
        return;

    for (const auto& element : reply[kSubTypesKey][value.name].elements()) {
        if (!element.IsString())
            continue;
        auto subValue = std::make_unique<FilterDataInfo>();
        // Holds the parent value's name, unlike the sub-values made by the loaders, which hold the
        // category's name. For this reason find() searches for a sub-value in all categories.
        subValue->category = value.name;
        subValue->name = element.GetString();
        subValue->isSubType = true;
        subValue->categoryIndex = value.categoryIndex;
        value.subValues[element.GetString()] = std::move(subValue);
    }
}

void FilterData::runLoaders(const GarmentIds& garmentIds)
{
    std::vector<std::future<void>> threads;
    for (const CategoryLoader& loader : categoryLoaders()) {
        // The async policy starts the loader at once instead of at get(). Capturing by reference
        // is sound: `loader` refers to an entry of the static table, and the ids outlive the
        // threads because this method waits for them. The categories list must not grow or shrink
        // meanwhile, as each loader holds a pointer into it.
        threads.push_back(std::async(std::launch::async, [&] {
            // A category that the reply did not name is passed over.
            if (FilterInfo* category = getFilterInfo(loader.category))
                loader.load(*category, indexOf(category), garmentIds);
        }));
    }
    for (std::future<void>& thread : threads)
        thread.get();
}

void FilterData::orderValues()
{
    // Seasons are absent because loadSeasons has already listed their names; adding them here
    // would list each one twice.
    for (const char* name : {kBrand, kColor, kPattern, kMaterial, kType}) {
        FilterInfo* category = getFilterInfo(name);
        if (!category)
            continue;
        for (const auto& [valueName, value] : category->values)
            category->valueNames.push_back(valueName);
        // Brand values are named by id, so they have to be compared by the names of the brands
        // behind them.
        insertionSort(category->valueNames, category->name == kBrand ? sortByBrandName : sortByName);
    }
}

void FilterData::addUnowrnFilterData(std::int64_t userGarmentsId)
{
    // Stored before the early return, so that setupData can use the id even if the model was not
    // yet built when it came.
    userGarmentsId_ = userGarmentsId;
    FilterDataInfo* unworn = getFilterInfoByName(filter_value::kUnworn, kOther);
    const auto closet = readModel<UserGarmentsDataObject>(userGarmentsId);
    if (!unworn || !closet)
        return;
    unworn->garmentIds = closet->unwornGarments();
}

void FilterData::addPrizeFilterData(const GarmentIds& garmentIds)
{
    // Replaces the earlier list, and does nothing before the "Prizes" value exists.
    if (FilterDataInfo* prizes = getFilterInfoByName(filter_value::kPrizes, kOther))
        prizes->garmentIds = garmentIds;
}

FilterInfo* FilterData::getFilterInfo(std::string_view name)
{
    const auto found = std::ranges::find(categories, name, &FilterInfo::name);
    // Points into the vector, so the result holds only until the categories are rebuilt.
    return found == categories.end() ? nullptr : &*found;
}

FilterDataInfo* FilterData::getFilterInfoByName(std::string_view value, std::string_view category)
{
    const FilterInfo* found = getFilterInfo(category);
    return found ? found->findValue(value) : nullptr;
}

FilterDataInfo* FilterData::find(const FilterValueKey& key)
{
    if (!key.isSubType) {
        // The "used" value lives outside the categories and has to be tried separately. The whole
        // key must match, not just the category.
        const bool isUsed = key.category == filter_value::kUsed && key == usedFilterInfo.key();
        return isUsed ? &usedFilterInfo : getFilterInfoByName(key.name, key.category);
    }
    // A sub-value that the server listed does not name the category it is in.
    for (const FilterInfo& category : categories) {
        for (const auto& [name, value] : category.values) {
            // The name alone is not enough, since sub-values of different parents may share it;
            // the full key decides.
            if (FilterDataInfo* subValue = value->findSubValue(key.name); subValue && subValue->key() == key)
                return subValue;
        }
    }
    return nullptr;
}

// Sorts the caller's list in place, so `excluded` may come back in another order.
GarmentIds FilterData::getShopMinuGarments(GarmentIds& excluded) const
{
    // A value's garments are filed in the catalogue's order, so they mostly ascend already.
    if (!std::ranges::is_sorted(excluded))
        std::ranges::sort(excluded);
    return idsWithout(shopGarmentIds_, excluded);
}

GarmentIds FilterData::getShopAndUnwornGarments(GarmentIds ids) const
{
    // A copy of the user's garments, so sorting it in the next call leaves the model's own list
    // alone. With ids {7}, shop garments {1, 2, 3} and owned {2}, the result is 7, 1, 3.
    GarmentIds owned = readField(UIHost::current().cachedUserId(), &UserGarmentsDataObject::garments);
    appendIds(ids, getShopMinuGarments(owned));
    return ids;
}

void FilterData::getStringValuesFromArray(const GameJSONValue& json, std::string_view key,
                                          std::vector<std::string>& out)
{
    // Adds to what `out` already holds. createCategories depends on this to keep the events id at
    // the front.
    for (const auto& element : json[key].elements())
        out.push_back(element.GetString());
}

void FilterData::getIntValuesFromArray(const GameJSONValue& json, std::string_view key, GarmentIds& out)
{
    const GarmentIds ids = json[key].GetInts();
    out.insert(out.end(), ids.begin(), ids.end());
}

bool FilterData::designerBrandExists()
{
    const auto brands = readModels<BrandDataObject>();
    return std::any_of(brands.begin(), brands.end(), [](const BrandDataObject* brand) { return brand->isDesigner; });
}

int FilterData::getSeasonPriority(std::string_view collection)
{
    // The numbers only order the seasons within a year. The match is exact, so "fall" gets 0, as
    // an unknown name does.
    static constexpr std::pair<std::string_view, int> kPriorities[] = {
        {"Spring", 100}, {"Summer", 200}, {"Fall", 300}, {"Winter", 400}};
    for (const auto& [season, priority] : kPriorities) {
        if (season == collection)
            return priority;
    }
    return 0;
}

bool FilterData::sortByName(const std::string& a, const std::string& b)
{
    // Lower case on both sides puts "apple" before "Banana", which plain comparison would reverse.
    return StringUtil::strtolower(a) < StringUtil::strtolower(b);
}

bool FilterData::sortByBrandName(const std::string& a, const std::string& b)
{
    const auto first = readModel<BrandDataObject>(StringUtil::convert<long>(a));
    const auto second = readModel<BrandDataObject>(StringUtil::convert<long>(b));
    // False in both directions when either brand has no model, so such an id ranks level with all
    // others. That is no strict weak ordering, which std::sort requires, and is why orderValues
    // uses insertionSort.
    return first && second && sortByName(first->name, second->name);
}

} // namespace velloquin
