#pragma once

#include "Layouts/Framework/SceneDataBase.h"

namespace velloquin {

/// What the create-a-look scene is opened with.
// TODO: not built yet. It is to derive from the dressing room's scene data.
class CreateLookSceneData : public SceneDataBase {};

} // namespace velloquin
