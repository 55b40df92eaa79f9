#pragma once

namespace velloquin {

/// The languages that the game speaks.
enum class Language { English = 0, Portuguese = 1, French = 2, Italian = 3, German = 4, Spanish = 5 };

/// "en", "pt", "fr", "it", "de" or "es".
const char* languageCode(Language language);

/// "en_US.UTF-8", "pt_PT.UTF-8" and so on.
const char* localeName(Language language);

} // namespace velloquin
