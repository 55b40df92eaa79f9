/*
 * Brings a player back to an existing account through Facebook or an e-mail address. Each route
 * ends in a server call whose reply comes to signUpDataCallbk: a failure unlocks the controls
 * again, and a success goes to takeAccount, which switches the user and raises loginSucceeded. The
 * popup is not closed there but in visit, after the next draw. The e-mail box lives only while the
 * popup has focus, and savedEmail carries its text from one box to the next. closedWithoutLogin
 * tells onExit whether the welcome screen needs its buttons back.
 */
#include "Layouts/PopupScenes/Account/LoginPopupScene.h"

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Account/Links/AccountLinks.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/AccountReply.h"
#include "Layouts/Shell/AccountRequest.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/WelcomeScene.h"
#include "Network/ActionManager.h"
#include "Network/ServerCall.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Platform/Services/BackKey.h"
#include "Platform/Services/Facebook.h"
#include "Platform/Services/NativeAlerts.h"
#include "UI/MainScene.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/TextEditBox.h"

namespace velloquin {

REGISTER_SCENE(LoginPopupScene);

namespace {

constexpr int kLongestAddress = 50;
/// The box reads at the type size of the label that it replaces.
constexpr float kLabelsFontSize = -1;

// Both login calls build their parameters through here, so each request carries the version. The
// list is taken by value: a caller can pass a temporary or move its own in.
ActionParams withBinaryVersion(ActionParams params)
{
    params.set({"user_current_binary_version", account_request::currentBinaryVersion()});
    return params;
}

} // namespace

LoginPopupScene::LoginPopupScene()
{
    layoutName = "login";
    setKeypadEnabled(true);
}

LoginPopupScene::~LoginPopupScene()
{
    // The login callbacks set in activateBtnFacebook are bound to this popup, so they must go
    // before it does; a late answer from Facebook would otherwise call a destroyed object.
    clearFacebookDelegatesOf(this);
    setKeypadEnabled(false);
}

void LoginPopupScene::onEnter()
{
    parseIfEmpty();
    PopupScene::onEnter();
    setChildEnabled("input_email", false);
    if (hasPlacedElement("txt_title"))
        setChildVisible("txt_title", false);
    setText("txt_message", localizedBuiltin("Log in to recover your account using either Facebook or email"),
            Fit::Shrink);
    setText("txt_or", localizedBuiltin("or"), Fit::Shrink);
    createTextBox();

    submitButton = findButton("btn_action_2");
    if (submitButton) {
        submitButton->setActivateHandler({this, &LoginPopupScene::activateBtnSubmit});
        submitButton->setLabel(localizedBuiltin("Submit"), Fit::Shrink, TextFlags::UpperCase);
        submitButton->setDisabledSpinningWheel();
    }
    facebookButton = findButton("btn_facebook");
    if (facebookButton) {
        facebookButton->setActivateHandler({this, &LoginPopupScene::activateBtnFacebook});
        facebookButton->setEnabled(true);
        facebookButton->setLabel(localizedBuiltin("Facebook Login"), Fit::Shrink, TextFlags::UpperCase);
        facebookButton->setDisabledSpinningWheel();
    }
    closeButton = findButton("btn_action_1");
    if (closeButton) {
        closeButton->setLabel(localizedBuiltin("Close"), Fit::Shrink, TextFlags::UpperCase);
        closeButton->setActivateHandler({this, &LoginPopupScene::activateBtnClose});
    }
}

// Called on entry and on each return of focus, so it does nothing while a box already exists. The
// box is built from the "txt_email" label, whose own text is emptied so that it doesn't show
// behind what the player types. Without that label there is no box, and the rest of the class
// copes with a null one.
void LoginPopupScene::createTextBox()
{
    if (textBox)
        return;
    PlacableLabel* label = findLabel("txt_email");
    if (!label)
        return;
    label->setText("");
    TextEditBox* box = TextEditBox::create(label, localizedBuiltin("Email"), kLabelsFontSize);
    if (!box)
        return;
    textBox = box;
    box->setFontColor(engine::Color4(engine::colors::kBlack));
    box->setMaxLength(kLongestAddress);
    box->setInputMode(engine::EditBox::InputMode::EmailAddress);
    if (!savedEmail.empty())
        box->setText(savedEmail);
    // One step above the label it covers: a label at order 3 puts the box at 4.
    box->setLocalZOrder(label->getLocalZOrder() + 1);
    if (Node* parent = label->getParent())
        parent->addChild(box);
}

void LoginPopupScene::removeTextBox()
{
    if (!textBox)
        return;
    // The text has to be read while the box still exists; createTextBox puts it back into the next
    // one. The pointer is then nulled, because that is how the other methods know there is no box.
    savedEmail = textBox->getText();
    textBox->removeFromParent(true);
    textBox = nullptr;
}

void LoginPopupScene::activateBtnFacebook(Node*)
{
    // From here on a login is under way, so onExit leaves the welcome screen alone unless the
    // player presses Close, which sets the flag again. Both callbacks are in place before the
    // login starts, so neither answer can be missed.
    closedWithoutLogin = false;
    setFBLoginCallback({this, &LoginPopupScene::facebookLoggedIn});
    setFBLoginFailCallback({this, &LoginPopupScene::facebookLoggedInFailed});
    loginToFacebook();
}

void LoginPopupScene::facebookLoggedIn()
{
    GameApplication::getInstance()->setComingFromBackground(false);
    // The controls are locked only now that Facebook has answered and the server call is about to
    // go out; signUpDataCallbk unlocks them if that call fails.
    disableButtons();
    // The name of the identifier is data as well: the pair supplies both the key and the value of
    // one request parameter.
    const auto [identifierName, identifier] = Pixlog::getInstance()->getCustomIdentifier();
    callServer(this, "FacebookUserAuth",
               withBinaryVersion({{"access_token", getFBUserAccessToken()},
                                  {"facebook_id", getFBId()},
                                  {identifierName, identifier},
                                  {"language", HudTopLayout::getSelectedLanguageCode()}}),
               &LoginPopupScene::signUpDataCallbk);
}

void LoginPopupScene::activateBtnSubmit(Node*)
{
    // Without a box the address counts as empty and goes through the same check. A rejected
    // address returns before anything is locked or sent, so the player can correct it and submit
    // again.
    const std::string address = textBox ? textBox->getText() : std::string();
    if (!account_links::passesStrictEmailCheck(address)) {
        showInfoAlert(localizedBuiltin("Invalid Email"), localizedBuiltin("Please Enter Valid Email Address"),
                      localizedBuiltin("OK"));
        return;
    }
    closedWithoutLogin = false;
    disableButtons();
    // The device id is the same in both cases, but its key depends on the build: "velloquin_id" on
    // Amazon, "gid" elsewhere.
    ActionParams params{{"email", address},
                        {android_is_amazon_build() ? "velloquin_id" : "gid", Pixlog::getInstance()->getDeviceId()}};
    callServer(this, "EmailAuthUser", withBinaryVersion(std::move(params)), &LoginPopupScene::signUpDataCallbk);
}

void LoginPopupScene::signUpDataCallbk(const GameJSONValue& reply, bool success, bool handled)
{
    if (success) {
        takeAccount(reply);
        return;
    }
    // When handled is true the failure has already been dealt with, so no second alert appears.
    // The Facebook log-out and the unlocking below run either way, and for the e-mail route too,
    // so that the next attempt starts afresh.
    if (!handled) {
        failMessage = account_reply::hasMetadataMessage(reply) ? account_reply::metadataMessage(reply)
                                                               : localizedBuiltin("Invalid Account.");
        showInfoAlert(localizedBuiltin("Loading Account Failed"), failMessage, localizedBuiltin("OK"));
    }
    android_facebookLogOut();
    enableButtons();
}

// The session id is taken first, ahead of the user data it belongs to. A reply without "UserData"
// skips the switch of user but still counts as a success and loads the user's data. A user id of 0
// ends in the connectivity alert before loginSucceeded is set, so visit does not close the popup.
void LoginPopupScene::takeAccount(const GameJSONValue& reply)
{
    account_reply::takeSessionId(reply);
    if (reply.HasMember("UserData")) {
        const std::int32_t userId = account_reply::userId(reply);
        if (userId == 0) {
            GameApplication::getInstance()->internetConnectivityShowAlertWithBreadcrumb(
                "LoginPopupScene::signUpDataCallbk() - no UserData");
            return;
        }
        // Stored before and after the switch of user: the reply names the account whose data follows.
        account_reply::persistUser();
        hud().parseUserCallbackData(reply, userId);
        account_reply::persistUser();
    }
    loginSucceeded = true;
    GameApplication::getInstance()->userDataLoaded();
    hud().loadUserData();
}

void LoginPopupScene::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld)
{
    PopupScene::visit(renderer, parentToWorld);
    // The popup draws itself before it is popped, so it isn't taken off the stack in the middle of
    // its own drawing. The exchange clears the flag as it reads it, so one login pops one popup.
    if (!std::exchange(loginSucceeded, false))
        return;
    loadUserNufStatus();
    sceneStack().popPopup();
}

