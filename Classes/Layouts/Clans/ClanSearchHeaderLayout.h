#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <vector>

namespace velloquin {

/// The card of one clan in a list of clans, which opens the clan when tapped.
// TODO: not built yet. It shows nothing and opens nothing.
class ClanSearchHeaderLayout : public PlacableLayout {
public:
    ClanSearchHeaderLayout(long clanId, long leaderUserId, std::vector<long> memberUserIds, bool isParentAPopup,
                           int popupCount, TapHandler selectHandler)
    {
        setContentSize({});
        setInitialData(clanId, leaderUserId, std::move(memberUserIds), isParentAPopup, popupCount);
        (void)selectHandler;
    }

    std::string getObjectType() const override { return "ClanSearchHeaderLayout"; }

    /// Gives a kept card another clan.
    void setInitialData(long /*clanId*/, long /*leaderUserId*/, std::vector<long> /*memberUserIds*/,
                        bool /*isParentAPopup*/, int /*popupCount*/)
    {}
};

} // namespace velloquin
