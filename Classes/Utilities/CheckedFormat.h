#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace velloquin {

/// One value for formatChecked(), with its real type. It does not own a text.
struct FormatArgument {
    enum class Kind { Signed, Unsigned, Real, Text, Pointer };

    template <std::integral T>
    FormatArgument(T value)
        : kind(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned), bits(static_cast<int64_t>(value))
    {}
    template <class T>
    requires std::is_enum_v<T> FormatArgument(T value) : kind(Kind::Signed), bits(static_cast<int64_t>(value)) {}
    FormatArgument(double value) : kind(Kind::Real), real(value) {}
    FormatArgument(const char* value) : kind(Kind::Text), text(value ? value : "") {}
    FormatArgument(std::string_view value) : kind(Kind::Text), text(value) {}
    FormatArgument(const std::string& value) : kind(Kind::Text), text(value) {}
    FormatArgument(const void* value) : kind(Kind::Pointer), bits(reinterpret_cast<intptr_t>(value)) {}

    Kind kind;
    int64_t bits = 0;
    double real = 0;
    std::string_view text;
};

/// printf-style formatting that is safe for a pattern from a text table or the server. Call it as StringUtil::format.
///
/// "%s" takes a text; "%d", "%u", "%x", "%c", "%f", "%g" and their kin take a number of any width ("l" and "ll" are
/// ignored); "%p" takes a pointer. Flags, width, precision, "%%" and positions ("%2$s") work as in printf. Whatever
/// else follows a "%", and any conversion that finds no argument of its sort, stays in the text as it was written and
/// uses no argument up.
std::string formatChecked(std::string_view pattern, std::initializer_list<FormatArgument> arguments);

} // namespace velloquin