void LoginPopupScene::activateBtnClose(Node*)
{
    // Set before the pop, because onExit reads it.
    closedWithoutLogin = true;
    sceneStack().popPopup();
}

void LoginPopupScene::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose();
}

void LoginPopupScene::setButtonsOn(bool on)
{
    if (textBox)
        textBox->setTextEditBoxEnabled(on);
    // A button the layout lacks is null and skipped. After onExit all three are null and the box
    // is gone, so a reply that arrives then changes nothing here.
    for (PlacableButton* button : {facebookButton.get(), closeButton.get(), submitButton.get()}) {
        if (!button)
            continue;
        button->setEnabled(on);
        button->setIsTouchEnabled(on);
    }
}

void LoginPopupScene::enableButtons()
{
    setButtonsOn(true);
}

void LoginPopupScene::disableButtons()
{
    setButtonsOn(false);
}

void LoginPopupScene::popupLostFocus()
{
    removeTextBox();
}

void LoginPopupScene::popupRegainedFocus()
{
    PopupScene::popupRegainedFocus();
    createTextBox();
}

void LoginPopupScene::onExit()
{
    // The flag starts true, so the welcome buttons also come back when the popup leaves before any
    // login was tried. The tag may find nothing, or a node of another type; the cast then gives
    // null and the step is skipped.
    if (closedWithoutLogin) {
        if (engine::Layer* layer = MainScene::gameLayer()) {
            if (auto* welcome = dynamic_cast<WelcomeScene*>(layer->getChildByTag(GameApplication::kStartUpScreenTag)))
                welcome->enableButtons();
        }
    }
    removeTextBox();
    submitButton = nullptr;
    facebookButton = nullptr;
    closeButton = nullptr;
    PopupScene::onExit();
}

} // namespace velloquin
