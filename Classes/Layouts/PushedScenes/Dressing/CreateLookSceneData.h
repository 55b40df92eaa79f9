#pragma once

#include "Avatar/Garment.h"
#include "Layouts/PushedScenes/Dressing/BaseDressSceneData.h"

namespace velloquin {

/// What follows the saving of a look. Any other value stays in the dressing room.
enum class AfterSaveMode { ShowProfile = 0, ShowConfirmation = 1 };

/// What the create-a-look scene is opened with.
class CreateLookSceneData : public BaseDressSceneData {
public:
    AfterSaveMode afterSaveMode = AfterSaveMode::ShowConfirmation;

    // A look to start from.
    std::vector<engine::Ref<Garment>> garments;
    std::vector<int> versions;
    std::string skin;
    bool isTucked = false;
};

} // namespace velloquin
