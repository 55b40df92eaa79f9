#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

namespace velloquin {

/// What the newer flow's sign-in popup is opened with. The popup gives the footer buttons their handlers.
class GenericLoginPopupSceneData : public GenericPopupSceneData {
public:
    bool newUserInstall = false;
};

} // namespace velloquin
