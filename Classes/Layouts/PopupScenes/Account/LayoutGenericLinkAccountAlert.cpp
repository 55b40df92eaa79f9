#include "Layouts/PopupScenes/Account/LayoutGenericLinkAccountAlert.h"

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Account/Links/AccountLinks.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Account/EmailInputRow.h"
#include "Layouts/PopupScenes/Account/LayoutGenericLinkAccountAlertSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PushedScenes/Feed/WhatsHotLevelOne.h"
#include "Layouts/Shell/ReplyException.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/Facebook.h"
#include "UI/Layout/Placer.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/TextEditBox.h"
#include "Utilities/StringUtil.h"

#include <utility>

namespace velloquin {

REGISTER_SCENE(LayoutGenericLinkAccountAlert);

namespace {

constexpr const char* kAccountPopup = "AccountInfoPopup";
constexpr float kPhoneSpacer = 30;
constexpr float kTabletSpacer = 60;
/// Where the box waits while the alert's own dialog covers it: the box is drawn above everything.
constexpr float kAwayX = -10000;

std::string upperText(const std::string& key)
{
    return StringUtil::getUpperString(localized(key), StringUtil::getLocale());
}

PlacableLayout* createDividerOr()
{
    PlacableLayout* divider = PlacableLayout::createAndParseLayout("generic_divider_or");
    divider->setText("txt", localizedBuiltin("or"), Fit::Shrink);
    return divider;
}

/// Shows the button under the label, its only handler the one given.
void showWithHandler(PlacableButton& button, const std::string& label, const TapHandler& handler)
{
    button.removeAllActivateHandlers();
    button.setVisibleAndEnabled(true);
    button.setLabel(label, Fit::Shrink);
    button.setActivateHandler(handler);
}

void removeHandlersAndHide(PlacableButton* button)
{
    if (!button)
        return;
    button->removeAllActivateHandlers();
    button->setEnabled(false);
    button->setVisible(false);
}

} // namespace

LayoutGenericLinkAccountAlert::LayoutGenericLinkAccountAlert()
{
    layoutName = "generic";
}

LayoutGenericLinkAccountAlert::~LayoutGenericLinkAccountAlert()
{
    // The platform's Facebook slots must not call an alert that is gone.
    clearFacebookDelegatesOf(this);
}

const LayoutGenericLinkAccountAlertSceneData* LayoutGenericLinkAccountAlert::linkData() const
{
    return sceneDataAs<LayoutGenericLinkAccountAlertSceneData>();
}

bool LayoutGenericLinkAccountAlert::isFromAccountPopup() const
{
    return linkData() && linkData()->source == kAccountPopup;
}

bool LayoutGenericLinkAccountAlert::isFooterOpen() const
{
    return getCheckedAgreement() || getEmailChanged() || getLinkedAccount();
}

std::string LayoutGenericLinkAccountAlert::typedText() const
{
    return textBox ? textBox->getText() : std::string();
}

void LayoutGenericLinkAccountAlert::onEnter()
{
    parseIfEmpty();
    GenericPopup::onEnter();
    if (PlacableButton* close = findButton("header.btn")) {
        close->removeAllActivateHandlers();
        close->setVisible(false);
        close->setEnabled(false);
    }
    setUpButtonLabel();
    addRows();
    resizePopupToContent();
    createTextBox();
}

void LayoutGenericLinkAccountAlert::addSpacer()
{
    const float height = (DeviceInfo::isDevicePhone() ? kPhoneSpacer : kTabletSpacer) * Placer::getMinScale();
    addRow(createBaseSpacer(getChildSize("content").width, height));
}

void LayoutGenericLinkAccountAlert::addRows()
{
    addSpacer();
    addRow(createMessage("keychain_popup_message"));
    addSpacer();
    if (!linkData())
        return;

    PlacableLayout* facebookRow = createAndParseLayout("generic_btn_facebook");
    facebookButton = facebookRow->findButton("btn");
    if (facebookButton) {
        // In capitals, as the alert's footer buttons and the Facebook button of the sign-in popup.
        facebookButton->setLabel(localized("keychain_popup_sign_facebook"), Fit::Shrink, TextFlags::UpperCase);
        facebookButton->setActivateTouchHandler({this, &LayoutGenericLinkAccountAlert::activateFacebookBtn});
    }
    addRow(facebookRow);
    addRow(createDividerOr());
    inputRow = createAndParseLayout("generic_input_single");
    addRow(inputRow);
    addRow(createDividerOr());

    PlacableLayout* disclaimer = createAndParseLayout("generic_option_confirm");
    disclaimer->setLocalizedText("txt_message", "keychain_popup_disclaimer", Fit::GrowHeight);
    disclaimerButton = disclaimer->findButton("btn");
    if (disclaimerButton)
        disclaimerButton->setActivateHandler({this, &LayoutGenericLinkAccountAlert::activateBtnConfirm});
    addRow(disclaimer);
    addSpacer();
}

void LayoutGenericLinkAccountAlert::createTextBox()
{
    if (!inputRow || textBox)
        return;
    textBox = placeEmailBox(*inputRow, localized("localization_email"),
                            {this, &LayoutGenericLinkAccountAlert::didEmailChange});
}

void LayoutGenericLinkAccountAlert::removeTextBox()
{
    if (!textBox)
        return;
    textBox->removeFromParent(true);
    textBox = nullptr;
}

void LayoutGenericLinkAccountAlert::setUpButtonLabel()
{
    if (!linkData())
        return;
    const bool open = isFooterOpen();
    if (isFromAccountPopup()) {
        setChildVisible("btn_set_2", open);
        PlacableButton* cancel = findButton("btn_set_2.btn_1");
        PlacableButton* next = findButton("btn_set_2.btn_2");
        if (open && cancel && next) {
            showWithHandler(*cancel, upperText("cancel"), linkData()->cancelHandler);
            showWithHandler(*next, upperText("continue"), {this, &LayoutGenericLinkAccountAlert::activateBtnContinue});
            continueButton = next;
        } else {
            removeHandlersAndHide(cancel);
            removeHandlersAndHide(next);
        }
    } else {
        setChildVisible("btn_set_1", open);
        PlacableButton* next = findButton("btn_set_1.btn_1");
        if (open && next) {
            showWithHandler(*next, upperText("continue"), {this, &LayoutGenericLinkAccountAlert::activateBtnContinue});
            continueButton = next;
        } else {
            removeHandlersAndHide(next);
        }
    }
    // The warning and the buttons share the footer's place: it says why there are no buttons, and goes when they come,
    // also for an address typed with the disclaimer unticked.
    setText("info",
            localized(isFromAccountPopup() ? "keychain_popup_footer_warning_small" : "keychain_popup_footer_warning"),
            Fit::Shrink);
    setChildVisible("info", !open);
    setChildVisible("footer", true);
}

void LayoutGenericLinkAccountAlert::activateBtnConfirm(Node* node)
{
    setCheckedAgreement(!getCheckedAgreement());
    if (auto* button = dynamic_cast<PlacableButton*>(node)) {
        if (!getCheckedAgreement()) {
            button->pinActiveState(false);
        } else {
            button->pinActiveState(true);
            if (!typedText().empty()) {
                emptyBox();
                setEmailChanged(false);
            }
        }
    }
    setUpButtonLabel();
}

void LayoutGenericLinkAccountAlert::didEmailChange()
{
    if (!typedText().empty()) {
        setEmailChanged(true);
        if (getCheckedAgreement())
            activateBtnConfirm(disclaimerButton.get());
        setUpButtonLabel();
        return;
    }
    setEmailChanged(false);
    if (!getCheckedAgreement() && !getLinkedAccount())
        setUpButtonLabel();
}

// Facebook

void LayoutGenericLinkAccountAlert::setFacebookTouch(bool on)
{
    if (facebookButton)
        facebookButton->setIsTouchEnabled(on);
}

void LayoutGenericLinkAccountAlert::activateFacebookBtn(Node* node, TouchEventType phase)
{
    if (getFacebookButtonLocked() || node != facebookButton.get())
        return;
    if (phase == TouchEventType::Began) {
        facebookButton->showActiveState();
        return;
    }
    if (phase != TouchEventType::Tap)
        return;
    facebookButton->showNormalState();
    enableButtons(false);
    setFBLoginCallback({this, &LayoutGenericLinkAccountAlert::facebookLoggedIn});
    setFBLoginFailCallback({this, &LayoutGenericLinkAccountAlert::facebookLogInFailed});
    if (isLoggedIntoFacebook())
        logoutFromFacebook();
    loginToFacebook();
}

void LayoutGenericLinkAccountAlert::facebookLoggedIn()
{
    if (account_links::currentLinks().isSameFacebookLogin()) {
        postWork(this, "show_linked_same_account_facebook_confirmation_popup",
                 &LayoutGenericLinkAccountAlert::showSameAccountConfirmation);
        enableButtons(true);
        return;
    }
    postWork(this, "show_link_facebook_confirmation_popup",
             &LayoutGenericLinkAccountAlert::showLinkFacebookConfirmation);
    setFacebookTouch(false);
    if (facebookButton)
        facebookButton->showActiveState();
    enableButtons(true);
}

void LayoutGenericLinkAccountAlert::showSameAccountConfirmation()
{
    account_links::showSameFacebookLoginDialog();
}

void LayoutGenericLinkAccountAlert::showLinkFacebookConfirmation()
{
    account_links::askToLinkFacebook({this, &LayoutGenericLinkAccountAlert::sendFacebookUserDetails},
                                     {this, &LayoutGenericLinkAccountAlert::closeLinkFacebookConfirmationPopup});
}

void LayoutGenericLinkAccountAlert::disableConfirmationButtons()
{
    if (auto* dialog = sceneStack().currentPopupAs<ConfirmationPopup>())
        dialog->enableButtons(false);
}

void LayoutGenericLinkAccountAlert::closeLinkFacebookConfirmationPopup(Node*)
{
    disableConfirmationButtons();
    logoutFromFacebook();
    sceneStack().popPopup();
    setFacebookTouch(true);
    if (facebookButton)
        facebookButton->showNormalState();
}

void LayoutGenericLinkAccountAlert::sendFacebookUserDetails(Node*)
{
    disableConfirmationButtons();
    sceneStack().popPopup();
    enableButtons(true);
    const std::optional<ActionParams> params = account_links::facebookLinkDetails("Account Info Popup");
    if (!params)
        return;
    hearDroppedLinks();
    callServer(this, "SetUserDetails", *params, &LayoutGenericLinkAccountAlert::signUpDataCallbk);
    facebookLinkOut = true;
}

void LayoutGenericLinkAccountAlert::signUpDataCallbk(const GameJSONValue& reply, bool success, bool handled)
try {
    droppedLinks_.stop();
    facebookLinkOut = false;
    if (sceneStack().currentPopup != this)
        return;
    if (success) {
        if (auto* home = sceneStack().currentSceneAs<WhatsHotLevelOne>())
            home->runRequests();
        setLinkedAccount(true);
        setUpButtonLabel();
        activateBtnContinue();
    } else {
        if (!handled) {
            failMessage = account_links::failureMessage(reply, "localization_login_error");
            account_links::showFailureAlert(failMessage);
        }
        facebookLogInFailed();
        logoutFromFacebook();
    }
    enableFooterOfTopPopup();
} catch (...) {
    rethrowWithReply("LayoutGenericLinkAccountAlert::signUpDataCallbk()", reply);
}

void LayoutGenericLinkAccountAlert::enableFooterOfTopPopup()
{
    if (auto* top = sceneStack().currentPopupAs<GenericPopup>())
        top->enableButtons(true);
}

void LayoutGenericLinkAccountAlert::facebookLogInFailed()
{
    if (facebookButton) {
        if (account_links::currentLinks().facebookId > 0)
            facebookButton->showActiveState();
        else
            facebookButton->showNormalState();
    }
    setFacebookTouch(true);
    // Departure: the footer comes back too, as the account popup's own failed login gives its buttons back. The tap
    // took it away, and a login that the player cancelled or that failed reports here alone: the back key does nothing
    // in this alert and its close is hidden, so under a ticked disclaimer the player stood before a dead cancel and
    // continue.
    enableButtons(true);
}

// E-mail

void LayoutGenericLinkAccountAlert::activateBtnSubmit(Node* button)
{
    const std::string address = typedText();
    if (!account_links::passesLenientEmailCheck(address)) {
        account_links::showInvalidEmailAlert();
        return;
    }
    std::optional<ActionParams> params = account_links::withUserName("Sign up Popup Scene");
    if (!params)
        return;
    params->set({"user_email", address});
    if (auto* tapped = dynamic_cast<PlacableButton*>(button))
        tapped->setEnabled(false);
    hearDroppedLinks();
    callServer(this, "SetUserDetails", *params, &LayoutGenericLinkAccountAlert::signUpEmailDataCallbk);
    setBoxEnabled(false);
    setRunningLinkEmail(true);
    if (continueButton)
        continueButton->setEnabled(false);
    setFacebookButtonLocked(true);
}

void LayoutGenericLinkAccountAlert::signUpEmailDataCallbk(const GameJSONValue& reply, bool success, bool handled)
try {
    droppedLinks_.stop();
    emptyBox();
    setRunningLinkEmail(false);
    setEmailChanged(false);
    if (success) {
        setLinkedAccount(true);
        activateBtnContinue();
        return;
    }
    setBoxEnabled(true);
    setFacebookButtonLocked(false);
    if (continueButton)
        continueButton->setEnabled(true);
    // Departure: the footer follows the flags again. The box has been emptied and typing unticked the disclaimer, so
    // nothing opens it; left standing, its continue button sent the guest on unlinked, without the disclaimer, and
    // from the account popup that logged the closet out for good.
    setUpButtonLabel();
    failMessage = account_links::failureMessage(reply, "localization_fail_signup");
    if (!handled) {
        account_links::queueFailureDialog(this, failMessage, &LayoutGenericLinkAccountAlert::activateBtnCloseFail,
                                          [this] {
                                              emptyBox();
                                              if (textBox)
                                                  textBox->setPositionX(kAwayX);
                                              setBoxEnabled(true);
                                          });
    }
} catch (...) {
    rethrowWithReply("LayoutGenericLinkAccountAlert::signUpEmailDataCallbk()", reply);
}

void LayoutGenericLinkAccountAlert::activateBtnCloseFail(Node*)
{
    sceneStack().popPopup();
}

void LayoutGenericLinkAccountAlert::activateBtnContinue(Node*)
{
    if (getEmailChanged()) {
        activateBtnSubmit();
        return;
    }
    callServer(this, "LinkAccountPopup", {{"button_clicked", getLinkedAccount() ? "1" : "2"}});
    if (!isFromAccountPopup()) {
        sceneStack().popPopup();
        return;
    }
    if (const TapHandler next = linkData()->continueHandler)
        next(nullptr);
}

// The box and the life cycle

void LayoutGenericLinkAccountAlert::setBoxEnabled(bool enabled)
{
    if (textBox)
        textBox->setTextEditBoxEnabled(enabled);
}

void LayoutGenericLinkAccountAlert::emptyBox()
{
    if (!textBox)
        return;
    textBox->setText("");
    textBox->setPlaceHolder("");
}

void LayoutGenericLinkAccountAlert::popupLostFocus()
{
    removeTextBox();
}

void LayoutGenericLinkAccountAlert::popupRegainedFocus()
{
    GenericPopup::popupRegainedFocus();
    createTextBox();
}

/// A server notice on another call drops a link too, and no return follows whose hook could send it again: the address
/// ends as a failed one that the notice has told, without a dialog of its own, and the Facebook button comes back as
/// after a failed link, where the box and the buttons stayed off for good. The link went out after the notice all the
/// same. The return's own drop is left to its hook.
void LayoutGenericLinkAccountAlert::hearDroppedLinks()
{
    droppedLinks_.listenForNotice(this, "SetUserDetails", [this] {
        if (getRunningLinkEmail())
            signUpEmailDataCallbk(GameJSONValue(), false, true);
        if (std::exchange(facebookLinkOut, false))
            facebookLogInFailed();
    });
}

void LayoutGenericLinkAccountAlert::onApplicationWillEnterForeground()
{
    // The trip to the background dropped the request: it goes again.
    if (getRunningLinkEmail())
        activateBtnSubmit();
    // Not among the alert's own steps. The trip drops the Facebook link on its way too, and only its reply gives the
    // Facebook button its touch back: the button would stay dead in the alert for good. It comes back as after a failed
    // link, and the player may link again.
    if (std::exchange(facebookLinkOut, false))
        facebookLogInFailed();
}

void LayoutGenericLinkAccountAlert::onExit()
{
    textBox = nullptr;
    GenericPopup::onExit();
}

} // namespace velloquin
