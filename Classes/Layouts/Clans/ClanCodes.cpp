/*
 * Turns region and language codes into names for display and works out how a viewer stands to a
 * house from the ids and the model that the caller passes in. Nothing here keeps state. The
 * position of a language in kLanguageCodes is cast straight to SupportedLanguage, so both must
 * keep the same order.
 */
#include "Layouts/Clans/ClanCodes.h"

#include "Data/Models/Clans/ClanDataObject.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Platform/LocalizationManager.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin::clans {

std::string regionName(std::string_view code)
{
    if (code.empty())
        return {};
    return localized("clan_search_" + StringUtil::getLowerString(std::string(code)));
}

int languageIndex(std::string_view code)
{
    const auto found = std::ranges::find(kLanguageCodes, code);
    return found == kLanguageCodes.end() ? -1 : static_cast<int>(found - kLanguageCodes.begin());
}

std::string languageName(std::string_view code)
{
    const int index = languageIndex(code);
    if (index < 0)
        return std::string(code);
    return localizedBuiltin(HudTopLayout::getLanguageByEnum(static_cast<SupportedLanguage>(index)));
}

std::int32_t leaderOf(const ClanDataObject& clan)
{
    // The set is ordered, so its first element is the smallest id: leaders 42 and 7 give 7.
    return clan.leaders.empty() ? 0 : *clan.leaders.begin();
}

bool isFull(const ClanDataObject& clan)
{
    return static_cast<std::int64_t>(clan.members.size()) >= clan.maxClanCapacity;
}

bool mayJoinByLevel(std::int32_t closetLevel, std::int32_t minimumJoinLevel)
{
    return closetLevel >= minimumJoinLevel;
}

Standing standingOf(std::int32_t viewerId, std::int64_t viewerClanId, std::int64_t viewerPendingClanId,
                    std::int64_t clanId, const ClanDataObject* clan)
{
    Standing standing;
    const auto ownClan = static_cast<std::int32_t>(viewerClanId);
    // Without the test on clanId, a player with no clan would count as a member of house 0.
    if (ownClan == static_cast<std::int32_t>(clanId) && clanId > 0) {
        standing.role = Role::Member;
        if (clan && clan->coleaders.contains(viewerId))
            standing.role = Role::CoLeader;
        // Tested after the co-leaders, so that a player found in both sets ends as Leader.
        if (clan && clan->leaders.contains(viewerId))
            standing.role = Role::Leader;
    } else if (ownClan > 0) {
        standing.role = Role::MemberOfAnotherClan;
    } else if (viewerPendingClanId == clanId && clanId > 0) {
        // Reached only by a player with no clan, so membership outranks a pending application.
        standing.role = Role::Applicant;
    }
    standing.isPendingLeader = clan && viewerId != 0 && clan->pendingLeader == viewerId;
    return standing;
}

} // namespace velloquin::clans
