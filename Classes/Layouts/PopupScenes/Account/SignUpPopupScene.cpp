/*
 * Runs a single text box through several account forms. onEnter swaps the layout's label for an
 * editable box, sets texts and limits by mode, and then prepares the buttons. A submit checks the
 * text, closes the form and sends "SetUserDetails"; signUpDataCallbk then dismisses the popups or
 * opens the form again. The newsletter leaves this path early and logs a pixel instead. The box
 * pointer can be null, before creation and after onExit, so the methods that can run at those
 * times test it first.
 */
#include "Layouts/PopupScenes/Account/SignUpPopupScene.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserDetailsDataObject.h"
#include "Layouts/Account/Links/AccountLinks.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationSceneData.h"
#include "Layouts/Shell/ReplyException.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/Attribution.h"
#include "Platform/Services/BackKey.h"
#include "Platform/Services/NativeAlerts.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/TextEditBox.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(SignUpPopupScene);

namespace {

constexpr int kLongestText = 50;
constexpr int kLongestName = 25;
constexpr int kLongestNewsletterAddress = 25;
/// Where a box waits while a dialog of its own popup covers it: the box is drawn above everything.
constexpr float kAwayX = -10000;
/// The box reads at the type size of the label that it replaces, so that it matches the layout on every device.
constexpr float kLabelsFontSize = -1;
constexpr int kFeaturedScreen = 2;
constexpr int kInboxAlert = 3;

// The modes whose text is checked as an address and sent as "user_email". The newsletter takes an
// address too, but submitNewsletter handles it separately.
bool isEmailMode(SignUpPopupSceneData::Mode mode)
{
    using Mode = SignUpPopupSceneData::Mode;
    return mode == Mode::AddEmail || mode == Mode::ChangeEmail || mode == Mode::PendingActivation;
}

bool isNameMode(SignUpPopupSceneData::Mode mode)
{
    using Mode = SignUpPopupSceneData::Mode;
    return mode == Mode::ChooseUserName || mode == Mode::ChangeUserName;
}

} // namespace

SignUpPopupScene::SignUpPopupScene()
{
    layoutName = "signup";
    setKeypadEnabled(true);
}

SignUpPopupScene::~SignUpPopupScene()
{
    setKeypadEnabled(false);
}

// Refuses to start without the sign-up data, because data() dereferences it unchecked and nearly
// every method here goes through data() or mode().
bool SignUpPopupScene::init()
{
    return sceneDataAs<SignUpPopupSceneData>() && PopupScene::init();
}

void SignUpPopupScene::onEnter()
{
    parseIfEmpty();
    PopupScene::onEnter();

    onTap("btn_close", &SignUpPopupScene::activateBtnClose);
    inputEmail = findButton("input_email");
    if (inputEmail) {
        inputEmail->setActivateHandler({this, &SignUpPopupScene::activateBtnEmail});
        inputEmail->setEnabled(true);
    }
    // The box comes before the buttons: it needs inputEmail for its drawing order, and in the
    // first run the submit button is still null while the box receives its starting text.
    createTextBox();
    setUpButtons();
}

// Replaces the label "txt_email" with an editable box that takes over its text. If the label or
// the box is missing, textBox stays null and the popup still opens, just without an input.
void SignUpPopupScene::createTextBox()
{
    PlacableLabel* label = findLabel("txt_email");
    if (!label)
        return;
    TextEditBox* box = TextEditBox::create(label, label->getText(), kLabelsFontSize);
    if (!box)
        return;
    textBox = box;
    box->setFontColor(engine::Color4(engine::colors::kBlack));
    // A starting limit that the name and newsletter modes lower to 25 in setUpTextsForMode.
    box->setMaxLength(kLongestText);
    box->textChangedDelegate = {this, &SignUpPopupScene::didEmailChange};
    // The box has already taken the label's text, so the label is emptied and hidden to keep the
    // two from showing on top of each other.
    label->setText("");
    label->setVisible(false);

    // The mode's input rules are set along with its texts, so a layout without "txt_message" keeps
    // the box as it was created. The call also needs textBox to be set, since the method uses it
    // without a test.
    if (hasPlacedElement("txt_message"))
        setUpTextsForMode();

    Node* under = inputEmail ? static_cast<Node*>(inputEmail.get()) : label;
    // One step above the input button, or above the label when there is no button: an order of 3
    // there gives the box 4, so the button does not cover it.
    box->setLocalZOrder(under->getLocalZOrder() + 1);
    if (Node* parent = label->getParent())
        parent->addChild(box);
    // Kept for activateBtnClose, because showFailPopup can move the box far off the screen.
    savedBoxPosition = box->getPosition();
}

