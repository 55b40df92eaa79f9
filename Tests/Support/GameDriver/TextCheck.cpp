/*
 * Collects the text keys that the localization manager reports missing and looks for them in the
 * texts it is given. Keys and texts are compared in lower case, and unfilled conversions such as
 * "%d" count as faults too. The listener holds a pointer to the checker, so the destructor has to
 * remove it; a mutex guards the keys, as reports may come from other threads.
 */
#include "Tests/Support/GameDriver/TextCheck.h"

#include "Platform/LocalizationManager.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cctype>

namespace test {
namespace {

using velloquin::LocalizationManager;
using velloquin::StringUtil;

/// Labels also pass glyphs and plain words through the text tables.
bool looksLikeKey(const std::string& text)
{
    const auto isKeyLetter = [](unsigned char letter) { return std::isalnum(letter) || letter == '_'; };
    // "shop_title" counts as a key; "Shop", "_" and "shop_title!" do not.
    return text.find('_') != std::string::npos && text.size() > 1 && std::all_of(text.begin(), text.end(), isKeyLetter);
}

} // namespace

GameDriver::TextCheck::TextCheck()
{
    LocalizationManager::mgr.setMissingKeyListener([this](const std::string& key) {
        const std::scoped_lock lock(mutex_);
        if (looksLikeKey(key))
            missingKeys_.insert(StringUtil::strtolower(key));
    });
}

GameDriver::TextCheck::~TextCheck()
{
    LocalizationManager::mgr.setMissingKeyListener({});
}

std::vector<std::string> GameDriver::TextCheck::newFaults(const std::vector<std::string>& texts)
{
    std::set<std::string> marks = missingKeys();
    marks.insert({"%s", "%d", "%ld", "%lu", "%lld", "%.2f"});

    std::vector<std::string> faults;
    for (const std::string& text : texts) {
        const std::string lowered = StringUtil::strtolower(text);
        const auto shows = [&](const std::string& mark) { return lowered.find(mark) != std::string::npos; };
        // A text is remembered only once found faulty, so a clean one is checked again when a
        // further key goes missing.
        if (std::any_of(marks.begin(), marks.end(), shows) && reported_.insert(text).second)
            faults.push_back(text);
    }
    return faults;
}

std::set<std::string> GameDriver::TextCheck::missingKeys() const
{
    const std::scoped_lock lock(mutex_);
    return missingKeys_;
}

} // namespace test
