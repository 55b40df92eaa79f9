#pragma once

#include "Network/ActionParams.h"

namespace velloquin {

class LocationSelectorLayout;

/// What every "GetLeaderboards" carries: the player's Facebook id ("0" when not linked) and the scope that the
/// selector holds, when there is one: the filter that is on, and the stops from the chosen one out to the widest.
ActionParams leaderboardScopeParameters(const LocationSelectorLayout* selector);

} // namespace velloquin