void SignUpPopupScene::setUpTextsForMode()
{
    const auto asEmailBox = [this] {
        textBox->setPlaceHolder(localized("localization_email"));
        textBox->setInputMode(engine::EditBox::InputMode::EmailAddress);
    };
    switch (mode()) {
    case Mode::AddEmail:
        setLocalizedText("txt_title", "add_email", Fit::Shrink);
        setLocalizedText("txt_message", "link_your_game_email", Fit::GrowHeight);
        asEmailBox();
        break;
    case Mode::ChangeEmail:
        setLocalizedText("txt_title", "change_email_title", Fit::Shrink);
        setLocalizedText("txt_message", "change_email_body", Fit::GrowHeight);
        asEmailBox();
        break;
    case Mode::PendingActivation:
        setLocalizedText("txt_title", "pending_activation_title", Fit::Shrink);
        // Without cached details the message and the box keep what the layout gave them, and
        // pendingEmail stays empty.
        if (const auto details = readModel<UserDetailsDataObject>(HudTopLayout::getCachedUserID())) {
            setText("txt_message", localized("pending_activation_body", details->pendingEmail), Fit::GrowHeight);
            textBox->setText(details->pendingEmail);
            textBox->setPlaceHolder("");
            pendingEmail = StringUtil::strtolower(details->pendingEmail);
            textBox->setInputMode(engine::EditBox::InputMode::EmailAddress);
        }
        break;
    case Mode::EventSignUp:
        setChildVisible("txt_title", false);
        setLocalizedText("txt_message", "event_sign_up", Fit::GrowHeight);
        asEmailBox();
        break;
    case Mode::ChooseUserName:
    case Mode::ChangeUserName:
        setLocalizedText("txt_title", "choose_a_username", Fit::Shrink);
        setLocalizedText("txt_message", "create_unique_username", Fit::GrowHeight);
        textBox->setInputMode(engine::EditBox::InputMode::SingleLine);
        textBox->setInputRestriction(engine::EditBox::kLettersAndDigits);
        // The current name, if the user is cached, is offered as a starting point. The submit
        // button nevertheless begins disabled in the name modes and waits for a change.
        if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID()))
            textBox->setText(user->userName);
        textBox->setMaxLength(kLongestName);
        break;
    case Mode::Newsletter:
        textBox->setPlaceHolder(localized("localization_email"));
        textBox->setMaxLength(kLongestNewsletterAddress);
        textBox->setInputMode(engine::EditBox::InputMode::EmailAddress);
        // An event that is not cached leaves the layout's own title and message in place; the
        // limit and the input mode above are set either way.
        if (const auto event = readModel<EventDataObject>(data().eventId)) {
            setText("txt_title", event->subEmailSubscribeName, Fit::Shrink);
            setText("txt_message", event->subEmailSubscribeLink, Fit::GrowHeight);
        }
        break;
    }
}

void SignUpPopupScene::setUpButtons()
{
    submitButton = findButton("btn_action_2");
    if (submitButton) {
        submitButton->setActivateHandler({this, &SignUpPopupScene::activateBtnSubmit});
        submitButton->setEnabled(true);
        const char* label = mode() == Mode::Newsletter          ? "sign_up"
                            : mode() == Mode::PendingActivation ? "resend"
                                                                : "submit";
        submitButton->setLabel(localized(label), Fit::Shrink, TextFlags::UpperCase);
        // A pending address is already filled in and can be sent again as it is, so that mode
        // starts with the button enabled. The others wait for didEmailChange to see some text.
        if (mode() != Mode::PendingActivation)
            submitButton->setEnabled(false);
    }
    if (PlacableButton* close = findButton("btn_action_1")) {
        close->setActivateHandler({this, &SignUpPopupScene::activateBtnClose});
        close->setEnabled(true);
        close->setLabel(localized(mode() == Mode::ChangeUserName ? "cancel" : "localization_close"), Fit::Shrink,
                        TextFlags::UpperCase);
        close->setDisabledSpinningWheel();
    }
}

std::string SignUpPopupScene::typedText() const
{
    return textBox ? textBox->getText() : std::string();
}

