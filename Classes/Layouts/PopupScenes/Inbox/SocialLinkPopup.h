#pragma once

#include "Layouts/Framework/PopupScene.h"

namespace velloquin {

/// The game's pages on Facebook, Twitter and Instagram, each opened in the web view over this popup, and the way to
/// link an e-mail address to the account.
class SocialLinkPopup : public PopupScene {
public:
    SocialLinkPopup();
    ~SocialLinkPopup() override;

    void onEnter() override;

    void activateFacebookBtn(engine::Node* sender);
    void activateBtnTwitter(engine::Node* sender);
    void activateBtnInstagram(engine::Node* sender);
    void activateEmailBtn(engine::Node* sender);
    void activateBtnClose(engine::Node* sender);

protected:
    void onBackKey(engine::Event* event) override;
};

} // namespace velloquin
