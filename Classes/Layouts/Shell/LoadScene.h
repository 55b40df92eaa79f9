#pragma once

#include "Layouts/Shell/LoadingScreen.h"

namespace velloquin {

/// The newer flow's loading screen, which also leads to signing in, to support and to the choice of language.
class LoadScene : public LoadingScreen {
public:
    LoadScene();

    /// The cover picture, autoreleased. With a parent it is sized to fill that node's width and hang from its top.
    static engine::Sprite* getLoadingBG(const engine::Node* parent, bool newInstall);

    /// The player has chosen another language: tells the server, then reloads.
    void changeLanguage();

    void onEnter() override;
    void updateLoadingBar(const std::string& status) override;
    void onApplicationWillEnterForeground() {}
    std::string getObjectType() const override { return "LoadScene"; }
    std::string getObjectDataType() const override { return statusText_; }

    // The dialogs that follow a logout.
    void showLoginPopup();
    void showSuccesfullSignout();

private:
    bool isNewInstall() const override;
    void loadingRetryBtnActivate() override;

    void setUpButtonSets();
    void offerButton(const char* path, void (LoadScene::*handler)());
    void updateLocalizedText();

    void activateHaveAccount();
    void activateNewAccount();
    void activateSupport();
    void enableSupport(float);
    void activateLanguageSelection();
    void setUserLanguageCb();
    void reloadGameOrder();

    /// A key of the built-in table.
    std::string statusText_;
};

} // namespace velloquin
