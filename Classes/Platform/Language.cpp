/*
 * Turns a Language into its short code or locale name through one table indexed by the
 * enumerator's value.
 */
#include "Platform/Language.h"

#include <iterator>

namespace velloquin {
namespace {

struct LanguageNames {
    const char* code;
    const char* locale;
};

// The rows must stay in the order of the enumerators: German is 4, so row 4 holds "de".
constexpr LanguageNames kLanguages[] = {
    {"en", "en_US.UTF-8"}, {"pt", "pt_PT.UTF-8"}, {"fr", "fr_FR.UTF-8"},
    {"it", "it_IT.UTF-8"}, {"de", "de_DE.UTF-8"}, {"es", "es_ES.UTF-8"},
};

const LanguageNames& namesOf(Language language)
{
    // A value outside the table, such as 9 or a negative one made huge by the cast, falls back to
    // row 0, English.
    const auto index = static_cast<std::size_t>(language);
    return kLanguages[index < std::size(kLanguages) ? index : 0];
}

} // namespace

const char* languageCode(Language language)
{
    return namesOf(language).code;
}

const char* localeName(Language language)
{
    return namesOf(language).locale;
}

} // namespace velloquin