// Runs on a change in the box. It keeps the submit button in step with the text: an empty box
// disables it in any mode, and for a pending address the caption tells whether the tap would
// resend or change it.
void SignUpPopupScene::didEmailChange()
{
    const std::string text = typedText();
    if (mode() == Mode::PendingActivation && submitButton) {
        const bool same = StringUtil::strtolower(text) == pendingEmail;
        submitButton->setLabel(localized(same ? "resend" : "change"), Fit::Shrink, TextFlags::UpperCase);
    }
    if (submitButton)
        submitButton->setEnabled(!text.empty());
}

// Works in a fixed order: the local checks come first and return with the form still open, then
// the parameters are gathered, and the form is closed only around the call itself.
void SignUpPopupScene::activateBtnSubmit(Node* sender)
{
    const std::string text = typedText();
    if (mode() == Mode::Newsletter) {
        // A refused address leaves the box enabled with its text, so that it can be corrected.
        if (submitNewsletter())
            setBoxEnabled(false);
        return;
    }
    if (isEmailMode(mode()) && !account_links::passesLenientEmailCheck(text)) {
        account_links::showInvalidEmailAlert();
        return;
    }
    if (mode() == Mode::ChangeUserName && !account_links::passesUserNameCheck(text)) {
        showInfoAlert(localized("invalid_name"), localized("enter_valid_name"), localized("localization_ok"));
        return;
    }
    // The permission travels in a call of its own with its own callback, so its outcome does not
    // affect the details. Without a cached game model the key is sent empty.
    if (mode() == Mode::AddEmail && data().sendEmailPermission) {
        std::string key;
        if (const auto game = readModel<GameDataObject>())
            key = game->emailPermissionsPopupKeyId;
        callServer(this, "EmailPermissions", {{"email_permission_type_key", key}, {"status", "true"}},
                   &SignUpPopupScene::emailPermisisonCallbk);
    }

    ActionParams params;
    if (isEmailMode(mode())) {
        auto withName = account_links::withUserName("Sign up Popup Scene");
        // No parameters means that there is nothing to send: the method stops before the button
        // and the box are disabled, so the form stays usable.
        if (!withName)
            return;
        params = std::move(*withName);
        params.set({"user_email", text});
    } else {
        params = account_links::identity();
        if (isNameMode(mode())) {
            params.set({"user_name", text});
            // Remembered because signUpDataCallbk empties the box before it knows the outcome; a
            // handled refusal of a name change puts this text back.
            enteredName = text;
        }
    }
    // The cast yields null for a null sender or for a node that is no button, and the call then
    // goes out without disabling anything here.
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    // A server notice on another call drops the details too, and no return follows: the form comes back there as the
    // return gives it back. The return's own drop is left to its hook.
    droppedDetails_.listenForNotice(this, "SetUserDetails", [this] { giveFormBack(); });
    callServer(this, "SetUserDetails", params, &SignUpPopupScene::signUpDataCallbk);
    // The box stays closed while the reply is awaited. A failed reply, a dropped call, regained
    // focus or a return to the foreground opens it again.
    setBoxEnabled(false);
}

// Returns false when the address fails the check and true once the sign-up is logged and the
// confirmation is pushed. The caller disables the box only on true.
bool SignUpPopupScene::submitNewsletter()
{
    const std::string text = typedText();
    if (!account_links::passesLenientEmailCheck(text)) {
        account_links::showInvalidEmailAlert();
        return false;
    }
    Pixlog::logAction(
        "NewsLetterSignUp",
        {{"tivro_id", HudTopLayout::getCachedUserID()}, {"store_id", data().eventId}, {"email_id", text}});
    // The address was copied into text at the start, so emptying the box does not affect what was
    // logged.
    emptyBox();
    auto dialog =
        engine::make<ConfirmationSceneData>(Confirmation{.title = localized("newsletter_signup_confirmation_title"),
                                                         .body = localized("newsletter_signup_confirmation_body"),
                                                         .yesLabel = localized("localization_ok"),
                                                         .yesHandler = &SignUpPopupScene::closeAllPopups});
    sceneStack().pushPopup("ConfirmationPopup", "popup", dialog, kReplacePrevious);
    return true;
}

void SignUpPopupScene::closeAllPopups(Node*)
{
    sceneStack().popAllPopup(false, false);
}

