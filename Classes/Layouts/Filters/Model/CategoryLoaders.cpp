/*
 * Files garment ids under the filter values they belong to, one loader for each category in the
 * table at the end. A loader walks the ids through forEachGarment, which drops whatever is not
 * clothing, and asks a ValueMaker for the value of each name, made on first sight.
 * FilterData::runLoaders looks up the category and runs the loaders side by side. This works
 * without a lock on the model because no two entries of the table share a category.
 */
#include "Layouts/Filters/Model/CategoryLoaders.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Filters/Model/FilterData.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace velloquin {

namespace {

using Catalogue = GarmentDataManager;
using TextGetter = std::string_view (Catalogue::*)(std::int32_t) const;

// The catalogue may hold "-" or "null" where a garment lacks an attribute. Without this test they
// would become filter values of their own.
bool isValidName(std::string_view name)
{
    return !name.empty() && name != "-" && name != "null";
}

/// Visits the ids that are clothes, rather than hair, makeup or built-in pieces.
template <class Visitor>
void forEachGarment(const GarmentIds& ids, Visitor visit)
{
    // One handle serves the whole walk, so text views taken from the catalogue are used only while
    // it is held.
    const auto catalogue = readGarments();
    for (const std::int32_t id : ids) {
        // The index is checked first, so an id that the catalogue does not know is skipped before
        // its data is read.
        if (catalogue->isValidIndex(id) && catalogue->getSuperType(id) == "garment")
            visit(*catalogue, id);
    }
}

/// Makes the values of one category as their names turn up.
class ValueMaker {
public:
    ValueMaker(FilterInfo& category, int categoryIndex) : category_(category), categoryIndex_(categoryIndex) {}

    // The reference stays good while more values are added, because the map holds pointers to
    // separately allocated values. loadBrands, loadSeasons and loadOthers rely on this when they
    // keep pointers.
    FilterDataInfo& value(std::string_view name)
    {
        FilterDataInfo* known = category_.findValue(name);
        return known ? *known : create(category_.values, name);
    }

    /// The same, for a category whose values remember the order they were made in.
    FilterDataInfo& numberedValue(std::string_view name)
    {
        FilterDataInfo& found = value(name);
        // A negative index marks a value that has just been made. It is already in the map, hence
        // the minus one: the third value made gets 2, and keeps it when its name turns up again.
        if (found.orderIndex < 0)
            found.orderIndex = static_cast<int>(category_.values.size()) - 1;
        return found;
    }

    FilterDataInfo& subValue(FilterDataInfo& parent, std::string_view name)
    {
        if (FilterDataInfo* known = parent.findSubValue(name))
            return *known;
        FilterDataInfo& made = create(parent.subValues, name);
        // The parent's name tells a sub-value from a top-level one. Its category is still that of
        // the parent, since create() fills it in for both.
        made.parentName = parent.name;
        made.isSubType = true;
        return made;
    }

private:
    FilterDataInfo& create(FilterValues& values, std::string_view name)
    {
        auto made = std::make_unique<FilterDataInfo>();
        made->category = category_.name;
        made->name = name;
        made->categoryIndex = categoryIndex_;
        // Callers look the name up first, so this always inserts. For a name already present,
        // emplace would drop the new value and give back the old one.
        return *values.emplace(name, std::move(made)).first->second;
    }

