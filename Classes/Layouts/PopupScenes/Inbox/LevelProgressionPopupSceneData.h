#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <cstdint>

namespace velloquin {

/// Which closet level the level progression popup opens at; -1 for the player's own.
class LevelProgressionPopupSceneData : public GenericPopupSceneData {
public:
    std::int32_t levelToOpen = -1;
};

} // namespace velloquin
