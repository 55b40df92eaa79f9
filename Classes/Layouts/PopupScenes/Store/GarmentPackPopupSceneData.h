#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <cstdint>

namespace velloquin {

/// What "GarmentPackPopup" is opened with.
class GarmentPackPopupSceneData : public GenericPopupSceneData {
public:
    std::int32_t garmentPackId = -1;
};

} // namespace velloquin
