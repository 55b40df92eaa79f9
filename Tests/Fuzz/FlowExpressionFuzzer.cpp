// Any text as a tutorial's expression, data path and value, which instruction sets bring from the server. Whatever
// they hold, each test answers, a number reads as a stream reads one, and what is written under a session path reads
// back as written.
//
// The input is the expression, a line break, the data path, a line break and the value.

#include "Tests/Fuzz/Lines.h"
#include "Tutorials/GuidedFlowUtil.h"
#include "Utilities/StringUtil.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace velloquin;
using fuzz::takeLine;

namespace {

/// The C library's own reading of a leading decimal number, which saturates as a stream does, and stops at a NUL as a
/// stream stops at any other character that is no digit.
std::int64_t libraryReading(std::string_view text)
{
    const std::string copy(text);
    return std::strtoll(copy.c_str(), nullptr, 10);
}

/// The comparisons with a number's own decimal text hold for that number, and those against it fail.
void checkComparisonsWith(std::int64_t value)
{
    const std::string decimal = StringUtil::convert(value);
    for (const char* holds : {"=", ">=", "<="}) {
        if (!GuidedFlowUtil::evaluateAsInt64(holds + decimal, value))
            std::abort();
    }
    for (const char* fails : {"!=", "<", ">"}) {
        if (GuidedFlowUtil::evaluateAsInt64(fails + decimal, value))
            std::abort();
    }
}

void checkWrittenReadsBack(GuidedFlowUtil& store, std::string_view key, const std::string& value)
{
    if (key.empty())
        return;
    const std::string path = std::string(GuidedFlowUtil::kSessionData) + "." + std::string(key);
    store.writeData(path, value);
    if (store.readStringData(path) != value || store.readInt64Data(path) != GuidedFlowUtil::parseInt64(value))
        std::abort();
    const std::int64_t number = GuidedFlowUtil::parseInt64(value);
    store.writeData(path, number);
    if (store.readInt64Data(path) != number)
        std::abort();
    store.writeData(path, !value.empty());
    if (store.readBoolData(path) != !value.empty())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view expr = takeLine(input);
    const std::string_view path = takeLine(input);
    const std::string value(input);

    const std::int64_t number = GuidedFlowUtil::parseInt64(value);
    if (number != libraryReading(value))
        std::abort();
    checkComparisonsWith(number);

    GuidedFlowUtil::evaluateAsString(expr, value);
    GuidedFlowUtil::evaluateAsBool(expr, value == "true");
    GuidedFlowUtil::evaluateAsInt64(expr, number);
    if (!GuidedFlowUtil::evaluateAsString("*", value) || !GuidedFlowUtil::evaluateAsInt64("*", number))
        std::abort();

    GuidedFlowUtil store;
    store.readStringData(path);
    store.readInt64Data(path);
    store.readBoolData(path);
    checkWrittenReadsBack(store, GuidedFlowUtil::getDataKey(path), value);
    return 0;
}
