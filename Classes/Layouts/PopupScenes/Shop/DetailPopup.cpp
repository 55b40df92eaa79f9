/*
 * Stretches a popup's layout over the whole window and gives it its entrance, its way back and its
 * like button. parseLayout measures the parsed parts and places them by name; onEnterTransition
 * later picks a slide by how many popups are open. Closing is left to the subclass through
 * activateClose, which the back key reaches too. The avatar host does not come with the layout: a
 * subclass calls createAvatarHost when it wants one, and has to do so before showDefaultScenery.
 */
#include "Layouts/PopupScenes/Shop/DetailPopup.h"

#include "Avatar/AvatarPlacableLayout.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Layout/LayoutHelper.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

using engine::Node;

namespace {

constexpr int kCardsPerRow = 2;
constexpr float kHeaderButtonMargin = 0.1f;

} // namespace

DetailPopup::DetailPopup(std::string layout)
{
    layoutName = std::move(layout);
    isFullScreenPopup = true;
    placeOnStageInPopup = true;
    setKeypadEnabled(true);
}

DetailPopup::~DetailPopup() = default;

void DetailPopup::parseLayout()
{
    // The fitting looks nodes up by name and reads their sizes, so the base class has to parse the
    // layout first.
    PopupScene::parseLayout();
    fitPageToWindow();
    if (PlacableScrollView* list = getScrollView()) {
        list->nodesPerCell = kCardsPerRow;
        list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    }
}

/// The placer centres a popup and stretches its parts by rules that depend on the window's shape; here header, figure
/// and footer have to meet exactly on all of them.
void DetailPopup::fitPageToWindow()
{
    setPositionY(0);
    spanBetween(find("dim"), Placer::winHeight, 0);
    // In a window 1000 high with a header of 100, a footer of 120 and options of 80, the page
    // spans 900 to 0 and the options' top lies at 200. The figure then fills 900 to 200, or 750 to
    // 200 under a stylist strip of 150.
    const float pageHeight = Placer::winHeight - getChildSize("header").height;
    const float footerHeight = getChildSize("footer.bg").height;
    spanBetween(find("header"), Placer::winHeight, pageHeight);
    for (const char* name : {"container", "page", "content", "seam"})
        spanBetween(find(name), pageHeight, 0);
    const float optionsTop = footerHeight + getChildSize("options").height;
    // The look's stylist stands above the figure; the garment's bonus meters, shown now and then, lie over it.
    Node* stylist = findOptional("info");
    const float figureTop = stylist ? pageHeight - stylist->getContentSize().height : pageHeight;
    spanBetween(find("avatar_placeholder"), figureTop, optionsTop);

    if (Node* footer = find("footer"))
        footer->setPositionY(footerHeight);
    if (Node* options = find("options"))
        options->setPositionY(optionsTop);
    for (Node* strip : {findOptional("bonus"), stylist}) {
        if (strip)
            strip->setPositionY(pageHeight);
    }
}

void DetailPopup::onEnterTransition()
{
    // A sole popup slides in together with its header and keeps its dim. One above others hides
    // its own dim and slides just the container. With an entrance already pending no slide starts
    // here.
    if (!enterTransitionPending && sceneStack().getPopupCount() == 1) {
        transitionSlideHeaderContainerBotToCenter(transitionFinished());
    } else {
        setChildVisible("dim", false);
        if (!enterTransitionPending)
            transitionSlideContainerRightToCenter(transitionFinished());
    }
    enterTransitionPending = true;
    pauseActionsWaitForNextFrame();
}

void DetailPopup::setUpHeaderButtons()
{
    setGlyph("btn_close", "cross");
    for (PlacableSprite* button :
         {onTap("btn_close", &DetailPopup::activateClose), onTap("btn_back", &DetailPopup::activateBack)}) {
        // A layout may lack either button, hence the null check.
        if (button)
            button->isExtraTouchBoundsEnabled(true, kHeaderButtonMargin);
    }
    setVisibleAndEnabled("btn_back", sceneStack().getPopupCount() > 1);
    setVisibleAndEnabled("btn_info", false);
}

void DetailPopup::activateBack(Node*)
{
    // Disabled first, so that a second tap while the page slides away does not pop another popup.
    setChildEnabled("btn_back", false);
    sceneStack().setPreviousPopupEnterTransitionFunc(&PushedSceneBase::transitionSlideContainerLeftToCenter);
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerRight);
    sceneStack().popPopup();
}

void DetailPopup::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateClose(nullptr);
}

bool DetailPopup::hasLikeControl() const
{
    // All three parts are required because showLiked writes the icon and the label without looking
    // whether they exist.
    return hasPlacedElement(kLikeButton) && hasPlacedElement("options.like.txt_icn") &&
           hasPlacedElement("options.like.txt_label");
}

void DetailPopup::showLiked(bool liked)
{
    setGlyph("options.like.txt_icn", liked ? "heart" : "heart_outline");
    setLocalizedText("options.like.txt_label", liked ? "liked" : "like", Fit::Shrink, TextFlags::UpperCase);
}

void DetailPopup::createAvatarHost()
{
    avatarHost_ = engine::make<AvatarPlacableLayout>();
    if (Node* placeholder = find("avatar_placeholder"))
        placeholder->addChild(avatarHost_);
    avatarHost_->parseLayout();
}

void DetailPopup::showDefaultScenery()
{
    // avatarHost_ is used unchecked: createAvatarHost must have run.
    DynamicButton* background = avatarHost_->getBackground();
    background->setURLAndVersion(readField(&GameDataObject::defaultBackgroundUrl),
                                 readField(&GameDataObject::defaultBackgroundVersion));
    background->setVisible(true);
}

void DetailPopup::addCard(PlacableLayout* card)
{
    if (PlacableScrollView* list = getScrollView())
        list->addData(card);
}

} // namespace velloquin
