/*
 * Runs the loading screen: cover picture, status text, and buttons for sign-in, support and
 * language. Which button set appears depends on whether the player is new or early in the
 * tutorial. Dialogs that need a decision set the loading state to Idle, and closing the language
 * popup restores the state before it. A language change ends in a full reload, reached through a
 * callback and a queued task, and the status is kept as an untranslated key so that it can be
 * shown again in the new language.
 */
#include "Layouts/Shell/LoadScene.h"

#include "Engine/Scene/Sprite.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Framework/SelectionPopupData.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/LoginController.h"
#include "Layouts/Shell/StartUpDialogs.h"
#include "Network/WorkQueue.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Platform/Services/Support.h"
#include "Utilities/StringUtil.h"

#include <cstdlib>

namespace velloquin {
namespace {

constexpr const char* kSupportOfNewcomers = "btn_set_1.btn_support";
constexpr const char* kSupportOfRegulars = "btn_set_2.btn_support";
constexpr int kLastEarlyTutorialState = 3;
constexpr float kSupportPauseSeconds = 0.5F;

std::string capitals(const std::string& key)
{
    return StringUtil::getUpperString(localizedBuiltin(key));
}

const char* coverPicture()
{
    // Both versions must be modern; if only one is, the older cover is used.
    const bool modern =
        getUIVersion() == HudTopLayout::kModernVersion && getAvatarVersion() == HudTopLayout::kModernVersion;
    if (DeviceInfo::isDeviceTabletHD())
        return modern ? "coverScreen_modern_tablet.jpg" : "coverScreen_tablet.jpg";
    return modern ? "CoverScreen_1125x2436_modern.jpg" : "CoverScreen_1125x2436_classic.jpg";
}

bool isEarlyInTutorial()
{
    const std::string state = loadLocalData("LocalData", "TutorialProgressState", true);
    // Nothing saved does not count as early. "3" does and "4" does not; text that doesn't begin
    // with a number is read as 0 and so counts as early.
    return !state.empty() && std::strtol(state.c_str(), nullptr, 10) <= kLastEarlyTutorialState;
}

} // namespace

LoadScene::LoadScene() : LoadingScreen("load", "btn_fail")
{
    setName("LoadScene");
}

engine::Sprite* LoadScene::getLoadingBG(const engine::Node* parent, bool newInstall)
{
    // Stored as text and opposite to newInstall: a new install writes "false", any other start
    // "true".
    saveLocalData(newInstall ? "false" : "true", "has_seen_new_loading", "LocalData", true);

    auto* cover = engine::create<engine::Sprite>(std::string(coverPicture()));
    if (parent && cover->getTexture()) {
        // Hung from the top centre and scaled by width alone, so the height follows the picture's
        // shape and need not match the parent's. A parent 750 wide and a picture 1125 wide give a
        // scale of about 0.67. Without a parent or texture the sprite is returned unplaced, which
        // also avoids dividing by the width of an absent picture.
        const engine::Size room = parent->getContentSize();
        cover->setAnchorPoint({0.5F, 1});
        cover->setPosition(room.width / 2, room.height);
        cover->setScale(room.width / cover->getContentSize().width);
    }
    return cover;
}

bool LoadScene::isNewInstall() const
{
    return GameApplication::getInstance()->getLoginController().getNewUserInstall();
}

void LoadScene::onEnter()
{
    LoadingScreen::onEnter();
    setUpButtonSets();
    updateLocalizedText();
    setText("txt_version", "");
    setChildVisible("debug", false);
}

void LoadScene::setUpButtonSets()
{
    // If the layout lacks either set, both are left alone and no handlers are attached.
    if (!hasPlacedElement("btn_set_1") || !hasPlacedElement("btn_set_2"))
        return;

    // An existing install still in the first tutorial steps gets the newcomer's set too, with its
    // sign-in button.
    const bool isNewcomer = isNewInstall() || isEarlyInTutorial();
    setChildVisible("btn_set_1", isNewcomer);
    setChildVisible("btn_set_2", !isNewcomer);
    if (!isNewcomer) {
        offerButton(kSupportOfRegulars, &LoadScene::activateSupport);
        return;
    }
    offerButton("btn_signin", &LoadScene::activateHaveAccount);
    offerButton(kSupportOfNewcomers, &LoadScene::activateSupport);
    // A language change would itself start a reload, so the button is not offered during one.
    if (GameApplication::getInstance()->isReloading)
        setChildVisible("btn_language", false);
    else
        offerButton("btn_language", &LoadScene::activateLanguageSelection);
}

void LoadScene::offerButton(const char* path, void (LoadScene::*handler)())
{
    onTap(path, handler);
    setVisibleAndEnabled(path, true);
}

void LoadScene::updateLocalizedText()
{
    setText("btn_signin", localizedBuiltin("Already have an account?"));
    setText(kSupportOfNewcomers, capitals("support"));
    setText(kSupportOfRegulars, capitals("support"));
    setText("btn_language", capitals("language"));
    labelRetryButton();
    // An empty key falls back to "Loading Status".
    setText(kStatusLabel, localizedBuiltin(statusText_.empty() ? "Loading Status" : statusText_));
}

void LoadScene::updateLoadingBar(const std::string& status)
{
    // The key is stored untranslated for updateLocalizedText. An empty status is passed on as it
    // is, without a lookup.
    statusText_ = status;
    LoadingScreen::updateLoadingBar(status.empty() ? status : localizedBuiltin(status));
}

void LoadScene::loadingRetryBtnActivate()
{
    // Cleared before the base class acts, so a status set during the retry is not wiped
    // afterwards. Without a delegate the old status stays.
    if (retryDelegate)
        statusText_.clear();
    LoadingScreen::loadingRetryBtnActivate();
}

void LoadScene::activateHaveAccount()
{
    // The tap is ignored until the first user data update is in.
    if (!GameApplication::getInstance()->getInitialGotUserDataUpdated())
        return;
    showSignInPopup(localizedBuiltin("sign in one"), {capitals("continue")});
    Pixlog::logEvent("user_login", {{"type", "nuf_action"}, {"status", "login_have_account"}, {"source", "load"}});
}

void LoadScene::showLoginPopup()
{
    // At once: a close left for the next frame would take the sign-in popup, which is on top by then.
    sceneStack().popPopup(true);
    showSignInPopup(localizedBuiltin("sign in two"), {capitals("new account"), capitals("continue")}, true);
}

void LoadScene::showSuccesfullSignout()
{
    // Idle is what the framework's session host reports as paused loading, so loading waits while
    // the player chooses.
    GameApplication::getInstance()->setLoadingState(LoadingState::Idle);
    showConfirmation({.title = localizedBuiltin("tivro_successful_signout_title"),
                      .body = localizedBuiltin("tivro_successful_signout_body"),
                      .yesLabel = capitals("tivro_successful_signout_sign_in"),
                      .noLabel = capitals("tivro_successful_signout_new_account"),
                      .yesHandler = {this, &LoadScene::showLoginPopup},
                      .noHandler = {this, &LoadScene::activateNewAccount}},
                     {.hidePrevious = true});
}

void LoadScene::activateNewAccount()
{
    // Unlike showLoginPopup, this pushes no popup itself, so the ordinary close is used.
    hud().resetLoadingStateAndReinitialize();
    sceneStack().popPopup();
}

void LoadScene::activateSupport()
{
    // Only one support button is shown at a time, but switching both saves asking which. They stay
    // off for half a second, so a quick double tap opens the FAQ once.
    for (const char* button : {kSupportOfNewcomers, kSupportOfRegulars})
        setChildEnabled(button, false);
    scheduleOnce(&LoadScene::enableSupport, kSupportPauseSeconds);
    showFaq();
}

void LoadScene::enableSupport(float)
{
    for (const char* button : {kSupportOfNewcomers, kSupportOfRegulars})
        setChildEnabled(button, true);
}

void LoadScene::activateLanguageSelection()
{
    GameApplication::getInstance()->setLoadingState(LoadingState::Idle);

    auto data = engine::make<SelectionPopupData>();
    // Closing the popup resumes the loading that was paused above. If the push fails there is no
    // popup to close, so the state is restored directly below.
    data->onClose = [] { GameApplication::getInstance()->restoreLastLoadingState(); };
    data->onConfirm = [this](engine::Node*, int, const std::string&) { changeLanguage(); };
    if (!sceneStack().pushPopup("LanguageSelectionPopup", "select", data))
        GameApplication::getInstance()->restoreLastLoadingState();
}

void LoadScene::changeLanguage()
{
    // All the buttons go, retry included, so that no tap starts something else while the language
    // is being sent and the reload is pending.
    for (const char* button : {"btn_language", "btn_signin", kSupportOfNewcomers, kSupportOfRegulars, "btn_fail"})
        setVisibleAndEnabled(button, false);
    updateLocalizedText();

    // The call is the hub's, and may outlive this screen.
    hud().setUserLanguage([self = engine::Ref<LoadScene>(this)] { self->setUserLanguageCb(); });
}

void LoadScene::setUserLanguageCb()
{
    // The reference held by the callback keeps this object alive, but not on screen. If the screen
    // has gone by the time the answer comes, no reload is queued.
    if (isRunning())
        postWork(this, "run_reload_game_order", &LoadScene::reloadGameOrder);
}

void LoadScene::reloadGameOrder()
{
    // The status belongs to the load being abandoned, so it is dropped before the new one starts.
    statusText_.clear();
    GameApplication::getInstance()->reloadGame();
}

} // namespace velloquin
