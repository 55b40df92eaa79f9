#pragma once

#include "Layouts/Framework/SceneDataBase.h"

namespace velloquin {

/// What the server selection is opened with.
class ServerInfoPopupSceneData : public SceneDataBase {
public:
    /// The popup leaves its title and message as the layout has them.
    bool keepLayoutTexts = false;
};

} // namespace velloquin
