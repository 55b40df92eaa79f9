#pragma once

#include "Layouts/Framework/PopupScene.h"

#include <string>

namespace velloquin {

class PlacableButton;
class TextEditBox;

/// The older flow's way back to an existing account: Facebook or the account's e-mail address. On success the game
/// becomes that account's, and the popup closes on the next frame.
class LoginPopupScene : public PopupScene {
public:
    LoginPopupScene();
    ~LoginPopupScene() override;

    void onEnter() override;
    void onExit() override;
    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;
    void popupRegainedFocus() override;
    void popupLostFocus() override;

    void activateBtnFacebook(engine::Node* sender = nullptr);
    void activateBtnSubmit(engine::Node* sender = nullptr);
    void activateBtnClose(engine::Node* sender = nullptr);
    void facebookLoggedIn();
    void facebookLoggedInFailed() { enableButtons(); }
    void signUpDataCallbk(const GameJSONValue& reply, bool success, bool handled);
    /// The box and the three buttons, with their touch.
    void enableButtons();
    void disableButtons();

    TextEditBox* getTextBox() const { return textBox; }
    bool getClosedWithoutLogin() const { return closedWithoutLogin; }

protected:
    void onBackKey(engine::Event* event) override;

private:
    void createTextBox();
    void removeTextBox();
    void setButtonsOn(bool on);
    void takeAccount(const GameJSONValue& reply);

    TextEditBox* textBox = nullptr;
    engine::Ref<PlacableButton> submitButton;
    engine::Ref<PlacableButton> facebookButton;
    engine::Ref<PlacableButton> closeButton;
    std::string failMessage;
    /// What the player had typed while another popup covered this one.
    std::string savedEmail;
    /// The account is in: the popup closes when it is next drawn.
    bool loginSucceeded = false;
    bool closedWithoutLogin = true;
};

} // namespace velloquin
