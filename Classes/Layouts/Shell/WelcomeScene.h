#pragma once

#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

class GameJSONValue;

/// The first screen of the older login flow: play as a guest, sign in with Facebook or to an existing account, or
/// change the language.
class WelcomeScene : public PlacableLayout {
public:
    WelcomeScene();
    ~WelcomeScene() override;

    void parseLayout() override;
    void onEnter() override;
    void onExit() override;
    void onApplicationWillEnterForeground();
    std::string getObjectType() const override { return "WelcomeScene"; }
    std::int64_t getObjectDataId() const override { return facebookLinkPending_; }

    void enableButtons();
    void disableButtons();
    static bool isLocalizationEnabled();
    /// Whether the player went on without linking, or the link has finished.
    bool hasContinued() const { return continued_; }

private:
    enum class TextButton { Account = 0, Language = 1 };

    void bindButton(const char* path, void (WelcomeScene::*handler)(), float extraTouchBounds);
    void labelMainButtons();
    void setButtonText(TextButton which, const std::string& text);
    void setAccountButtonText();
    void setLanguageButtonText();
    void launchGameCallback(const GameJSONValue& reply, bool success, bool handled);

    void activateChangeLanguage();
    void activateLogin();

    void activateBtn();
    void installGameCallback(const GameJSONValue& reply, bool success, bool handled);
    void continueToGame();

    void loginToFB();
    void facebookLoggedIn();
    void facebookLoggedInFailed() { enableButtons(); }
    void signUpDataCallbk(const GameJSONValue& reply, bool success, bool handled);
    void signInSucceeded(const GameJSONValue& reply);
    void signInFailed(const GameJSONValue& reply, bool handled);

    void createAccountToLink();
    void askToLinkFacebook();
    void closeLinkFacebookConfirmationPopup();
    void sendFacebookUserDetails();
    void cancelLinkFacebook();
    void setUserDetailsCallbk(const GameJSONValue& reply, bool success, bool handled);

    /// False while a request runs.
    bool buttonsEnabled_ = true;
    /// The Facebook user has no account, so a guest is being made, to be linked.
    bool facebookLinkPending_ = false;
    bool continued_ = false;
    float accountButtonLeft_ = 0;
    float languageButtonRight_ = 0;
};

} // namespace velloquin
