/*
 * Offers Facebook, guest play, an existing account and the choice of language, and leads from
 * there into the game. Starting a sign-in switches the buttons off, and a failure that the scene
 * reports itself switches them on again. A Facebook login goes through FacebookUserAuth; when that
 * brings no account, the scene makes one by the guest's install and asks whether to link it before
 * the game starts. The language button waits for the reply to LaunchGame, which is sent on entry
 * and on a return to the foreground.
 */
#include "Layouts/Shell/WelcomeScene.h"

#include "Data/Models/Game/Feature.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Framework/SelectionPopupData.h"
#include "Layouts/Shell/AccountReply.h"
#include "Layouts/Shell/AccountRequest.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/LoadScene.h"
#include "Layouts/Shell/ReplyException.h"
#include "Layouts/Shell/StartUpDialogs.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/Connectivity.h"
#include "Platform/Services/Facebook.h"
#include "Platform/UUIDManagerCPP.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"

namespace velloquin {
namespace {

constexpr const char* kFacebookButton = "footer.btn_1";
constexpr const char* kGuestButton = "footer.btn_2";
constexpr const char* kAccountButton = "footer.btn_3.btn";
constexpr const char* kLanguageGroup = "footer.btn_4";
constexpr const char* kLanguageButton = "footer.btn_4.btn";
constexpr const char* kButtons[] = {kFacebookButton, kGuestButton, kAccountButton, kLanguageButton};
// The words of the two text buttons lie beside their buttons, not in them, so a disabled button's wheel would spin
// over them: they step aside while it spins.
constexpr const char* kTextButtonLabels[] = {"footer.btn_3.txt", "footer.btn_4.txt"};

// Both handlers are bound to the scene, so they are cleared on exit and again in the destructor. A
// login result that came later would otherwise call into a scene that is gone.
void forgetFacebookHandlers()
{
    setFBLoginCallback({});
    setFBLoginFailCallback({});
}

} // namespace

WelcomeScene::WelcomeScene() : PlacableLayout("welcome")
{
    setName("WelcomeScene");
    quitOnBackKey(*this);
}

WelcomeScene::~WelcomeScene()
{
    forgetFacebookHandlers();
}

void WelcomeScene::parseLayout()
{
    PlacableLayout::parseLayout();

    bindButton(kFacebookButton, &WelcomeScene::loginToFB, 0.15F);
    bindButton(kGuestButton, &WelcomeScene::activateBtn, 0.15F);
    bindButton(kAccountButton, &WelcomeScene::activateLogin, 0.15F);
    bindButton(kLanguageButton, &WelcomeScene::activateChangeLanguage, 0.10F);
    // The outer edges are noted before the texts are set below, because setButtonText() resizes
    // the buttons and then places them by these values. A language button at 500 with a width of
    // 120 gives a right edge of 620.
    if (const engine::Node* button = find(kAccountButton))
        accountButtonLeft_ = button->getPositionX();
    if (const engine::Node* button = find(kLanguageButton))
        languageButtonRight_ = button->getPositionX() + button->getContentSize().width;

    labelMainButtons();
    setAccountButtonText();
    setLanguageButtonText();
}

void WelcomeScene::bindButton(const char* path, void (WelcomeScene::*handler)(), float extraTouchBounds)
{
    // The widened areas overlap, and one tap must not start two sign-ins.
    if (PlacableSprite* button = onSwallowedTap(path, handler))
        button->isExtraTouchBoundsEnabled(true, extraTouchBounds);
}

void WelcomeScene::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();

    // A UTK without a user id is cleared both in the stored bundle and in the cached value before
    // a button can start a sign-in. With a cached id it stays, and activateBtn() goes straight to
    // the game.
    if (HudTopLayout::getCachedUserID() == 0 && !HudTopLayout::getUserUTK().empty()) {
        UUIDManagerCPP::getInstance()->deleteUTKBundle();
        HudTopLayout::setUserUTK("", true);
    }

    if (engine::Node* container = find("bg_container"))
        container->addChild(LoadScene::getLoadingBG(container, false));
    setText("header_txt_1", localizedBuiltin("Create head-to-toe looks and share with friends."));
    setText("header_txt_2", localizedBuiltin("Connect to see your friends' clothes, looks and more."));
    labelMainButtons();
    for (const char* path : kButtons) {
        if (PlacableButton* button = findButton(path))
            button->setDisabledSpinningWheel();
    }
    // Hidden before the call goes out, so that launchGameCallback() alone decides when the button
    // shows.
    setVisibleAndEnabled(kLanguageButton, false);
    setChildVisible(kLanguageGroup, false);

    callServer(this, "LaunchGame", {}, &WelcomeScene::launchGameCallback);
}

void WelcomeScene::onExit()
{
    forgetFacebookHandlers();
    PlacableLayout::onExit();
}

void WelcomeScene::onApplicationWillEnterForeground()
{
    callServer(this, "LaunchGame", {}, &WelcomeScene::launchGameCallback);
    // Calls that were out are dropped by the return, so the reply that would have given the
    // buttons back may not come.
    enableButtons();
}

