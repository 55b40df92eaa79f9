/*
 * Serialises a rapidjson value by letting it walk itself through one of two writers into a memory
 * buffer, whose bytes become the result.
 */
#include "Utilities/JsonText.h"

#include "Data/Json/SixDigitWriter.h"

#include <rapidjson/document.h>

namespace velloquin {
namespace {

template <class Writer>
std::string write(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    value.Accept(writer);
    // The size is passed along, so no search for the terminator is needed.
    return {buffer.GetString(), buffer.GetSize()};
}

} // namespace

std::string writeDocumentToString(const rapidjson::Value& value, bool pretty)
{
    if (value.IsNull())
        return "[blank json]";
    return pretty ? write<IndentedWriter>(value) : write<CompactWriter>(value);
}

} // namespace velloquin
