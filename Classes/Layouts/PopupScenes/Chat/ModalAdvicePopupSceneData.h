#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// The advice request that "ModalAdvicePopupScene" shows, and the name of the player who asked.
class ModalAdvicePopupSceneData : public SceneDataBase {
public:
    std::int32_t adviceId = 0;
    std::string askerName;
};

} // namespace velloquin
