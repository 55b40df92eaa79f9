// Loads the input as each of the three catalogues and asks them everything.

#include "Data/Catalogue/Catalogues.h"

#include <cstdint>
#include <string>

using namespace velloquin;

namespace {

// Builds a fresh reader from the input for each of three catalogue types, then puts that type's
// questions to it for the ids from its lowest to its highest, both included. The answers are
// dropped, so only a crash or a sanitizer's report can fail a run.
template <class Reader, class Ask>
void loadAndAsk(const std::string& bytes, Ask ask)
{
    Reader reader;
    reader.initWithBytes(bytes);
    reader.getIndexForString(0, "name");
    // The counter is wider than the 32-bit id passed on, so a highest id of 2147483647 still ends
    // the loop: the counter steps to 2147483648 instead of overflowing.
    for (std::int64_t id = reader.getMin(); id <= reader.getMax(); ++id)
        ask(reader, static_cast<std::int32_t>(id));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    loadAndAsk<GarmentDataManager>(bytes, [](const GarmentDataManager& garments, std::int32_t id) {
        for (const char* key : {"name", "title", "supertype", "color", "material", "pattern", "season", "price"})
            garments.getValueByName(key, std::to_string(id));
        garments.getFilterTags(id);
        garments.getGarmentMetadata(id);
    });
    loadAndAsk<SilhouetteDataManager>(bytes, [](const SilhouetteDataManager& silhouettes, std::int32_t id) {
        silhouettes.getTechType(id);
        silhouettes.getMeshInfo(id);
    });
    loadAndAsk<AvatarDataManager>(bytes, [](const AvatarDataManager& avatars, std::int32_t id) {
        avatars.getBodyInfo(id);
        avatars.getBodyTypes();
    });
    return 0;
}
