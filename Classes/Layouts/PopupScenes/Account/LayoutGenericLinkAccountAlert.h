#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Network/DroppedCalls.h"
#include "TouchHandler/TouchEventType.h"

#include <string>

namespace velloquin {

class LayoutGenericLinkAccountAlertSceneData;
class PlacableButton;
class TextEditBox;

/// Asks a player whose account has no link to keep it: by Facebook, by an e-mail address, or by ticking that they
/// know the closet stays on this device. The footer opens only once one of them is chosen. Shown before the account
/// popup's log-out, and by what's hot when the server asks.
class LayoutGenericLinkAccountAlert : public GenericPopup {
public:
    /// The user's "show_popup_index" that asks for the alert.
    static constexpr int showState = 9;

    LayoutGenericLinkAccountAlert();
    ~LayoutGenericLinkAccountAlert() override;

    void onEnter() override;
    void onExit() override;
    void popupRegainedFocus() override;
    void popupLostFocus() override;
    void onApplicationWillEnterForeground() override;

    virtual bool getCheckedAgreement() const { return checkedAgreement; }
    virtual void setCheckedAgreement(bool checked) { checkedAgreement = checked; }
    virtual bool getLinkedAccount() const { return linkedAccount; }
    virtual void setLinkedAccount(bool linked) { linkedAccount = linked; }
    virtual bool getEmailChanged() const { return emailChanged; }
    virtual void setEmailChanged(bool changed) { emailChanged = changed; }
    virtual bool getRunningLinkEmail() const { return runningLinkEmail; }
    virtual void setRunningLinkEmail(bool running) { runningLinkEmail = running; }
    virtual bool getFacebookButtonLocked() const { return facebookButtonLocked; }
    virtual void setFacebookButtonLocked(bool locked) { facebookButtonLocked = locked; }

    void activateFacebookBtn(engine::Node* node, TouchEventType phase);
    void activateBtnConfirm(engine::Node* button);
    void didEmailChange();
    void activateBtnContinue(engine::Node* sender = nullptr);
    void activateBtnSubmit(engine::Node* button = nullptr);
    void facebookLoggedIn();
    void facebookLogInFailed();
    void sendFacebookUserDetails(engine::Node*);
    void closeLinkFacebookConfirmationPopup(engine::Node*);
    /// The failure dialog takes the alert's place, so its answer reads nothing of the alert.
    static void activateBtnCloseFail(engine::Node*);
    void signUpDataCallbk(const GameJSONValue& reply, bool success, bool handled);
    void signUpEmailDataCallbk(const GameJSONValue& reply, bool success, bool handled);
    void setUpButtonLabel();

    TextEditBox* getTextBox() const { return textBox; }

protected:
    /// The alert stays until the player goes on.
    void onBackKey(engine::Event*) override {}

private:
    const LayoutGenericLinkAccountAlertSceneData* linkData() const;
    bool isFromAccountPopup() const;
    bool isFooterOpen() const;
    std::string typedText() const;

    void addRows();
    void addSpacer();
    void createTextBox();
    void removeTextBox();
    void setBoxEnabled(bool enabled);
    void emptyBox();
    void setFacebookTouch(bool on);
    void enableFooterOfTopPopup();
    void showSameAccountConfirmation();
    void showLinkFacebookConfirmation();
    void disableConfirmationButtons();
    void hearDroppedLinks();

    bool checkedAgreement = false;
    bool linkedAccount = false;
    bool emailChanged = false;
    bool runningLinkEmail = false;
    bool facebookButtonLocked = false;
    /// The Facebook link's "SetUserDetails" is on its way: the Facebook button has no touch until its reply.
    bool facebookLinkOut = false;
    /// Hears of the links that a notice on another call drops.
    DroppedCalls droppedLinks_;

    std::string failMessage;
    engine::Ref<PlacableButton> facebookButton;
    TextEditBox* textBox = nullptr;
    engine::Ref<PlacableButton> disclaimerButton;
    engine::Ref<PlacableButton> continueButton;
    engine::Ref<PlacableLayout> inputRow;
};

} // namespace velloquin
