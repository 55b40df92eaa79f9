#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>

namespace velloquin {

/// Which closet level the level-up popup celebrates.
class LevelUpPopupSceneData : public SceneDataBase {
public:
    std::int32_t closetLevel = 0;
};

} // namespace velloquin
