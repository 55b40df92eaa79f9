#include "Layouts/PopupScenes/Account/GenericLoginPopup.h"

#include "Layouts/Account/Links/AccountLinks.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/EmailInputRow.h"
#include "Layouts/PopupScenes/Account/GenericLoginPopupSceneData.h"
#include "Layouts/Shell/AccountRequest.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/LoginController.h"
#include "Network/WorkQueue.h"
#include "Platform/DeviceInfo.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/Facebook.h"
#include "Platform/Services/NativeAlerts.h"
#include "UI/Layout/Placer.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/TextEditBox.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

REGISTER_SCENE(GenericLoginPopup);

namespace {

constexpr float kPhoneSpacer = 20;
constexpr float kTabletSpacer = 40;
constexpr const char* kContinue = "btn_set_1.btn_1";

void logLoginEvent(const char* status)
{
    Pixlog::logEvent("user_login", {{"type", "nuf_action"}, {"status", status}});
}

} // namespace

GenericLoginPopup::GenericLoginPopup()
{
    layoutName = "generic";
}

GenericLoginPopup::~GenericLoginPopup()
{
    clearFacebookDelegatesOf(this);
}

const GenericLoginPopupSceneData* GenericLoginPopup::loginData() const
{
    return sceneDataAs<GenericLoginPopupSceneData>();
}

std::string GenericLoginPopup::typedText() const
{
    return textBox ? textBox->getText() : std::string();
}

void GenericLoginPopup::onEnter()
{
    parseIfEmpty();
    GenericPopup::onEnter();
    setUpHeaderButton();
    const bool newUserInstall = loginData() && loginData()->newUserInstall;
    if (!newUserInstall)
        setUpFooterFirstStep();
    setUpFooterSecondStep();
    addRows();
    resizePopupToContent();
    createTextBox();
}

void GenericLoginPopup::setUpHeaderButton()
{
    headerButton = findButton("header.btn");
    if (!headerButton)
        return;
    headerButton->removeAllActivateHandlers();
    if (loginData() && loginData()->newUserInstall)
        headerButton->setActivateHandler({this, &GenericLoginPopup::activateNewAccount});
    else
        headerButton->setActivateHandler({this, &GenericLoginPopup::closePopup});
}

void GenericLoginPopup::showContinueButton()
{
    continueButton = findButton(kContinue);
    if (!continueButton)
        return;
    setChildVisible("btn_set_1", true);
    continueButton->removeAllActivateHandlers();
    continueButton->setVisibleAndEnabled(true);
    continueButton->setLabel(StringUtil::getUpperString(localizedBuiltin("continue"), StringUtil::getLocale()),
                             Fit::Shrink);
    continueButton->setActivateHandler({this, &GenericLoginPopup::activateBtnSubmitEmail});
}

void GenericLoginPopup::setUpFooterFirstStep()
{
    if (findButton(kContinue) && findOptional("btn_set_1"))
        showContinueButton();
}

void GenericLoginPopup::setUpFooterSecondStep()
{
    setChildVisible("btn_set_2", false);
    setChildVisible("btn_set_3", false);
    Node* set = findOptional("btn_set_1");
    if (account_links::passesStrictEmailCheck(typedText())) {
        if (set && !set->isVisible()) {
            showContinueButton();
            setChildVisible("info", false);
        }
        return;
    }
    setText("info", localizedBuiltin("generic_login_popup_info"), Fit::Shrink);
    setChildVisible("info", true);
    setChildVisible("footer", true);
    if (PlacableButton* button = findButton(kContinue))
        button->removeAllActivateHandlers();
    if (set)
        set->setVisible(false);
}

void GenericLoginPopup::addSpacer()
{
    const float height = (DeviceInfo::isDevicePhone() ? kPhoneSpacer : kTabletSpacer) * Placer::getMinScale();
    addRow(createBaseSpacer(getChildSize("content").width, height));
}

void GenericLoginPopup::addRows()
{
    addSpacer();
    PlacableLayout* facebookRow = createAndParseLayout("generic_btn_facebook");
    facebookButton = facebookRow->findButton("btn");
    if (facebookButton) {
        // In capitals, as the continue button beneath it and the welcome screen's own Facebook button.
        facebookButton->setLabel(localizedBuiltin("Sign In with Facebook"), Fit::Shrink, TextFlags::UpperCase);
        facebookButton->setActivateHandler({this, &GenericLoginPopup::loginToFB});
    }
    addRow(facebookRow);
    PlacableLayout* divider = createAndParseLayout("generic_divider_or");
    divider->setText("txt", localizedBuiltin("or"), Fit::Shrink);
    addRow(divider);
    inputRow = createAndParseLayout("generic_input_single");
    addRow(inputRow);
    addSpacer();
}

