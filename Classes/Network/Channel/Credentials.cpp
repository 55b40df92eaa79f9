/*
 * Blanks credentials by scanning the text for quoted strings instead of parsing it, so a text that
 * is cut off still works. A string followed by a colon counts as a member name. When the name is a
 * credential, its whole value gives way to an empty string, and all other text is copied as it
 * stands.
 */
#include "Network/Channel/Credentials.h"

#include <algorithm>
#include <array>

namespace velloquin {
namespace {

// Case matters, and an ending also covers longer names: "access_token" matches through "token".
bool isCredential(std::string_view name)
{
    constexpr std::array kEndings = {"token", "email", "password", "receipt", "signature"};
    return name == "sid" || name == "utk" || name == "fyber_data" ||
           std::any_of(kEndings.begin(), kEndings.end(), [&](const char* ending) { return name.ends_with(ending); });
}

/// Where the string that opens at `quote` has ended.
std::size_t endOfString(std::string_view json, std::size_t quote)
{
    for (std::size_t at = quote + 1; at < json.size(); ++at) {
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string.
        if (json[at] == '\\')
            ++at;
        else if (json[at] == '"')
            return at + 1;
    }
    return json.size();
}

std::size_t endOfValue(std::string_view json, std::size_t at)
{
    int depth = 0;
    while (at < json.size()) {
        const char c = json[at];
        const bool closes = c == '}' || c == ']';
        // At depth 0 a comma or closing bracket belongs to the enclosing object. In
        // {"token":[1,2],"a":3} the comma inside the array is passed at depth 1, and the scan
        // stops at the one before "a".
        if (depth == 0 && (closes || c == ','))
            break;
        depth += (c == '{' || c == '[') - closes;
        at = c == '"' ? endOfString(json, at) : at + 1;
    }
    return at;
}

} // namespace

std::string withoutCredentials(std::string_view json)
{
    std::string result;
    std::size_t copied = 0;
    for (std::size_t quote = json.find('"'); quote != std::string_view::npos;) {
        std::size_t end = endOfString(json, quote);
        const std::size_t next = json.find_first_not_of(" \t\r\n", end);
        const bool isName = next != std::string_view::npos && json[next] == ':';
        // The colon after the string proves that it was closed, so both quotes can be taken off:
        // for "sid" at 0, `end` is 5 and the length 3.
        if (isName && isCredential(json.substr(quote + 1, end - quote - 2))) {
            result.append(json.substr(copied, next + 1 - copied)).append("\"\"");
            copied = end = endOfValue(json, next + 1);
        }
        // After any other name the search goes on right behind it, which is how nested objects get
        // visited.
        quote = json.find('"', end);
    }
    return result.append(json.substr(copied));
}

} // namespace velloquin
