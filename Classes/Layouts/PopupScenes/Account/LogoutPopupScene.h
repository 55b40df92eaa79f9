#pragma once

#include "Layouts/Framework/PopupScene.h"

#include <string>

namespace velloquin {

/// Asks the player to confirm a log-out, offering first to link the account to an e-mail address or to Facebook so
/// that the closet can be found again. The log-out leaves the welcome screen and no user behind.
class LogoutPopupScene : public PopupScene {
public:
    LogoutPopupScene();
    ~LogoutPopupScene() override;

    void onEnter() override;

    void activateBtnClose(engine::Node* sender = nullptr);
    void activateBtnLogout(engine::Node* sender = nullptr);
    void activateBtnSignIn(engine::Node* sender = nullptr);
    void activateBtnFacebookLogin(engine::Node* sender = nullptr);
    void okConfirmed(engine::Node* sender = nullptr);
    void cancelConfirmed(engine::Node* sender = nullptr);
    void facebookLoggedIn();
    void sendFacebookUserDetails();
    void signUpDataCallbk(const GameJSONValue& reply, bool success, bool handled);
    void showMessagePopup();
    void logoutUser(float);

protected:
    void onBackKey(engine::Event* event) override;

private:
    void setUpFacebookButton(bool linked);

    std::string failMessage;
};

} // namespace velloquin