// The try block spans the whole method, so an exception from reading the reply or from any step
// below reaches the handler, which passes it on together with the reply and this method's name.
void SignUpPopupScene::signUpDataCallbk(const GameJSONValue& reply, bool success, bool handled)
try {
    // The reply has arrived, so a later notice must no longer give the form back on behalf of this
    // call.
    droppedDetails_.stop();
    emptyBox();
    if (success) {
        // A first user name goes on to the tour check, the tracking event and an inbox request;
        // the other modes dismiss the popups.
        if (mode() == Mode::ChooseUserName) {
            checkForTourPopup(kFeaturedScreen, true);
            trackNanigansEvent("nuf_complete", "main", HudTopLayout::getCachedUserIDAsString());
            callServer(this, "GetUserInbox", {{"last_message_index", "-1"}, {"last_message_id", "-1"}},
                       &SignUpPopupScene::userInboxLoaded);
        } else {
            sceneStack().popAllPopup(false, false);
        }
        // Called last, after the popups are dismissed, so anything the callback opens is not swept
        // away with them. An unset delegate is skipped.
        if (const FastDelegate0 onSuccess = data().onSuccess)
            onSuccess();
        return;
    }
    // From here on the call has failed. The form is opened again whether or not the failure was
    // already handled, so that another try is possible.
    if (submitButton)
        submitButton->setEnabled(true);
    setBoxEnabled(true);
    failMessage = account_links::failureMessage(reply, "localization_fail_signup");
    // An unhandled failure gets its message from the dialog. A handled one has no dialog here, and
    // the form is only refilled below.
    if (!handled) {
        showFailPopup();
        return;
    }
    if (mode() == Mode::ChangeUserName && textBox && readModel<UserDataObject>(HudTopLayout::getCachedUserID()))
        textBox->setText(enteredName);
    // emptyBox has cleared the hint as well as the text, so the address hint is set again for the
    // next try.
    if (mode() == Mode::ChangeEmail && textBox)
        textBox->setPlaceHolder(localized("localization_email"));
} catch (...) {
    rethrowWithReply("SignUpPopupScene::signUpDataCallbk()", reply);
}

// Hands over the message, the dialog's close handler and a step that readies this popup for being
// covered: the box is emptied and moved away, and the controls take touches again.
void SignUpPopupScene::showFailPopup()
{
    account_links::queueFailureDialog(this, failMessage, &SignUpPopupScene::activateBtnCloseFail, [this] {
        emptyBox();
        if (textBox)
            textBox->setPositionX(kAwayX);
        if (submitButton)
            submitButton->setEnabled(true);
        setBoxEnabled(true);
    });
}

void SignUpPopupScene::activateBtnCloseFail(Node*)
{
    sceneStack().popPopup();
}

void SignUpPopupScene::emailPermisisonCallbk(const GameJSONValue& reply, bool success, bool)
{
    // A failed reply, or one without the member, leaves the known permission as it was.
    if (success && reply.HasMember("EmailPermissions"))
        hud().facts.emailPermissions = reply["EmailPermissions"].GetBool();
}

void SignUpPopupScene::userInboxLoaded(const GameJSONValue& reply, bool success, bool)
{
    // Switches the inbox alert on when there are new messages. A reply without new ones does not
    // switch off an alert that is already showing.
    if (success && reply["new_messages"].GetBool())
        hud().setAlert(kInboxAlert, true);
}

void SignUpPopupScene::setBoxEnabled(bool enabled)
{
    if (textBox)
        textBox->setTextEditBoxEnabled(enabled);
}

// Clears the hint along with the text, so a caller that keeps the form open has to set the hint
// again if it is wanted.
void SignUpPopupScene::emptyBox()
{
    if (!textBox)
        return;
    textBox->setText("");
    textBox->setPlaceHolder("");
}

void SignUpPopupScene::activateBtnClose(Node*)
{
    // Undoes the shift made by showFailPopup before the popup leaves the stack; without such a
    // shift this puts the box where it already is.
    if (textBox)
        textBox->setPosition(savedBoxPosition);
    sceneStack().popPopup();
}

void SignUpPopupScene::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

void SignUpPopupScene::popupRegainedFocus()
{
    PopupScene::popupRegainedFocus();
    // Opens the box again once nothing covers the popup. The submit button is not touched, unlike
    // in giveFormBack.
    setBoxEnabled(true);
}

void SignUpPopupScene::onApplicationWillEnterForeground()
{
    // Coming back to the game lifts the lock that a submit placed on the form, without waiting for
    // the reply.
    giveFormBack();
}

void SignUpPopupScene::giveFormBack()
{
    if (submitButton)
        submitButton->setEnabled(true);
    setBoxEnabled(true);
}

void SignUpPopupScene::onExit()
{
    // The pointer does not own the box, which belongs to its parent node. Clearing it before the
    // base class exits turns later calls such as setBoxEnabled and emptyBox into no-ops instead of
    // uses of a removed node.
    textBox = nullptr;
    PopupScene::onExit();
}

} // namespace velloquin
