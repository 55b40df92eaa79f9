#pragma once

#include "Layouts/Framework/PopupScene.h"

namespace velloquin {

/// Asks whether the player would like the game's promotional e-mail, in the server's words and picture. Yes without
/// a linked address leads to the sign-up, which links one and grants the permission together.
class EmailPermissionPopup : public PopupScene {
public:
    EmailPermissionPopup();
    ~EmailPermissionPopup() override;

    void onEnter() override;

    void activateBtnNo(engine::Node* sender = nullptr);
    void activateBtnYes(engine::Node* sender = nullptr);
    void activateBtnClose(engine::Node* sender = nullptr);

protected:
    void onBackKey(engine::Event* event) override;

private:
    void setUp();
    void makeEmailPermissionRequest(bool status);
    void emailPermissionCallback(const GameJSONValue& reply, bool success, bool handled);
};

} // namespace velloquin
