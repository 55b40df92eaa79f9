#include "Platform/Jni/JavaText.h"

#include <bit>
#include <vector>

namespace velloquin::jni {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kAfterSurrogates = 0xE000;
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;

/// The first character that takes each number of bytes in UTF-8.
constexpr char32_t kFirstOfLength[] = {0, 0, 0x80, 0x800, kFirstPaired};

bool isSurrogate(char32_t unit)
{
    return unit >= kHighSurrogates && unit < kAfterSurrogates;
}

char32_t readUtf8(const char*& at, const char* end)
{
    const auto lead = static_cast<unsigned char>(*at++);
    if (lead < 0x80)
        return lead;
    const int length = std::countl_one(lead);
    if (length < 2 || length > 4)
        return kReplacement;
    char32_t character = lead & (0x7F >> length);
    for (int index = 1; index < length; ++index) {
        if (at == end || (*at & 0xC0) != 0x80)
            return kReplacement;
        character = character << 6 | (*at++ & 0x3F);
    }
    const bool valid = character >= kFirstOfLength[length] && character <= kLastCharacter && !isSurrogate(character);
    return valid ? character : kReplacement;
}

char32_t readUtf16(const jchar*& at, const jchar* end)
{
    const char32_t unit = *at++;
    if (!isSurrogate(unit))
        return unit;
    if (unit >= kLowSurrogates || at == end || *at < kLowSurrogates || *at >= kAfterSurrogates)
        return kReplacement;
    return kFirstPaired + ((unit - kHighSurrogates) << 10) + (*at++ - kLowSurrogates);
}

void writeUtf8(char32_t character, char*& out)
{
    if (character < kFirstOfLength[2]) {
        *out++ = static_cast<char>(character);
        return;
    }
    const int length = character < kFirstOfLength[3] ? 2 : character < kFirstOfLength[4] ? 3 : 4;
    *out++ = static_cast<char>(0xFF00 >> length | character >> 6 * (length - 1));
    for (int following = length - 2; following >= 0; --following)
        *out++ = static_cast<char>(0x80 | (character >> 6 * following & 0x3F));
}

void writeUtf16(char32_t character, jchar*& out)
{
    if (character < kFirstPaired) {
        *out++ = static_cast<jchar>(character);
        return;
    }
    *out++ = static_cast<jchar>(kHighSurrogates + ((character - kFirstPaired) >> 10));
    *out++ = static_cast<jchar>(kLowSurrogates + (character & 0x3FF));
}

} // namespace

jstring toJava(JNIEnv* env, std::string_view utf8)
{
    utf8 = utf8.substr(0, utf8.find('\0'));
    std::vector<jchar> units(utf8.size() + 1);
    jchar* out = units.data();
    for (const char *at = utf8.data(), *end = at + utf8.size(); at != end;)
        writeUtf16(readUtf8(at, end), out);
    return env->NewString(units.data(), static_cast<jsize>(out - units.data()));
}

std::string fromJava(JNIEnv* env, jstring text)
{
    const jsize length = text ? env->GetStringLength(text) : 0;
    if (length == 0)
        return {};
    std::vector<jchar> units(length);
    env->GetStringRegion(text, 0, length, units.data());

    std::string utf8(3 * units.size(), '\0');
    char* out = utf8.data();
    for (const jchar *at = units.data(), *end = at + length; at != end;)
        writeUtf8(readUtf16(at, end), out);
    utf8.resize(out - utf8.data());
    return utf8;
}

} // namespace velloquin::jni
