/*
 * Reads typed values from a link's texts, with a fallback where one is absent or malformed.
 */
#include "Layouts/Framework/LinkRecord.h"

#include <cerrno>
#include <cstdlib>

namespace velloquin::links {

std::string text(const LinkRecord& record, const char* key)
{
    const auto entry = record.find(key);
    return entry == record.end() ? std::string() : entry->second;
}

std::int64_t number(const LinkRecord& record, const char* key)
{
    const std::string digits = text(record, key);
    // strtoll never clears errno, so an earlier ERANGE would turn a good number into 0.
    errno = 0;
    const std::int64_t value = std::strtoll(digits.c_str(), nullptr, 10);
    return errno == ERANGE ? 0 : value;
}

bool isOn(const LinkRecord& record, const char* key)
{
    return text(record, key) != "false";
}

std::optional<int> tab(const LinkRecord& record, int tabCount)
{
    const std::int64_t value = number(record, kTab);
    // Unreadable text also parses as 0, so only the exact text "0" means tab 0: "abc" and "00"
    // give nothing.
    if (value < 0 || value >= tabCount || (value == 0 && text(record, kTab) != "0"))
        return std::nullopt;
    return static_cast<int>(value);
}

LinkRecord withoutNulls(LinkRecord record)
{
    std::erase_if(record, [](const auto& entry) { return entry.second == "null"; });
    return record;
}

} // namespace velloquin::links
