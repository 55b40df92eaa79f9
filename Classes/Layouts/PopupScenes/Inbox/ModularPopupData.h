#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

namespace velloquin {

/// What a popup that is assembled from a JSON description opens with.
// TODO: not built yet. It has only the description.
class ModularPopupData : public GenericPopupSceneData {
public:
    GameJSONValue elements;
};

} // namespace velloquin
