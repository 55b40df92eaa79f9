#pragma once

#include "Data/Models/GarmentBitSet.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velloquin {

struct EventRestriction;

/// Judges garments and looks by an event's requirements. An event that is not cached has none. Main thread only.
class EventDataRestrictionHelper {
public:
    /// How a look fared against one requirement.
    struct rulesInfo {
        int checkCount = 0;
        int passedCount = 0;
        /// The garments that the last counting check found, and how many it asked for.
        int matchedCount = 0;
        int requiredCount = 0;

        bool isMet() const { return passedCount == checkCount; }
    };

    /// The one helper, which holds the filter category of each condition key.
    static EventDataRestrictionHelper& singleton();

    static int numberOfRestrictions(std::int64_t eventId);
    /// The ids of the rules that the garment breaks by itself, ascending.
    static std::set<int> garmentBreaksRestriction(std::int64_t eventId, std::int32_t garmentId);
    /// Whether `garmentBreaksRestriction` would name any rule. Lists sort every garment by this, so it stops at the
    /// first broken rule and builds no set.
    static bool breaksAnyRestriction(std::int64_t eventId, std::int32_t garmentId);
    /// How many requirements the look meets. `metRules` gains their texts, and `info` an entry for every text.
    static int verifyRules(std::int64_t eventId, std::vector<std::int32_t> garmentIds,
                           std::vector<std::string>* metRules = nullptr,
                           std::map<std::string, rulesInfo>* info = nullptr);
    /// One requirement against a look whose ids ascend.
    static rulesInfo verifyRule(const EventRestriction& rule, const std::vector<std::int32_t>& look);

    /// The filter category that a condition key names. A key that names none is remembered with "", which no
    /// category has.
    const std::string& categoryFor(const std::string& key);

private:
    EventDataRestrictionHelper();

    std::map<std::string, std::string> categories_;
};

/// breaksAnyRestriction for every garment of a long list: the event's rules are read once, where the call reads the
/// event from the cache for each garment, which in a room of the shop's 150,000 cost more than the rules themselves.
/// The rules are read into one set of the garments that satisfy all of them, so that no lock is held while the list
/// is built and each garment is one bit test, however many rules the event has.
class GarmentRuleTest {
public:
    explicit GarmentRuleTest(std::int64_t eventId);

    /// Inline, since a list asks it for every garment.
    bool breaksAny(std::int32_t garmentId) const
    {
        return hasRules_ && garmentId >= 0 && !complying_.contains(garmentId);
    }

private:
    bool hasRules_ = false;
    /// The garments that satisfy every rule.
    GarmentBitSet complying_;
};

} // namespace velloquin
