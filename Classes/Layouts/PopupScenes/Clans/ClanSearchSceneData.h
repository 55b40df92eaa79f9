#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// What the clan search is opened with: mostly whether it may invite the player to join a clan.
class ClanSearchSceneData : public Cloneable<ClanSearchSceneData> {
public:
    void parseJson(const GameJSONValue& json) override;

    virtual std::int64_t getClanID() const { return clanId; }
    virtual void setClanID(std::int64_t id) { clanId = id; }
    virtual bool getSuppressJoinPopup() const { return suppressJoinPopup; }
    virtual void setSuppressJoinPopup(bool suppress) { suppressJoinPopup = suppress; }
    virtual bool getFromUpsellPopup() const { return fromUpsellPopup; }
    virtual void setFromUpsellPopup(bool fromUpsell) { fromUpsellPopup = fromUpsell; }

    /// Written by the search; nothing reads it back.
    std::string searchText;
    /// When set, called with the pressed node after the close button has closed the popups.
    TapHandler closeHandler;
    /// Written by the search; nothing reads it back.
    GameJSONValue searchResponse;

private:
    /// Kept and copied; the search does not use it.
    std::int64_t clanId = 0;
    bool suppressJoinPopup = false;
    /// Opened by the runway rally's offer, which invites the player itself.
    bool fromUpsellPopup = false;
};

} // namespace velloquin
