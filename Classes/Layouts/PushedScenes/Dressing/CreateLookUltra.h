#pragma once

#include "Layouts/PushedScenes/Dressing/BaseDressSceneUltra.h"
#include "Layouts/PushedScenes/Dressing/CreateLook.h"

namespace velloquin {

/// Creating a look in interface version 3, on a person drawn at random.
class CreateLookUltra : public BaseDressSceneUltra, public CreateLook {
public:
    void onEnter() override;
    void onExit() override { BaseDressSceneUltra::onExit(); }
    void initializeAvatar() override;

private:
    std::int32_t choosePerson() const;
};

} // namespace velloquin
