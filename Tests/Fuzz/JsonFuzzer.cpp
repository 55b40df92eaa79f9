// Any text either fails to parse and says why, or can be read throughout and written out; and a string of the same
// bytes, which is read by another path than a view, gives the same document or the same error.

#include "Data/Json/GameJSONDocument.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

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
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    GameJSONDocument document;
    const bool parsed = document.Parse(text);
    if (parsed != document.GetParseError().empty())
        std::abort();
    readThroughout(document);
    const std::string written = document.WriteToString(true);

    GameJSONDocument fromString;
    if (fromString.Parse(std::string(text)) != parsed || fromString.GetParseError() != document.GetParseError() ||
        fromString.WriteToString(true) != written)
        std::abort();
    return 0;
}
