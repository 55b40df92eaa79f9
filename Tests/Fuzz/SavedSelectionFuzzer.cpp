// Any text reads as a selection that survives being saved and read again.

#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Filters/Model/SavedSelection.h"
#include "Tests/Support/FilterWorld.h"

#include <cstdint>
#include <cstdlib>

using namespace velloquin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::string_view kSeparator = "~`*";
    FilterData& model = filterData();
    // The model outlives a run, so the sample filters are built only while none are loaded.
    if (!model.isLoaded)
        test::buildSampleFilters();

    model.clearFilterData();
    readSelection(model, {reinterpret_cast<const char*>(data), size}, kSeparator);
    // A copy, because the model is cleared before the saved text is read back.
    const FilterData::Selection read = model.currentFilters;
    const std::string saved = writeSelection(model, kSeparator);

    model.clearFilterData();
    readSelection(model, saved, kSeparator);
    // The two selections are compared, not the texts, so the input may differ from what is
    // written.
    if (model.currentFilters != read)
        std::abort();
    return 0;
}
