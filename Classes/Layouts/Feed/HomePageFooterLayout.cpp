/*
 * Fills the foot of a story from the cached model when it enters: the subtitle, then a website and
 * a sign-up button, each shown if the story has the matching link. The handlers keep no copy of
 * the story; the website one reads the model again by id at the tap. buttonsSwallowTouches has to
 * be set before entry, since the tap handlers are attached there.
 */
#include "Layouts/Feed/HomePageFooterLayout.h"

#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Account/SignUpPopupSceneData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/Web.h"
#include "UI/Layout/JsonPlacer.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

namespace {

constexpr const char* kLayout = "story_footer";
constexpr const char* kWebsiteButton = "btn_action_1";
constexpr const char* kSignUpButton = "btn_action_2";

} // namespace

HomePageFooterLayout::HomePageFooterLayout(std::int64_t storyId, int articleMode, int third)
    : PlacableLayout(kLayout), storyId(storyId > 0 ? storyId : 0), articleMode(articleMode), third(third)
{}

HomePageFooterLayout::HomePageFooterLayout(const StoryDataObject& story, int articleMode, int third)
    : PlacableLayout(kLayout), storyId(story.id), articleMode(articleMode), third(third)
{}

void HomePageFooterLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    // A missing model, as for an unknown id, leaves the footer as the layout has it, with no
    // handlers attached.
    const auto story = copyModel<StoryDataObject>(storyId);
    if (!story)
        return;
    setText("txt", story->subTitle, Fit::Shrink);
    setChildVisible(kWebsiteButton, false);
    const bool website = !story->subWebpageLink.empty();
    const bool signUp = !story->subEmailSubscribeLink.empty();
    showButton(kWebsiteButton, website, "visit_website", &HomePageFooterLayout::activateWebpageBtn);
    showButton(kSignUpButton, signUp, "sign_up", &HomePageFooterLayout::activateEmailSignup);
    // A lone button stands in the middle, under the centred subtitle, not in its half of the row.
    if (website != signUp) {
        // In a parent 600 wide, a button 200 wide goes to (600 - 200) / 2 = 200. With both buttons
        // or neither, the layout's places stand.
        if (engine::Node* lone = findOptional(website ? kWebsiteButton : kSignUpButton); lone && lone->getParent())
            lone->setPositionX((lone->getParent()->getContentSize().width - lone->getContentSize().width) / 2);
    }
}

void HomePageFooterLayout::showButton(const char* path, bool shown, const std::string& labelKey,
                                      void (HomePageFooterLayout::*handler)(engine::Node*))
{
    setVisibleAndEnabled(path, shown);
    if (!shown)
        return;
    // Button labels are set in capitals, as everywhere in the game.
    setText(path, localized(labelKey), Fit::Shrink, TextFlags::UpperCase);
    if (buttonsSwallowTouches)
        onSwallowedTap(path, TapHandler(this, handler));
    else
        onTap(path, TapHandler(this, handler));
}

// Parses first, so it can be called before the footer enters. onEnter sets the visibility of both
// buttons again, so hiding them lasts if it is done after that.
void HomePageFooterLayout::hideAllForArticle()
{
    parseIfEmpty();
    const JsonPlacer* placer = getPlacer();
    if (!placer)
        return;
    for (const auto& [name, node] : placer->getPlacedByName()) {
        // The whole name has to match: "btn_action_1" and "btn_action_2" are hidden too.
        if (name != "btn_action")
            node->setVisible(false);
    }
}

void HomePageFooterLayout::activateWebpageBtn(engine::Node*)
{
    if (const auto story = copyModel<StoryDataObject>(storyId))
        loadUrlInWebView(story->subWebpageLink, localized("website"), false);
}

// Opens the game's own sign-up popup in its newsletter mode; the story's subscribe link decides
// whether the button shows, and is not opened here.
void HomePageFooterLayout::activateEmailSignup(engine::Node*)
{
    auto data = engine::make<SignUpPopupSceneData>();
    data->mode = SignUpPopupSceneData::Mode::Newsletter;
    sceneStack().pushPopup("SignUpPopupScene", "signup", data, kReplacePrevious);
}

} // namespace velloquin