void WelcomeScene::launchGameCallback(const GameJSONValue&, bool success, bool)
{
    // While a sign-in runs the buttons are off, and showing this one would also enable it in the
    // middle of the request. A failed reply changes nothing.
    if (success && isLocalizationEnabled() && buttonsEnabled_) {
        setVisibleAndEnabled(kLanguageButton, true);
        setChildVisible(kLanguageGroup, true);
    }
}

bool WelcomeScene::isLocalizationEnabled()
{
    return isFeatureOn(Feature::Localization);
}

void WelcomeScene::enableButtons()
{
    buttonsEnabled_ = true;
    for (const char* path : {kAccountButton, kFacebookButton, kGuestButton})
        setChildEnabled(path, true);
    // disableButtons() switches this one off with the others, but it comes back only where the
    // feature is on.
    if (isLocalizationEnabled())
        setChildEnabled(kLanguageButton, true);
    for (const char* path : kTextButtonLabels)
        setChildVisible(path, true);
}

void WelcomeScene::disableButtons()
{
    buttonsEnabled_ = false;
    for (const char* path : kButtons)
        setChildEnabled(path, false);
    for (const char* path : kTextButtonLabels)
        setChildVisible(path, false);
}

void WelcomeScene::labelMainButtons()
{
    setText(kFacebookButton, localizedBuiltin("Sign In with Facebook"), Fit::None, TextFlags::UpperCase);
    setText(kGuestButton, localizedBuiltin("Play as Guest"), Fit::None, TextFlags::UpperCase);
}

// Fits the button to its text and keeps its outer edge in place: the account button grows to the
// right from its left edge, the language button to the left from its right edge. The order
// matters, since the text must be set before its width is read, and the button placed before its
// centre is taken for the label.
void WelcomeScene::setButtonText(TextButton which, const std::string& text)
{
    const bool isAccount = which == TextButton::Account;
    const std::string group = isAccount ? "btn_3" : "btn_4";
    PlacableButton* button = findButton(group + ".btn");
    PlacableLabel* label = findLabel(group + ".txt");
    if (!button || !label)
        return;

    label->setHorizontalAlignment(engine::TextHAlignment::Center);
    label->setText(text, Fit::GrowWidth, TextFlags::CenterVertically);
    // Takes the change in width, not the new width: a label of 180 on a button of 120 passes 60,
    // and one of 100 passes -20.
    button->updateSize(label->getContentSize().width - button->getContentSize().width, 0);
    button->setAnchorPoint({isAccount ? 0.0F : 1.0F, button->getAnchorPoint().y});
    button->setPositionX(isAccount ? accountButtonLeft_ : languageButtonRight_);
    label->setAnchorPoint({0.5F, 0.5F});
    label->setPosition(button->getBoundingBox().center());
}

void WelcomeScene::setAccountButtonText()
{
    setButtonText(TextButton::Account, localizedBuiltin("Already have an account?"));
}

void WelcomeScene::setLanguageButtonText()
{
    // On a first launch no table has been downloaded yet.
    const std::string key = HudTopLayout::getLanguageByEnum(HudTopLayout::getSelectedLanguage());
    // The downloaded table is asked first, and the built-in one stands in for a key it lacks.
    const std::string name = LocalizationManager::mgr.findString(key).value_or(localizedBuiltin(key));
    setButtonText(TextButton::Language, name + " " + HudTopLayout::getFontSymbol("gear"));
}

void WelcomeScene::activateChangeLanguage()
{
    auto data = engine::make<SelectionPopupData>();
    // Confirming rewrites the texts in the chosen language. The two text buttons are measured
    // again as well, since the new words may be longer or shorter.
    data->onConfirm = [this](engine::Node*, int, const std::string&) {
        setAccountButtonText();
        setLanguageButtonText();
        labelMainButtons();
    };
    sceneStack().pushPopup("LanguageSelectionPopup", "select", data);
}

void WelcomeScene::activateLogin()
{
    // The buttons go off only if the popup has opened; otherwise the player would be left with
    // neither.
    if (sceneStack().pushPopup("LoginPopupScene", "login", {}, kReplacePrevious))
        disableButtons();
}

void WelcomeScene::activateBtn()
{
    // Off before the first check, so that a second tap cannot start another install. Being offline
    // gives the buttons back at once, a cached user needs no install, and otherwise
    // installGameCallback() decides. createAccountToLink() comes through here too.
    disableButtons();
    if (!getConnectivityStatus()) {
        showOfflineAlert();
        enableButtons();
    } else if (HudTopLayout::getCachedUserID() != 0) {
        GameApplication::getInstance()->userDataLoaded();
    } else {
        callServer(this, "InstallGame", account_request::installGame(), &WelcomeScene::installGameCallback);
    }
}

