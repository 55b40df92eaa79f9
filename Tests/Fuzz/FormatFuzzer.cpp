// No pattern from the server makes the formatter read an argument that it was not given.

#include "Utilities/IntegerFormat.h"
#include "Utilities/StringUtil.h"

#include <cmath>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view pattern(reinterpret_cast<const char*>(data), size);
    velloquin::StringUtil::format(pattern, INT64_MIN, "text", -1e308, UINT64_MAX, NAN, static_cast<const void*>(data));
    velloquin::formatInteger(pattern, INT64_MIN);
    return 0;
}
