// Any text either fails to parse and says why, or can be read throughout and written out.

#include "Data/Json/GameJSONDocument.h"

#include <cstdint>
#include <cstdlib>

using namespace velloquin;

namespace {

void readThroughout(const GameJSONValue& json)
{
    json.GetInt64();
    json.GetFloat();
    json.GetBool();
    json.GetString();
    json.IsInt();
    for (const auto& [name, value] : json.members())
        readThroughout(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GameJSONDocument document;
    if (document.Parse({reinterpret_cast<const char*>(data), size}) != document.GetParseError().empty())
        std::abort();
    readThroughout(document);
    document.WriteToString(true);
    return 0;
}
