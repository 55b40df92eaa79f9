#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Framework/PopupScene.h"
#include "Layouts/Framework/SceneDataBase.h"

namespace velloquin {

/// What the end of an instant event is shown with: the server's reply that granted the reward.
class InstantEventCompleteSceneData : public SceneDataBase {
public:
    GameJSONValue reply;
};

/// The outcome of an instant event and what it granted, as the reward reply says: a title, a body, a footer text, the
/// reward line and, for a win, the prize garment's tile. It grants nothing itself. Its one button leads back to the
/// events.
class InstantEventCompletePopupScene : public PopupScene {
public:
    InstantEventCompletePopupScene();
    ~InstantEventCompletePopupScene() override;

    void onEnter() override;
    void onExit() override;
    engine::Node* getMoveableContainerNode() override { return this; }

private:
    void showWin(const GameJSONValue& reward);
    void showNoWin(const GameJSONValue& reward);
    void showNothing();
    void activateBtnAction2();
};

} // namespace velloquin
