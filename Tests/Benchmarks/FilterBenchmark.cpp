/*
 * Times the filter model on a generated catalogue that uses every garment id below the limit.
 * Building the model is compared with a bare read of the same fields from the same reply, and
 * recounting a full selection is compared with one frame at 60 per second.
 * `installLargestCatalogue` has to run first in either case, since it installs the garments and
 * brands and returns the parsed reply that `setupData` takes.
 */
#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/FilterWorld.h"

namespace {

using namespace velloquin;

constexpr int kBrandCount = 200;

// Garment values are given by position, so they must follow the member order of
// `test::FiledGarment`; many neighbours are strings, and swapping two of them would still compile.
// Garment 29, for example, is Type 12, Cut 4, Color 10, brand 29, year 2011, with no second colour
// because 29 is not a multiple of 3, and with the last flag set.
GameJSONValue installLargestCatalogue()
{
    std::vector<test::FiledGarment> garments;
    for (std::int32_t id = 1; id < kGarmentIdLimit; ++id) {
        const auto oneOf = [id](const char* stem, int count) { return stem + std::to_string(id % count); };
        garments.push_back({id, oneOf("Type ", 17), oneOf("Cut ", 5), oneOf("Color ", 19), id % kBrandCount,
                            2010 + id % 7, "Fall", id % 3 ? "" : oneOf("Color ", 11), oneOf("Cloth ", 23), "",
                            oneOf("Print ", 13), "", id % 29 == 0});
    }
    // Covers ids 0 to 199, the whole range of `id % kBrandCount`. The names are neither in id
    // order nor unique: brands 1, 2 and 3 are "Brand 37", "Brand 74" and "Brand 10", and from 101
    // on they repeat, so brands 0 and 101 are both "Brand 0".
    for (int id = 0; id < kBrandCount; ++id) {
        ModelsCache::singleton()->storeModels(parseJson(R"([{"$": "BrandData", "id": )" + std::to_string(id) +
                                                        R"(, "name": "Brand )" + std::to_string(id * 37 % 101) +
                                                        "\"}]"));
    }
    return parseJson(test::installCatalogue(garments));
}

/// Reads the ids and the fields that the loaders read, and keeps nothing.
void walkCatalogue(const GameJSONValue& reply)
{
    const auto garments = readGarments();
    for (const auto& element : reply["GarmentData"].elements()) {
        const std::int32_t id = element.GetInt();
        if (!garments->isValidIndex(id) || garments->getSuperType(id) != "garment")
            continue;
        std::size_t sum = garments->getBrandId(id) + garments->getYear(id) + garments->isActiveWear(id);
        for (const std::string_view text :
             {garments->getCollection(id), garments->getGameColor(id), garments->getGameColor2(id),
              garments->getPattern(id), garments->getPattern2(id), garments->getMaterial(id),
              garments->getMaterial2(id), garments->getUserFilterType(id), garments->getUserSubFilterType(id)})
            sum += text.size();
        // Without a use of the sum the compiler could drop the reads, and the reference time would
        // shrink.
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

YARDSTICK(BuildFilters)
{
    const GameJSONValue reply = installLargestCatalogue();
    const double walk = yardstick::seconds([&] { walkCatalogue(reply); });
    const double build = yardstick::seconds([&] {
        // Cleared inside the timed call, so that each run starts from a model marked as not
        // loaded.
        filterData().isLoaded = false;
        filterData().setupData(reply);
    });
    yardstick::report("build_filters_150k", build, walk, 3);
}

YARDSTICK(RecomputeSelection)
{
    FilterData& model = filterData();
    model.setupData(installLargestCatalogue());
    // The worst that a player can do: every value of every category.
    for (const FilterInfo& category : model.categories) {
        // The selecting is done before the clock starts; only the recount below is timed.
        for (const auto& [name, value] : category.values)
            model.select(value.get());
    }
    const double recompute = yardstick::seconds([&] { model.updateFilterCategoryCount(); });
    yardstick::report("recompute_selection_150k", recompute, 1.0 / 60, 1);
}
