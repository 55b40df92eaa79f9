/*
 * Keeps the player's list of newly unlocked hair and makeup names in local data, and raises the
 * alerts for the two tabs. Recording loads the stored text, merges the new names into it and saves
 * the result under the same key.
 */
#include "Layouts/Inbox/NewHairMakeup.h"

#include "Data/Catalogue/Catalogues.h"
#include "Platform/LocalData.h"

#include <set>

namespace velloquin::new_hair_makeup {

namespace {

constexpr const char* kPrefix = "LocalData";
constexpr const char* kKey = "new_hair_makeup";
constexpr const char* kRaised = "1";

} // namespace

// The set sorts the names and drops duplicates. "b,a," with "c" splits into "b", "a" and an empty
// piece and comes out as ",a,b,c,"; merging that again with no names gives the same text.
std::string merged(const std::string& stored, const std::vector<std::string>& names)
{
    // Every piece between the commas counts, the empty one after the last comma too: the record has always kept it.
    std::set<std::string> all;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = stored.find(',', start);
        all.insert(stored.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    all.insert(names.begin(), names.end());
    std::string text;
    for (const std::string& name : all)
        text += name + ",";
    return text;
}

void record(const std::vector<std::int32_t>& garmentIds)
{
    std::vector<std::string> names;
    {
        // The inner scope lets go of the catalogue before the local data is loaded and saved.
        const auto garments = readGarments();
        for (const std::int32_t id : garmentIds)
            names.emplace_back(garments->getName(id));
    }
    saveLocalData(merged(loadLocalData(kPrefix, kKey, true), names), kKey, kPrefix, true);
}

void raiseTabAlerts()
{
    saveLocalData(kRaised, "hair_alert", kPrefix, true);
    saveLocalData(kRaised, "makeup_alert", kPrefix, true);
}

} // namespace velloquin::new_hair_makeup
