/*
 * Wires the popup's buttons to the game's social pages and to the account popup. The three page
 * buttons read their address from the settings at the moment of the tap and share openPage(),
 * which leaves this popup on the stack. The e-mail button instead replaces it with
 * "AccountInfoPopup". The close button and the back key both end in activateBtnClose().
 */
#include "Layouts/PopupScenes/Inbox/SocialLinkPopup.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Account/AccountInfoPopupSceneData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "Platform/Services/Web.h"
#include "Platform/Settings.h"

namespace velloquin {

REGISTER_SCENE(SocialLinkPopup);

namespace {

// The page's title bar text is the same localized "website" for each of the three pages.
void openPage(const std::string& url)
{
    loadUrlInWebView(url, localized("website"), false);
}

} // namespace

SocialLinkPopup::SocialLinkPopup()
{
    layoutName = "social";
    setKeypadEnabled(true);
}

SocialLinkPopup::~SocialLinkPopup()
{
    setKeypadEnabled(false);
}

void SocialLinkPopup::onEnter()
{
    // Has to come first: the texts and tap handlers below are set on children that the parsed
    // layout provides.
    parseIfEmpty();
    setLocalizedText("txt_title", "social_links_popup_header", Fit::Shrink);
    setLocalizedText("txt_message", "social_links_popup_text", Fit::Shrink);
    onTap("btn_instagram", &SocialLinkPopup::activateBtnInstagram);
    onTap("btn_twitter", &SocialLinkPopup::activateBtnTwitter);
    onTap("btn_email", &SocialLinkPopup::activateEmailBtn);
    onTap("btn_facebook", &SocialLinkPopup::activateFacebookBtn);
    onTap("btn_close", &SocialLinkPopup::activateBtnClose);
    PopupScene::onEnter();
}

void SocialLinkPopup::activateFacebookBtn(engine::Node*)
{
    openPage(Settings::get().facebookPageUrl);
}

void SocialLinkPopup::activateBtnTwitter(engine::Node*)
{
    openPage(Settings::get().twitterPageUrl);
}

void SocialLinkPopup::activateBtnInstagram(engine::Node*)
{
    openPage(Settings::get().instagramPageUrl);
}

void SocialLinkPopup::activateEmailBtn(engine::Node*)
{
    // The account entry of the menu, which this popup makes way for.
    auto data = engine::make<AccountInfoPopupSceneData>();
    // Set before the push, so that the account popup finds its entry chosen when it opens.
    data->entry = AccountInfoPopupSceneData::Entry::Other;
    sceneStack().pushPopup("AccountInfoPopup", "generic", data, kReplacePrevious);
}

void SocialLinkPopup::activateBtnClose(engine::Node*)
{
    sceneStack().popPopup(false);
}

void SocialLinkPopup::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

} // namespace velloquin
