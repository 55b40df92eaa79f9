#pragma once

#include "Avatar/Garment.h"
#include "Layouts/PushedScenes/Dressing/BaseDressSceneData.h"

#include <map>

namespace velloquin {

/// What the scene for styling an event entry is opened with.
class EventStyleSceneData : public BaseDressSceneData {
public:
    void parseJson(const GameJSONValue& json) override;

    /// The clan's free copies, by garment id.
    std::map<std::int64_t, int> currentEventGarmentCount;

    // An outfit to put on.
    std::vector<engine::Ref<Garment>> avatarGarments;
    std::vector<int> avatarGarmentsVersion;
    std::string skinColor;
    bool isTuckin = false;
    /// -1 for none.
    std::int32_t borrowedGarmentId = -1;
    std::int32_t borrowedFriendId = -1;
    std::int32_t chosenCloset = -1;

    /// The tab of the events screen to return to.
    int sourceTab = 0;
    bool openOnce = false;
    /// The scene clears the filter selection as it opens, and this flag with it.
    bool clearFilter = false;
    bool preFilterSeason = true;
    bool resetAvatarOnLoad = false;
    bool boostUnwornEnabled = true;
    bool isTutorialEvent = false;
};

/// What the scene for a fashion fix is opened with.
class FashionFixStyleSceneData : public EventStyleSceneData {};

} // namespace velloquin
