/*
 * Writes garments into the binary catalogue format, has the game's data manager load the bytes,
 * and builds the shared filter model from a matching reply. Texts are stored once per table and
 * garments refer to them by index. The sample build resets the model, stores brands and closet,
 * installs the catalogue and only then sets the filters up; the two query functions read that same
 * shared model, so they describe whatever was built last.
 */
#include "Tests/Support/FilterWorld.h"

#include "Data/Catalogue/BinaryDataManager.h"
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Tests/Support/CatalogueBuilder.h"

#include <map>
#include <stdexcept>

namespace test {

using namespace velloquin;

namespace {

using Table = GarmentDataManager::Table;

// Ties a text field of FiledGarment to its place in the garment's record and to the string table
// its index points into.
struct TextColumn {
    std::string FiledGarment::*field;
    int offset;
    Table table;
};

// Fields may share a table: color and color2 both use kGameColors, so "Red" has one index
// whichever of them names it. Each of these columns is one byte wide, which limits how large an
// index can get.
constexpr TextColumn kTextColumns[] = {
    {&FiledGarment::superType, 59, Table::kSuperTypes},       {&FiledGarment::color, 63, Table::kGameColors},
    {&FiledGarment::color2, 64, Table::kGameColors},          {&FiledGarment::material, 65, Table::kMaterials},
    {&FiledGarment::material2, 66, Table::kMaterials},        {&FiledGarment::pattern, 67, Table::kPatterns},
    {&FiledGarment::pattern2, 68, Table::kPatterns},          {&FiledGarment::type, 69, Table::kUserFilterTypes},
    {&FiledGarment::subType, 70, Table::kUserSubFilterTypes}, {&FiledGarment::collection, 72, Table::kCollections},
    {&FiledGarment::skinColor, 60, Table::kSkinColors},
};
constexpr int kNameOffset = 39;
constexpr int kFlagsOffset = 47;
constexpr int kBrandOffset = 55;
constexpr int kYearOffset = 57;
// Bit 2 of the flags, so an active wear garment stores 4 and the others 0.
constexpr int kActiveWearFlag = 1 << 2;

} // namespace

std::string installCatalogue(const std::vector<FiledGarment>& garments)
{
    // The first and last entries give the id range, 1 to 9 for the sample, so the list must not be
    // empty and must be in ascending order of id.
    auto builder = CatalogueBuilder::garments(garments.front().id, garments.back().id);
    std::map<std::pair<Table, std::string>, std::int32_t> indexes;
    const auto indexOf = [&](Table table, const std::string& text) {
        // A new entry starts at index 0, and an empty text keeps it without being added to the
        // table, so 0 stands for "no text". A repeated text finds its entry: garment 3's "Red"
        // gets the index that garment 1's made.
        const auto [entry, isNew] = indexes.try_emplace({table, text});
        if (isNew && !text.empty())
            entry->second = builder.addString(table, text);
        return entry->second;
    };

    std::string ids;
    for (const FiledGarment& garment : garments) {
        builder.number(garment.id, kNameOffset, 4, indexOf(Table::kNames, garment.name))
            .number(garment.id, kFlagsOffset, 4, garment.isActiveWear ? kActiveWearFlag : 0)
            .number(garment.id, kBrandOffset, 2, garment.brandId)
            .number(garment.id, kYearOffset, 2, garment.year);
        for (const TextColumn& column : kTextColumns)
            builder.number(garment.id, column.offset, 1, indexOf(column.table, garment.*column.field));
        ids += (ids.empty() ? "" : ",") + std::to_string(garment.id);
    }
    // Any result but 0 means that the bytes were not accepted.
    if (BinaryDataManager::getInstance()->garmentDataManager.initWithBytes(builder.bytes()) != 0)
        throw std::runtime_error("the catalogue was refused");

    return R"({"filter_id": ["s", "b", "t", "c", "m", "p", "o"],
               "filter_names": {"s": "Season", "b": "Brand", "t": "Type", "c": "Color", "m": "Material",
                                "p": "Pattern", "o": "Other"},
               "GarmentData": [)" +
           ids + "]}";
}

void forgetFilters()
{
    // Assigns over the one shared model, so whoever calls filterData() next sees the empty state.
    filterData() = FilterData();
}

void buildSampleFilters()
{
    forgetFilters();
    ModelsCache::singleton()->storeModels(parseJson(R"([
        {"$": "BrandData", "id": 12, "name": "Acme Co"},
        {"$": "BrandData", "id": 7, "name": "bijou"},
        {"$": "BrandData", "id": 261, "name": "Tivro Collection"},
        {"$": "UserGarmentsData", "id": 7, "garments": [1, 2, 5], "unused_garments": [2], "tag_data": {
            "hair_style": {"Long": 1, "Shoulder Length": 2, "Curly": 3, "Updo": 4},
            "hair_color": {"Black": 11, "Brown": 12, "Red": 13, "Blonde": 14},
            "tag_resource_data": {"1": "Long", "2": "Shoulder Length", "3": "Curly", "4": "Updo",
                                  "11": "Black", "12": "Brown", "13": "Red", "14": "Gold"}}}])"));
    // Fields left out keep the defaults of FiledGarment: garment 1 has brand 12, year 2016 and
    // collection "Summer". Designated initialisers must follow the order in which the struct
    // declares its fields.
    const std::string reply = installCatalogue({
        {.id = 1, .type = "Dresses", .subType = "Maxi", .color = "Red", .material = "Silk", .pattern = "Floral"},
        {.id = 2, .type = "Dresses", .subType = "Mini", .color = "Blue", .brandId = 7, .material = "Denim"},
        {.id = 3, .type = "Dresses", .color = "Red", .brandId = 7, .material = "Lace", .pattern = "Polka Dot"},
        {.id = 4,
         .type = "Dresses",
         .subType = "Gowns",
         .color = "Green",
         .collection = "Spring",
         .material = "Sequin"},
        {.id = 5, .type = "Tops", .subType = "Blouses", .color = "Blue", .color2 = "Red", .pattern = "Stripes"},
        {.id = 6, .type = "Tops", .subType = "Tanks", .color = "White", .brandId = 261, .isActiveWear = true},
        {.id = 7, .type = "Bags", .subType = "Totes", .color = "Black", .year = 2015, .collection = "Winter"},
        {.id = 8, .type = "Bags", .subType = "Clutches", .color = "Gold", .brandId = 261, .material = "Leather"},
        {.id = 9, .type = "Shoes", .color = "Red", .brandId = 99, .material = "Tweed", .pattern = "Leopard"},
    });
    // The 7 matches the id of the UserGarmentsData stored above, whose closet holds garments 1, 2
    // and 5, with 2 unused.
    filterData().addUnowrnFilterData(7);
    filterData().setShopGarments({9, 8, 7, 6, 5, 4, 3, 2, 1});
    filterData().setupData(parseJson(reply));
}

std::vector<std::int32_t> passingSampleGarments()
{
    std::vector<std::int32_t> ids;
    // Counts upwards, so the result is in ascending order although the shop list above runs from 9
    // down to 1.
    for (std::int32_t id = 1; id <= 9; ++id) {
        if (filterData().garmentIDPassesFilter(id, true))
            ids.push_back(id);
    }
    return ids;
}

std::vector<std::string> selectedFilters()
{
    std::vector<std::string> keys;
    // Copies the keys alone, in the order in which the selection's container yields them.
    for (const auto& [key, value] : filterData().currentFilters)
        keys.push_back(key);
    return keys;
}

} // namespace test
