#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

namespace velloquin {

class GenericLoginPopupSceneData;
class PlacableButton;
class PlacableLayout;
class TextEditBox;

/// "Already have an account?": signs in with Facebook or an e-mail address, through the start-up's login controller.
/// The continue button is there only while the address reads as one. After a sign-out its header button starts a new
/// account instead of closing it.
class GenericLoginPopup : public GenericPopup {
public:
    GenericLoginPopup();
    ~GenericLoginPopup() override;

    void onEnter() override;
    void onExit() override;
    void popupRegainedFocus() override;
    void popupLostFocus() override;
    void onApplicationWillEnterForeground() override;

    virtual bool getEnableButtonsOrderRunning() const { return enableButtonsOrderRunning; }
    virtual void setEnableButtonsOrderRunning(bool running) { enableButtonsOrderRunning = running; }

    void closePopup(engine::Node* sender = nullptr);
    /// The back key's close, which lets a loading that the popup's opener paused go on, as the header's close does;
    /// after a sign-out, where the header starts a new account instead, the popup stays.
    void activateBtnClose(engine::Node* sender = nullptr) override;
    void activateNewAccount(engine::Node* sender = nullptr);
    void loginToFB(engine::Node* sender = nullptr);
    void activateBtnSubmitEmail(engine::Node* sender = nullptr);
    void didEmailChange();
    void facebookLoggedInFailed();
    void runFbFailedEnableButtons();
    void enableButtons(bool on);

    TextEditBox* getTextBox() const { return textBox; }

private:
    const GenericLoginPopupSceneData* loginData() const;
    void setUpHeaderButton();
    void addRows();
    void addSpacer();
    void createTextBox();
    void removeTextBox();
    /// Shows the continue button, bound to the submit.
    void showContinueButton();
    void setUpFooterFirstStep();
    void setUpFooterSecondStep();
    std::string typedText() const;

    bool enableButtonsOrderRunning = false;
    engine::Ref<PlacableButton> headerButton;
    engine::Ref<PlacableButton> facebookButton;
    engine::Ref<PlacableButton> continueButton;
    engine::Ref<PlacableLayout> inputRow;
    TextEditBox* textBox = nullptr;
};

} // namespace velloquin
