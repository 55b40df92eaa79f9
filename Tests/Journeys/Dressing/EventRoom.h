#pragma once

#include "Layouts/PushedScenes/Dressing/BaseDressSceneUltra.h"

namespace test {

/// The least that a scene for styling an event adds to the dressing room: an avatar with the saved or entered look on,
/// and a submit button. It takes the place of the game's event scenes, in both interface versions.
class EventRoom : public velloquin::BaseDressSceneUltra {
public:
    void onEnter() override;
    void initializeAvatar() override;

    void showPokeFriendPopup() override { ++friendPokes; }
    void showPokeClanFriendPopup() override { ++clanPokes; }

    int friendPokes = 0;
    int clanPokes = 0;
    int submissions = 0;

private:
    void setUpSubmitButton();
};

} // namespace test
