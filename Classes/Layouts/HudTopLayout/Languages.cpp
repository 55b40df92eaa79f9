/*
 * Translates the supported languages between enum value, name and language code, and keeps the
 * player's choice. The choice is saved by name and held in an atomic, which the first request
 * fills from the saved setting or else from the device's locale. Setting a language replaces the
 * held value, saves it if there is a user, and passes its code to Android.
 */
#include "Engine/Base/Log.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Platform/Jni/Activity.h"
#include "Platform/Preferences.h"
#include "Platform/Services/System.h"

#include <atomic>

namespace velloquin {
namespace {

struct LanguageName {
    SupportedLanguage language;
    std::string_view name;
};

constexpr LanguageName kSupportedLanguages[] = {
    {Language::English, "English"}, {Language::Portuguese, "Portuguese"}, {Language::French, "French"},
    {Language::Italian, "Italian"}, {Language::German, "German"},         {Language::Spanish, "Spanish"},
};

// Stands for "not loaded yet" and makes getSelectedLanguage() go back to the saved setting.
constexpr auto kNotSelected = static_cast<SupportedLanguage>(-1);

/// Every text look-up reads it, on any thread.
std::atomic<SupportedLanguage> selectedLanguage = kNotSelected;

void logUnknownLanguage(const char* operation, int line)
{
    engine::logError(std::string(operation) + ", line " + std::to_string(line) + ": unknown language", "assert");
}

bool isSupported(SupportedLanguage language)
{
    // This relies on the enum's order: English has to stay the first supported value and Spanish
    // the last.
    return language >= Language::English && language <= Language::Spanish;
}

} // namespace

std::string HudTopLayout::getLanguageByEnum(SupportedLanguage language)
{
    for (const LanguageName& row : kSupportedLanguages) {
        if (row.language == language)
            return std::string(row.name);
    }
    logUnknownLanguage(__func__, __LINE__);
    return std::string(kSupportedLanguages[0].name);
}

std::string HudTopLayout::getLanguageByLanguageCode(std::string_view code)
{
    return getLanguageByEnum(getLanguageEnumByCode(code));
}

SupportedLanguage HudTopLayout::getLanguageEnumByCode(std::string_view code)
{
    for (const LanguageName& row : kSupportedLanguages) {
        if (languageCode(row.language) == code)
            return row.language;
    }
    // A device set to a language outside the table therefore ends up in English, with the miss
    // logged.
    logUnknownLanguage(__func__, __LINE__);
    return Language::English;
}

std::optional<SupportedLanguage> HudTopLayout::getLanguageEnumByName(std::string_view name)
{
    for (const LanguageName& row : kSupportedLanguages) {
        if (row.name == name)
            return row.language;
    }
    // No default here, unlike the look-up by code: getSelectedLanguage() can then still try the
    // device's locale.
    logUnknownLanguage(__func__, __LINE__);
    return std::nullopt;
}

SupportedLanguage HudTopLayout::getSelectedLanguage()
{
    if (const SupportedLanguage selected = selectedLanguage; selected != kNotSelected)
        return selected;

    const std::string saved = loadLanguageSetting();
    // An empty setting skips the look-up, so a first start logs no unknown language.
    std::optional<SupportedLanguage> language = saved.empty() ? std::nullopt : getLanguageEnumByName(saved);
    if (!language) {
        language = getLanguageEnumByCode(getCurrentDeviceLocale());
        saveLanguageSetting(getLanguageByEnum(*language));
    }
    return selectedLanguage = *language;
}

void HudTopLayout::setSelectedLanguage(SupportedLanguage language)
{
    if (!isSupported(language))
        language = Language::English;
    selectedLanguage = language;
    // Without a user the choice lives in memory only, and forgetSelectedLanguage() loses it.
    if (getCachedUserID() != 0)
        saveLanguageSetting(getLanguageByEnum(language));
    android_setSelectedLocale(languageCode(language));
}

void HudTopLayout::forgetSelectedLanguage()
{
    // The saved setting is untouched, so the next request loads it again.
    selectedLanguage = kNotSelected;
}

void HudTopLayout::setUserLanguage(ServerCallback callback)
{
    callServer(this, "SetLanguage", {{"language", getSelectedLanguageCode()}}, std::move(callback));
}

} // namespace velloquin
