// Any bytes either fail to unpack and say why, or give an object or an array.

#include "Data/Json/GameJSONDocument.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    velloquin::GameJSONDocument document;
    const bool parsed = document.ParseMsgPack(reinterpret_cast<const char*>(data), size);
    if (parsed != document.GetParseError().empty() || parsed != (document.IsObject() || document.IsArray()))
        std::abort();
    return 0;
}
