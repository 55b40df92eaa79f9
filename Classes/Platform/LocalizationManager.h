#pragma once

#include "Utilities/CheckedFormat.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace velloquin {

/// Every text that the player reads, by key, in the selected language. There are two tables: the built-in one, which
/// is packaged in all languages, and the one that arrives with the game data. Any thread may use it.
class LocalizationManager {
public:
    static LocalizationManager mgr;

    /// Reads "localizedstrings" from the package and "textmap.dat" from the writable folder.
    void init();

    /// The text, or the key itself when the table has none.
    std::string getString(const std::string& key, bool builtin = false);
    /// For a text that may as well be no key at all: nothing is reported when the table has none.
    std::optional<std::string> findString(const std::string& key, bool builtin = false);
    /// An empty language stands for the selected one.
    void setString(const std::string& key, const std::string& text, const std::string& language, bool builtin);

    /// Hears of each key that getString() does not find, on the asking thread, with the tables locked.
    using MissingKeyListener = std::function<void(const std::string& key)>;
    void setMissingKeyListener(MissingKeyListener listener);

private:
    /// Language code to key to text.
    using Table = std::map<std::string, std::map<std::string, std::string>>;

    void loadBuiltinTable();
    void loadDownloadedTable();

    Table builtin_;
    Table downloaded_;
    MissingKeyListener missingKeyListener_;
    std::mutex mutex_;
};

/// The downloaded table's text for the key, formatted when there are arguments: localized("loc_items", count).
template <class... Arguments>
std::string localized(const std::string& key, const Arguments&... arguments)
{
    std::string text = LocalizationManager::mgr.getString(key, false);
    return sizeof...(arguments) == 0 ? text : formatChecked(text, {FormatArgument(arguments)...});
}

/// The same from the built-in table, for what is shown before the game data is there.
template <class... Arguments>
std::string localizedBuiltin(const std::string& key, const Arguments&... arguments)
{
    std::string text = LocalizationManager::mgr.getString(key, true);
    return sizeof...(arguments) == 0 ? text : formatChecked(text, {FormatArgument(arguments)...});
}

} // namespace velloquin