    FilterInfo& category_;
    int categoryIndex_;
};

void loadBrands(FilterInfo& category, int categoryIndex, const GarmentIds& ids)
{
    ValueMaker maker(category, categoryIndex);
    // Saves turning the brand id into text for every garment. The value's name is the id in
    // decimal, such as "261", and sortByBrandName turns it back into a number.
    std::unordered_map<std::int32_t, FilterDataInfo*> byBrandId;
    forEachGarment(ids, [&](const Catalogue& catalogue, std::int32_t id) {
        const std::int32_t brandId = catalogue.getBrandId(id);
        // A new id yields a null pointer here, which is filled in through the reference.
        FilterDataInfo*& brand = byBrandId[brandId];
        if (!brand)
            brand = &maker.value(std::to_string(brandId));
        brand->garmentIds.push_back(id);
    });
}

/// A year and a season's priority, which compare as dates do.
using SeasonDate = std::pair<std::int32_t, int>;

std::optional<SeasonDate> currentSeasonDate()
{
    const auto game = readModel<GameDataObject>();
    // With no game model there is no current date, and makeSeason then holds no season back.
    if (!game)
        return std::nullopt;
    return SeasonDate(game->currentYear, FilterData::getSeasonPriority(game->currentSeason));
}

void loadSeasons(FilterInfo& category, int categoryIndex, const GarmentIds& ids)
{
    const std::optional<SeasonDate> now = currentSeasonDate();
    ValueMaker maker(category, categoryIndex);
    const auto makeSeason = [&](std::int32_t year, std::string_view collection) -> FilterDataInfo* {
        // Pairs compare the year first. If it is now Fall 2016, or (2016, 300), Winter 2016 at
        // (2016, 400) is left out, while Spring 2016 at (2016, 100) and Fall 2016 itself are kept.
        // A collection of unknown name has priority 0 and so counts as the earliest of its year.
        if (now && SeasonDate(year, FilterData::getSeasonPriority(collection)) > *now)
            return nullptr;
        FilterDataInfo& season = maker.numberedValue(std::to_string(year) + " " + std::string(collection));
        // Runs once for each pair of year and collection, so no name is listed twice. Names stay
        // in the order they are first met, as orderValues does not touch seasons.
        category.valueNames.push_back(season.name);
        return &season;
    };

    // Null for a season that is still to come.
    std::map<std::pair<std::int32_t, std::string_view>, FilterDataInfo*> seasons;
    forEachGarment(ids, [&](const Catalogue& catalogue, std::int32_t id) {
        // A new entry starts as null, and a season still to come stays null. Only isNew tells the
        // two apart, so makeSeason is not called again for later garments of a future season.
        const auto [entry, isNew] = seasons.try_emplace({catalogue.getYear(id), catalogue.getCollection(id)});
        if (isNew)
            entry->second = makeSeason(entry->first.first, entry->first.second);
        if (entry->second)
            entry->second->garmentIds.push_back(id);
    });
}

// Says what happens to a garment whose first name is not valid. With NeedsFirst it is skipped,
// even if it has a second name; with StandsAlone the second name counts by itself. A pattern pair
// of "-" and "Dots" is filed under "Dots", but a colour pair of "-" and "Red" is filed nowhere.
enum class SecondName { NeedsFirst, StandsAlone };

/// For the attributes of which a garment has up to two.
template <TextGetter getFirst, TextGetter getSecond, SecondName rule>
void loadPairs(FilterInfo& category, int categoryIndex, const GarmentIds& ids)
{
    ValueMaker maker(category, categoryIndex);
    forEachGarment(ids, [&](const Catalogue& catalogue, std::int32_t id) {
        if (const std::string_view first = (catalogue.*getFirst)(id); isValidName(first))
            maker.value(first).garmentIds.push_back(id);
        else if (rule == SecondName::NeedsFirst)
            return;
        if (const std::string_view second = (catalogue.*getSecond)(id); isValidName(second))
            maker.value(second).garmentIds.push_back(id);
    });
}

void loadTypes(FilterInfo& category, int categoryIndex, const GarmentIds& ids)
{
    ValueMaker maker(category, categoryIndex);
    forEachGarment(ids, [&](const Catalogue& catalogue, std::int32_t id) {
        const std::string_view typeName = catalogue.getUserFilterType(id);
        if (!isValidName(typeName))
            return;
        FilterDataInfo& type = maker.numberedValue(typeName);
        // The garment goes under its type whether or not it has a sub-type, so the type's list
        // covers those of its sub-types.
        type.garmentIds.push_back(id);
        if (const std::string_view subName = catalogue.getUserSubFilterType(id); isValidName(subName))
            maker.subValue(type, subName).garmentIds.push_back(id);
    });
}

std::unordered_set<std::int64_t> designerBrandIds()
{
    std::unordered_set<std::int64_t> ids;
    for (const BrandDataObject* brand : readModels<BrandDataObject>()) {
        if (brand->isDesigner)
            ids.insert(brand->id);
    }
    return ids;
}

void loadOthers(FilterInfo& category, int categoryIndex, const GarmentIds& ids)
{
    const auto designerBrands = designerBrandIds();
    ValueMaker maker(category, categoryIndex);
    FilterDataInfo* activeWear = nullptr;
    FilterDataInfo* designer = nullptr;
    forEachGarment(ids, [&](const Catalogue& catalogue, std::int32_t id) {
        // The four values are made together at the first piece of clothing, so without one the
        // category stays empty. "Unworn" and "Prizes" get no ids here: addUnowrnFilterData and
        // addPrizeFilterData fill them, and find nothing to fill unless they exist.
        if (!activeWear) {
            maker.value(filter_value::kUnworn);
            maker.value(filter_value::kPrizes);
            activeWear = &maker.value(filter_value::kActiveWear);
            designer = &maker.value(filter_value::kDesigner);
        }
        if (catalogue.isActiveWear(id))
            activeWear->garmentIds.push_back(id);
        if (designerBrands.contains(catalogue.getBrandId(id)))
            designer->garmentIds.push_back(id);
    });
}

// A category may appear only once, as two loaders would otherwise write to it at the same time.
constexpr CategoryLoader kLoaders[] = {
    {filter_category::kBrand, loadBrands},
    {filter_category::kSeason, loadSeasons},
    {filter_category::kColor, loadPairs<&Catalogue::getGameColor, &Catalogue::getGameColor2, SecondName::NeedsFirst>},
    {filter_category::kPattern, loadPairs<&Catalogue::getPattern, &Catalogue::getPattern2, SecondName::StandsAlone>},
    {filter_category::kMaterial, loadPairs<&Catalogue::getMaterial, &Catalogue::getMaterial2, SecondName::NeedsFirst>},
    {filter_category::kType, loadTypes},
    {filter_category::kOther, loadOthers},
};

} // namespace

std::span<const CategoryLoader> categoryLoaders()
{
    return kLoaders;
}

} // namespace velloquin
