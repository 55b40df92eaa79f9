/*
 * Shows one cached look as a card and opens the look's page on a tap. Entering parses the layout,
 * fills the texts from the look's model and starts the garment icon; visit() then waits for the
 * icon to load and places it once. A list can drop the icon and load it again while the card
 * itself stays.
 */
#include "Layouts/Profiles/ProfileModuleLayout.h"

#include "Avatar/GarmentIcon.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ModalPopupScene.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Platform/LocalizationManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/RatingLayout.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

ProfileModuleLayout::ProfileModuleLayout(std::int64_t outfitId, std::string title, bool replacePrevious)
    : PlacableLayout("look"), outfitId_(outfitId), title_(std::move(title)), replacePrevious_(replacePrevious)
{}

ProfileModuleLayout::~ProfileModuleLayout() = default;

void ProfileModuleLayout::setLookData(engine::Ref<ModalProfileSceneData> data)
{
    lookData_ = std::move(data);
}

// Leaves the title and the look data as they were when the look or its owner isn't cached. The
// title reaches the screen through showLook(), so this has to run before onEnter() for the name to
// appear.
void ProfileModuleLayout::setUserProfileDataFromCachedObject()
{
    const auto look = readModel<UserOutfitDataObject>(outfitId_);
    if (!look)
        return;
    if (const auto owner = readModel<UserProfileDataObject>(StringUtil::convert<int>(look->userId))) {
        lookData_ = engine::make<ModalProfileSceneData>();
        lookData_->outfitId = outfitId_;
        lookData_->userName = title_ = owner->userName;
        lookData_->userId = owner->userId;
        lookData_->styleStars = owner->userStyleStars;
        lookData_->closetValue = owner->userClosetValue;
    }
}

void ProfileModuleLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    if (swallow)
        setChildSwallowsTouches("btn", true);
    onTap("btn", &ProfileModuleLayout::handleButtonPress);
    // Only the width is divided by the scale: at a scale of 0.8 a width of 200 becomes 250, while
    // the height stays.
    setContentSize({getContentSize().width / Placer::getMinScaleIfBroadDevice(), getContentSize().height});
}

void ProfileModuleLayout::onEnter()
{
    parseIfEmpty();
    if (const auto look = copyModel<UserOutfitDataObject>(outfitId_)) {
        showLook(*look);
        loadGarmentIcon();
    }
    setChildVisible("loading", false);
    PlacableLayout::onEnter();
}

void ProfileModuleLayout::showLook(const UserOutfitDataObject& look)
{
    setChildVisible("guides", false);
    setText("txt_title", title_, Fit::Shrink);
    setText("txt_subtitle", look.label, Fit::Shrink);
    setText("txt_info",
            StringUtil::format("%s %d %s", HudTopLayout::getFontSymbol("heart"), look.likes, localized("likes")),
            Fit::Shrink);
    setLocalizedText("txt_no_rating", "not_rated", Fit::Shrink);

    // A rating of 0 stands for a look without one: the text takes the place of the stars, and none
    // are built.
    const bool isRated = look.lookRating != 0;
    setChildVisible("rating", isRated);
    setChildVisible("txt_no_rating", !isRated);
    if (isRated)
        setStarRating(look.lookRating);
}

void ProfileModuleLayout::setStarRating(float rating)
{
    engine::Node* holder = find("rating");
    if (!holder)
        return;
    RatingLayout::addStill(*holder, rating, 0.33f);
}

bool ProfileModuleLayout::reloadCardsOf(engine::Node* cell)
{
    if (cell->getChildrenCount() == 0)
        return false;
    for (engine::Node* child : cell->getChildren()) {
        // The cell may hold other nodes too, which the cast skips. The result says only that the
        // cell has children, not that a card was among them.
        if (auto* card = dynamic_cast<ProfileModuleLayout*>(child))
            card->loadGarmentIcon();
    }
    return true;
}

void ProfileModuleLayout::loadGarmentIcon()
{
    auto* button = find<DynamicButton>("btn");
    const auto look = copyModel<UserOutfitDataObject>(outfitId_);
    // An icon that is already there is kept, so the calls from onEnter() and reloadCardsOf() can
    // overlap without adding a second one.
    if (icon_ || !button || !look)
        return;
    icon_ = engine::make<GarmentIcon>(look->garments, outfitId_);
    button->addSpinningWheel();
    addChild(icon_, button->getLocalZOrder());
}

void ProfileModuleLayout::deleteGarmentIcon()
{
    // The member is emptied before the node is removed, and the placed flag is reset below, so
    // that visit() places the next icon anew.
    if (const auto icon = std::exchange(icon_, nullptr))
        icon->removeFromParent();
    setAdjustedPosition(false);
}

void ProfileModuleLayout::visit(engine::Renderer& renderer, const engine::Transform& toWorld)
{
    // The scale needs the picture's own size, so placing waits until the icon is loaded. The flag
    // keeps later frames from doing the work again.
    if (icon_ && icon_->isLoaded() && !getAdjustedPosition()) {
        auto* button = find<DynamicButton>("btn");
        if (button)
            button->removeSpinningWheel();
        adjustGarmentIconPosition(icon_, button, getChildSize("frame").height);
        setAdjustedPosition(true);
    }
    PlacableLayout::visit(renderer, toWorld);
}

/// Hangs the picture from the top of the button. Pictures come in a size for each class of device, and windows in any,
/// so the scale follows from the picture itself.
void ProfileModuleLayout::adjustGarmentIconPosition(engine::Sprite* icon, DynamicButton* button, float height)
{
    if (!icon || !button || !icon->getContentSize().hasArea())
        return;
    const engine::Size picture = icon->getContentSize();
    const engine::Rect box = button->getBoundingBox();
    // The smaller factor keeps the picture within both limits. A 200 by 400 picture with a height
    // of 300 and a button 100 wide gets min(0.75, 0.5) = 0.5, so it is drawn 100 by 200, centred
    // in the top 300 of the button.
    icon->setScale(std::min(height / picture.height, box.size.width / picture.width));
    icon->setAnchorPoint(engine::kAnchorMiddle);
    icon->setPosition(box.minX() + box.size.width / 2, box.maxY() - height / 2);
}

void ProfileModuleLayout::handleButtonPress(engine::Node*)
{
    constexpr int kGiveWay = 100;
    if (!icon_ || !icon_->isSafe() || hud().isMenuOpen())
        return;
    // The popup gets its own copy, so setting the outfit id below doesn't change the data the card
    // keeps for the next tap.
    const auto data =
        lookData_ ? engine::make<ModalProfileSceneData>(*lookData_) : engine::make<ModalProfileSceneData>();
    data->outfitId = outfitId_;

    PushedSceneManager& stack = sceneStack();
    // Slides when no popup is open or the top one is a ModalPopupScene. The exit transition has to
    // be set before the push that makes use of it.
    const bool animate = !stack.currentPopup || stack.currentPopupAs<ModalPopupScene>();
    if (animate)
        stack.setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
    if (owningScene)
        owningScene->rePrioritizeWorkOrders(kGiveWay);
    stack.pushPopup("ModalLookPopupScene", "modal_look", data,
                    {.removePrevious = replacePrevious_,
                     .hidePrevious = replacePrevious_,
                     .animate = animate,
                     .source = NavigationSource::ProfileToModalLook});
}

} // namespace velloquin
