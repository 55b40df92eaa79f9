#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <cstdint>

namespace velloquin {

/// Which closet level the level progression popup opens expanded; below 0 for the player's own.
class LevelProgressionPopupSceneData : public GenericPopupSceneData {
public:
    LevelProgressionPopupSceneData();

    void parseJson(const GameJSONValue& json) override;

    std::int32_t gotoLevel = -1;
};

} // namespace velloquin