void GenericLoginPopup::createTextBox()
{
    if (!inputRow || textBox)
        return;
    textBox = placeEmailBox(*inputRow, localizedBuiltin("Email"), {this, &GenericLoginPopup::didEmailChange});
    if (!textBox)
        return;

    if (const std::string& remembered = GameApplication::getInstance()->getLoginEmail(); !remembered.empty()) {
        textBox->setText(remembered);
        setUpFooterSecondStep();
    }
}

void GenericLoginPopup::removeTextBox()
{
    if (!textBox)
        return;
    textBox->removeFromParent(true);
    textBox = nullptr;
}

void GenericLoginPopup::didEmailChange()
{
    setUpFooterSecondStep();
}

void GenericLoginPopup::loginToFB(Node*)
{
    LoginController& login = GameApplication::getInstance()->getLoginController();
    if (login.isCheckingAccount())
        return;
    enableButtons(false);
    // Not among the popup's own steps: an e-mail sign-in whose check was refused stays running, so that a return from
    // the background checks the address again. Facebook's own screen takes the game into the background before it
    // reports the login, and that return sent the address the player had given up on, whose order then also emptied
    // the Facebook parameters of the check that followed it. The player has chosen Facebook: the address is dropped.
    login.setRunningEmailAction(false);
    setFBLoginCallback({&login, &LoginController::facebookLoggedIn});
    setFBLoginFailCallback({this, &GenericLoginPopup::facebookLoggedInFailed});
    loginToFacebook();
    logLoginEvent("fb_click");
}

void GenericLoginPopup::facebookLoggedInFailed()
{
    setEnableButtonsOrderRunning(true);
    postWork(this, "run_fb_failed_enable_buttons", &GenericLoginPopup::runFbFailedEnableButtons);
}

void GenericLoginPopup::runFbFailedEnableButtons()
{
    setEnableButtonsOrderRunning(false);
    enableButtons(true);
}

void GenericLoginPopup::activateBtnSubmitEmail(Node*)
{
    // Not among the popup's own steps: a check already out, as the one that a return from the background sends again,
    // is the one that goes on; a tap meanwhile sent a second.
    if (GameApplication::getInstance()->getLoginController().isCheckingAccount())
        return;
    logLoginEvent("email_submit");
    const std::string address = typedText();
    if (!account_links::passesStrictEmailCheck(address)) {
        showInfoAlert(localizedBuiltin("Invalid Email"), localizedBuiltin("Please Enter Valid Email Address"),
                      localizedBuiltin("OK"));
        return;
    }
    enableButtons(false);
    ActionParams params{{"email", address},
                        {android_is_amazon_build() ? "velloquin_id" : "gid", Pixlog::getInstance()->getDeviceId()},
                        {"user_current_binary_version", account_request::currentBinaryVersion()}};
    hud().setEmailAccount(address);
    GameApplication* application = GameApplication::getInstance();
    application->setLoginEmail(address);
    LoginController& login = application->getLoginController();
    login.requestParams = params;
    login.runEmailAuth();
}

void GenericLoginPopup::activateNewAccount(Node*)
{
    GameApplication* application = GameApplication::getInstance();
    application->setLoadingState(LoadingState::Initializing);
    enableButtons(false);
    application->getLoginController().initialize();
    sceneStack().popPopup();
}

void GenericLoginPopup::closePopup(Node*)
{
    enableButtons(false);
    logLoginEvent("login_close_have_ac");
    GameApplication::getInstance()->restoreLastLoadingState();
    sceneStack().popPopup();
}

void GenericLoginPopup::activateBtnClose(Node* sender)
{
    // The opener paused the loading for the popup. Closed by the back key without it going on, the loading screen
    // stood still under nothing until its retry came, a minute later; the back key still sends no close event.
    // After a sign-out the popup has no close, and nothing but its choice lets the loading go on: it stays.
    if (const GenericLoginPopupSceneData* data = loginData(); data && data->newUserInstall)
        return;
    GameApplication* application = GameApplication::getInstance();
    if (application->getLoadingState() == LoadingState::Idle)
        application->restoreLastLoadingState();
    GenericPopup::activateBtnClose(sender);
}

void GenericLoginPopup::enableButtons(bool on)
{
    for (PlacableButton* button : {headerButton.get(), facebookButton.get(), findButton(kContinue)}) {
        if (button)
            button->setEnabled(on);
    }
}

void GenericLoginPopup::popupLostFocus()
{
    removeTextBox();
}

void GenericLoginPopup::popupRegainedFocus()
{
    GenericPopup::popupRegainedFocus();
    createTextBox();
    enableButtons(true);
}

void GenericLoginPopup::onApplicationWillEnterForeground()
{
    if (getEnableButtonsOrderRunning())
        runFbFailedEnableButtons();
}

void GenericLoginPopup::onExit()
{
    setFBLoginCallback({});
    setFBLoginFailCallback({});
    textBox = nullptr;
    GenericPopup::onExit();
}

} // namespace velloquin
