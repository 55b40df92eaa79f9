#pragma once

// For sources only: it brings in rapidjson.

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <iterator>
#include <string>

namespace velloquin {

/// A double as "%g" prints it, whatever the locale.
inline std::string sixDigitText(double value)
{
    char text[32];
    return {text, std::to_chars(text, std::end(text), value, std::chars_format::general, 6).ptr};
}

/// A rapidjson writer that prints doubles with six significant digits.
template <class Writer>
class SixDigitWriter : public Writer {
public:
    explicit SixDigitWriter(rapidjson::StringBuffer& buffer) : Writer(buffer) {}

    bool Double(double value)
    {
        const std::string text = sixDigitText(value);
        return Writer::RawValue(text.data(), text.size(), rapidjson::kNumberType);
    }
};

using CompactWriter = SixDigitWriter<rapidjson::Writer<rapidjson::StringBuffer>>;
using IndentedWriter = SixDigitWriter<rapidjson::PrettyWriter<rapidjson::StringBuffer>>;

} // namespace velloquin
