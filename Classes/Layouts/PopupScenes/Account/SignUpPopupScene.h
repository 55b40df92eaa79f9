#pragma once

#include "Engine/Math/Geometry.h"
#include "Layouts/Framework/PopupScene.h"
#include "Layouts/PopupScenes/Account/SignUpPopupSceneData.h"
#include "Network/DroppedCalls.h"

#include <string>

namespace velloquin {

class PlacableButton;
class TextEditBox;

/// One line to type into under a title and a message: adds, changes or confirms the account's e-mail address, signs
/// up for a newsletter, or chooses the user name, as its data's mode says. All but the newsletter end in a
/// "SetUserDetails" that the server may refuse; an unhandled refusal takes the popup's place in a dialog, and the
/// popup is built again from its data when that closes.
class SignUpPopupScene : public PopupScene {
public:
    using Mode = SignUpPopupSceneData::Mode;

    SignUpPopupScene();
    ~SignUpPopupScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void popupRegainedFocus() override;
    void onApplicationWillEnterForeground() override;

    void activateBtnClose(engine::Node* sender = nullptr);
    void activateBtnEmail(engine::Node*) {}
    void activateBtnSubmit(engine::Node* sender);
    void didEmailChange();
    // The dialogs that these answer take the popup's place, so they outlive it: neither reads the popup.
    static void activateBtnCloseFail(engine::Node*);
    static void closeAllPopups(engine::Node*);

    void signUpDataCallbk(const GameJSONValue& reply, bool success, bool handled);
    void emailPermisisonCallbk(const GameJSONValue& reply, bool success, bool handled);
    void userInboxLoaded(const GameJSONValue& reply, bool success, bool handled);

    TextEditBox* getTextBox() const { return textBox; }

protected:
    void onBackKey(engine::Event* event) override;

private:
    SignUpPopupSceneData& data() const { return *sceneDataAs<SignUpPopupSceneData>(); }
    Mode mode() const { return data().mode; }

    void createTextBox();
    void setUpTextsForMode();
    void setUpButtons();
    /// Sends nothing to the server: the pixel carries the address.
    bool submitNewsletter();
    void showFailPopup();
    void setBoxEnabled(bool enabled);
    void emptyBox();
    /// The submit button and the box take touches again.
    void giveFormBack();
    std::string typedText() const;

    engine::Ref<PlacableButton> inputEmail;
    TextEditBox* textBox = nullptr;
    engine::Ref<PlacableButton> submitButton;
    std::string pendingEmail;
    std::string enteredName;
    engine::Vec2 savedBoxPosition;
    std::string failMessage;
    /// Hears of the details that a notice on another call drops.
    DroppedCalls droppedDetails_;
};

} // namespace velloquin
