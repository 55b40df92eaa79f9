#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

namespace velloquin {

class GameJSONValue;
class OneTimeLaunchPopupSceneData;

/// A message the server shows once: a picture, a title, a text and one button. The view is reported to the server;
/// the interface-switch offer moves the player to the newer interface and reloads the game.
class OneTimeLaunchPopup : public GenericPopup {
public:
    OneTimeLaunchPopup();
    ~OneTimeLaunchPopup() override;

    void onEnter() override;
    void activateBtnClose(engine::Node* sender = nullptr) override;
    void activateBtn(engine::Node* sender = nullptr);
    void didModernUISwitch(const GameJSONValue& data, bool success, bool handled);

private:
    void onBackKey(engine::Event* event) override;
    void addRows(const OneTimeLaunchPopupSceneData& data);
    PlacableLayout* createLaunchSpacer() const;
    void sendPixel(const char* actionTaken) const;

    bool closing = false;
};

} // namespace velloquin
