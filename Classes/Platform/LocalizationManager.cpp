/*
 * Fills two tables of texts from JSON files and answers lookups from them in the language selected
 * at that moment. Both loaders store through setString(), and getString() searches through
 * findString(), so one mutex guards the tables and the listener. It is not recursive: no method
 * may call another locking one while holding it.
 */
#include "Platform/LocalizationManager.h"

#include "Data/Json/GameJSONDocument.h"
#include "Engine/Files/FileUtils.h"
#include "Platform/PlatformHost.h"

namespace velloquin {

LocalizationManager LocalizationManager::mgr;

void LocalizationManager::init()
{
    {
        const std::scoped_lock lock(mutex_);
        // Loading is skipped only when both tables have entries; if either is empty, both files
        // are read again. The lock ends with this block because the loaders lock for each text.
        if (!builtin_.empty() && !downloaded_.empty())
            return;
    }
    loadBuiltinTable();
    loadDownloadedTable();
}

void LocalizationManager::loadBuiltinTable()
{
    // The file nests languages inside keys, the reverse of the table in memory, which setString()
    // takes care of.
    const GameJSONValue table = parseJson(engine::fileUtils().getStringFromFile("localizedstrings.json"));
    for (const auto& [key, translations] : table.members()) {
        for (const auto& [language, text] : translations.members())
            setString(key, text.GetString(), language, true);
    }
}

void LocalizationManager::loadDownloadedTable()
{
    const engine::FileUtils& files = engine::fileUtils();
    const GameJSONValue table = parseJson(files.getStringFromFile(files.getWritablePath() + "textmap.dat"));
    // This file names no language, so its texts are filed under the one selected while loading.
    const std::string language = PlatformHost::current().selectedLanguageCode();
    for (const auto& [key, text] : table.members())
        setString(key, text.GetString(), language, false);
}

std::string LocalizationManager::getString(const std::string& key, bool builtin)
{
    if (std::optional<std::string> text = findString(key, builtin))
        return std::move(*text);
    // findString() has released the lock by now. The listener runs under it, so a listener that
    // calls back into this class would deadlock.
    const std::scoped_lock lock(mutex_);
    if (missingKeyListener_)
        missingKeyListener_(key);
    return key;
}

std::optional<std::string> LocalizationManager::findString(const std::string& key, bool builtin)
{
    // Asked before locking: the host may take locks of its own.
    const std::string language = PlatformHost::current().selectedLanguageCode();
    const std::scoped_lock lock(mutex_);
    const Table& table = builtin ? builtin_ : downloaded_;
    const auto texts = table.find(language);
    if (texts == table.end())
        return std::nullopt;
    const auto text = texts->second.find(key);
    return text != texts->second.end() ? std::optional(text->second) : std::nullopt;
}

void LocalizationManager::setString(const std::string& key, const std::string& text, const std::string& language,
                                    bool builtin)
{
    // Resolved before locking, for the same reason as in findString().
    const std::string code = language.empty() ? PlatformHost::current().selectedLanguageCode() : language;
    const std::scoped_lock lock(mutex_);
    (builtin ? builtin_ : downloaded_)[code][key] = text;
}

void LocalizationManager::setMissingKeyListener(MissingKeyListener listener)
{
    const std::scoped_lock lock(mutex_);
    missingKeyListener_ = std::move(listener);
}

} // namespace velloquin
