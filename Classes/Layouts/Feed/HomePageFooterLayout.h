#pragma once

#include "Data/Models/Feed/StoryDataObject.h"
#include "UI/Layout/PlacableLayout.h"

#include <cstdint>

namespace velloquin {

class LevelTwo;

/// The foot of a story or article: the story's subtitle, and buttons to its web page and its newsletter sign-up.
class HomePageFooterLayout : public PlacableLayout {
public:
    /// A story id below 1 is kept as 0, which shows nothing.
    HomePageFooterLayout(std::int64_t storyId, int articleMode, int third);
    HomePageFooterLayout(const StoryDataObject& story, int articleMode, int third);

    void onEnter() override;
    std::int64_t getObjectDataId() const override { return storyId; }
    std::string getObjectType() const override { return "HomePageFooterLayout"; }

    /// Leaves only "btn_action" of the placed widgets showing.
    void hideAllForArticle();
    void activateWebpageBtn(engine::Node* sender = nullptr);
    void activateEmailSignup(engine::Node* sender = nullptr);

    int getArticleMode() const { return articleMode; }

    /// Set by the article popup before the footer enters.
    bool buttonsSwallowTouches = false;
    /// Set by the article scene; the footer itself does not read it.
    LevelTwo* ownerScene = nullptr;

private:
    void showButton(const char* path, bool shown, const std::string& labelKey,
                    void (HomePageFooterLayout::*handler)(engine::Node*));

    std::int64_t storyId = 0;
    int articleMode = 0;
    int third = 0;
};

} // namespace velloquin
