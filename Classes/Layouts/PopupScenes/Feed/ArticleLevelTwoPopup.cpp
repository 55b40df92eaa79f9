/*
 * Shows one story as a modal page and reports that it was seen. On entry the story is looked up by
 * the id in the scene data, its header becomes the page's title, the views are reported and, once
 * the base class has entered, a StoriesLayout with the article is put into the main container.
 * Closing depends on the scene data too, and the back key follows the close button.
 */
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopup.h"

#include "Data/Models/Feed/StoryDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Feed/StoriesLayout.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "Network/ServerCall.h"
#include "Platform/Services/BackKey.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <cmath>
#include <string>

namespace velloquin {

REGISTER_SCENE(ArticleLevelTwoPopup);

namespace {

/// Of the stage, as the spacers between the paragraphs are.
constexpr float kTopMarginUnits = 48;

} // namespace

ArticleLevelTwoPopup::ArticleLevelTwoPopup()
{
    setKeypadEnabled(true);
    animateTransition = true;
}

ArticleLevelTwoPopup::~ArticleLevelTwoPopup()
{
    setKeypadEnabled(false);
}

void ArticleLevelTwoPopup::onEnter()
{
    const auto* data = sceneDataAs<ArticleLevelTwoPopupSceneData>();
    // Without scene data the id is -1. If no story is found, the page still enters, but with no
    // title set here, no report and no body.
    const int storyId = data ? data->getModuleDataId() : -1;
    const auto story = copyModel<StoryDataObject>(storyId);
    if (!story) {
        ModalPopupScene::onEnter();
        return;
    }
    title = story->primaryHeader;
    // Must be set before reportViews, which reads it to decide on the second call.
    newsId = data->getnewsId();
    reportViews(storyId);
    ModalPopupScene::onEnter();
    addBody(storyId);
}

void ArticleLevelTwoPopup::reportViews(int storyId)
{
    const std::int32_t featureLaunchStoryId =
        readField(HudTopLayout::getCachedUserID(), &UserDataObject::featureLaunchStoryId, -1);
    // The two reports are independent: a feature story opened from a news popup sends both. An
    // unknown feature story reads as -1, which the test for above 0 keeps from matching a story id
    // of -1.
    if (featureLaunchStoryId > 0 && featureLaunchStoryId == storyId)
        callServer(this, "ViewPopup", {{"type", "feature_story"}, {"story_id", std::to_string(storyId)}});
    else if (storyId < 1)
        return;
    if (newsId > 0)
        callServer(this, "SetViewedNewsLaunchPopup",
                   {{"story_id", std::to_string(storyId)}, {"news_id", std::to_string(newsId)}});
}

void ArticleLevelTwoPopup::addBody(int storyId)
{
    engine::Node* container = getMainContainer();
    if (!container)
        return;
    body = engine::create<StoriesLayout>(storyId);
    body->parseIfEmpty();
    // The page fills the container, which hangs from its top edge.
    const engine::Size size = container->getContentSize();
    body->setContentSize(size);
    body->setPosition({0, 0});
    // The list leaves a margin of paper under the page's header, which the first paragraph would otherwise touch.
    if (PlacableScrollView* list = body->getScrollView()) {
        // At a scale of 1.5 the margin is 72, so in a page 1000 high the list is 928 high and is
        // placed at 928.
        const float margin = std::round(kTopMarginUnits * Placer::getMinScale());
        list->setContentSize({size.width, size.height - margin});
        list->setPosition({0, size.height - margin});
    }
    container->addChild(body);
}

void ArticleLevelTwoPopup::actionSequenceFinished(engine::Node* node, Transition transition)
{
    ModalPopupScene::actionSequenceFinished(node, transition);
}

void ArticleLevelTwoPopup::onCloseBtnPressed(engine::Node* sender)
{
    // Without scene data the base class's close applies.
    const auto* data = sceneDataAs<ArticleLevelTwoPopupSceneData>();
    if (data && data->getReturnToClanSearch())
        onBackBtnPressed(sender);
    else
        ModalPopupScene::onCloseBtnPressed(sender);
}

void ArticleLevelTwoPopup::onBackKey(engine::Event* event)
{
    // Going through the close button's handler keeps the step back to the clan search working for
    // the key as well.
    if (handleBackKey(BackKeyKind::Popup, event, this))
        onCloseBtnPressed(nullptr);
}

} // namespace velloquin
