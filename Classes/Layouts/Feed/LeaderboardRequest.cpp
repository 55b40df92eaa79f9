/*
 * Builds the parameters that leaderboard requests share: the cached player's Facebook id as text,
 * then the selector's scope pairs on top, so a key given by both ends with the selector's value. A
 * null selector adds nothing.
 */
#include "Layouts/Feed/LeaderboardRequest.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDetailsDataObject.h"
#include "Layouts/Feed/LocationSelectorLayout.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"

#include <fmt/format.h>

namespace velloquin {

ActionParams leaderboardScopeParameters(const LocationSelectorLayout* selector)
{
    ActionParams params;
    const std::int64_t facebookId =
        readField(HudTopLayout::getCachedUserID(), &UserDetailsDataObject::facebookId, std::int64_t{0});
    params["facebook_id"] = fmt::format("{}", facebookId);
    if (selector) {
        for (auto& [key, value] : selector->scopeParameters())
            params[key] = value;
    }
    return params;
}

} // namespace velloquin