void WelcomeScene::installGameCallback(const GameJSONValue& reply, bool success, bool handled)
{
    if (!success) {
        account_reply::installFailed(reply, handled);
        enableButtons();
        return;
    }

    disableButtons();
    account_reply::takeSessionId(reply);
    if (reply.HasMember("UserData")) {
        // A user that cannot be taken ends the callback here, before anything is persisted or the
        // game started.
        if (!account_reply::takeUser(reply, "installGameCallback"))
            return;
        account_reply::selectLanguageOfUser(HudTopLayout::getCachedUserID());
        account_reply::takeGameDataDetails(reply);
        account_reply::persistUser();
        // With a link pending, the game waits for the answer to the question, while the user's
        // data is loaded in both cases.
        if (facebookLinkPending_)
            askToLinkFacebook();
        else
            continueToGame();
        hud().loadUserData();
    }
    account_reply::takeTransportAndAlerts(reply);
}

// Used after an install and after the link question. The way for a cached user in activateBtn()
// calls userDataLoaded() itself and leaves `continued_` as it was.
void WelcomeScene::continueToGame()
{
    continued_ = true;
    GameApplication::getInstance()->userDataLoaded();
}

void WelcomeScene::loginToFB()
{
    disableButtons();
    // Both handlers are in place before the login starts, so that even an immediate result finds
    // them.
    setFBLoginCallback({this, &WelcomeScene::facebookLoggedIn});
    setFBLoginFailCallback({this, &WelcomeScene::facebookLoggedInFailed});
    loginToFacebook();
}

void WelcomeScene::facebookLoggedIn()
{
    GameApplication::getInstance()->setComingFromBackground(false);
    // If the login took the player out of the game, the return to the foreground has switched the
    // buttons on again. They go off once more while the server is asked.
    disableButtons();
    callServer(this, "FacebookUserAuth", account_request::facebookSignIn(), &WelcomeScene::signUpDataCallbk);
}

void WelcomeScene::signUpDataCallbk(const GameJSONValue& reply, bool success, bool handled)
{
    if (success)
        signInSucceeded(reply);
    else
        signInFailed(reply, handled);
}

void WelcomeScene::signInSucceeded(const GameJSONValue& reply)
{
    account_reply::takeSessionId(reply);
    // A successful reply may still bring no user but a "message". The scene then makes a new
    // account, with the session id already taken from this reply.
    if (reply.HasMember("message")) {
        createAccountToLink();
        hud().loadUserData();
        return;
    }

    account_reply::takeSignedInUser(reply);
}

// Sorts a refusal into three cases: one that the request layer has already dealt with, one whose
// metadata carries a message and which leads to a new account, and the rest, which get an alert.
// The Facebook session is ended only in the first; the second still needs it, because the link
// question names the Facebook user.
void WelcomeScene::signInFailed(const GameJSONValue& reply, bool handled)
{
    if (handled) {
        android_facebookLogOut();
        enableButtons();
    } else if (account_reply::hasMetadataMessage(reply)) {
        createAccountToLink();
    } else {
        enableButtons();
        showAccountFailedAlert(localizedBuiltin("Invalid Account."));
    }
}

void WelcomeScene::createAccountToLink()
{
    // Set before the install starts, because installGameCallback() reads it to choose between the
    // question and the game.
    facebookLinkPending_ = true;
    activateBtn();
}

void WelcomeScene::askToLinkFacebook()
{
    showConfirmation({.title = localizedBuiltin("Link Facebook"),
                      .body = localizedBuiltin("Are you sure you want to link Facebook user %s to your new Tivro "
                                               "account Selecting No will start the game without your Facebook "
                                               "account linked.",
                                               getFBUserName()),
                      .yesLabel = localizedBuiltin("Yes"),
                      .noLabel = localizedBuiltin("No"),
                      .yesHandler = {this, &WelcomeScene::sendFacebookUserDetails},
                      .noHandler = {this, &WelcomeScene::cancelLinkFacebook}},
                     {.hidePrevious = true});
}

void WelcomeScene::closeLinkFacebookConfirmationPopup()
{
    // The buttons go off before the popup is closed, so that a second tap cannot give another
    // answer. If another popup is on top, the cast gives null and this step is skipped.
    if (auto* question = sceneStack().currentPopupAs<ConfirmationPopup>())
        question->enableButtons(false);
    sceneStack().popPopup();
}

void WelcomeScene::sendFacebookUserDetails()
{
    closeLinkFacebookConfirmationPopup();
    if (const auto params = account_request::facebookLink("Welcome Scene"))
        callServer(this, "SetUserDetails", *params, &WelcomeScene::setUserDetailsCallbk);
}

void WelcomeScene::cancelLinkFacebook()
{
    closeLinkFacebookConfirmationPopup();
    continueToGame();
}

// The try block spans the whole body, so whatever is thrown while the reply is handled leaves as a
// text with the operation and the reply. The parameters are still in scope in its handler.
void WelcomeScene::setUserDetailsCallbk(const GameJSONValue& reply, bool success, bool handled)
try {
    if (success) {
        // The game starts only now, once the server has accepted the link; a refusal that nobody
        // has handled shows the server's message instead.
        continueToGame();
    } else if (!handled) {
        showAccountFailedAlert(account_reply::metadataMessage(reply));
        enableButtons();
    }
} catch (...) {
    rethrowWithReply("WelcomeScene::setUserDetailsCallbk()", reply);
}

} // namespace velloquin
