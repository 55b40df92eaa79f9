/*
 * Runs a carousel of story pictures that steps by itself or follows a swipe. For a full step, the
 * timer in gameLogic or the end of a long drag in touchEnd sets a direction and a distance, and
 * update, called each frame, sees the direction and starts the slide. The end of the slide calls
 * animationFinished, which advances story and slot, reloads the picture that left the view, puts
 * the three back on fixed places and clears the flags. The flags ready, animating, flipping and
 * touchingFlag keep timer, finger and slide from starting over one another. Movement needs at
 * least two stories and all three pictures.
 */
#include "Layouts/Feed/FeatureModuleLayout.h"

#include "Data/Models/Feed/StoryDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Actions/Actions.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"

#include <cmath>
#include <utility>

namespace velloquin {

using engine::Node;

namespace {

constexpr float kStepSeconds = 5.0f;
constexpr float kMoveSeconds = 0.5f;
constexpr float kMoveEaseRate = 0.5f;
// Marks the slide on a picture, so that createMoveAction can stop the one before it.
constexpr int kMoveActionTag = 50;
// Higher than the 0 and 1 that fillSlots gives the pictures.
constexpr int kNavZOrder = 10;
constexpr float kDotGap = 3;
/// A drag longer than the window's width divided by this is the carousel's.
constexpr float kClaimDivisor = 220;

} // namespace

FeatureModuleLayout::FeatureModuleLayout(std::vector<long> storyIds)
    : PlacableLayout("feature"), storyIds(std::move(storyIds))
{}

void FeatureModuleLayout::onEnter()
{
    // The lookups below search the parsed children, so parsing has to come first.
    parseIfEmpty();
    if (storyIds.empty()) {
        PlacableLayout::onEnter();
        return;
    }
    scheduleUpdate();
    schedule(&FeatureModuleLayout::gameLogic, kStepSeconds);
    tagLabel = findLabel("tag.txt");
    titleLabel = findLabel("info.txt_title");
    subtitleLabel = findLabel("info.txt_subtitle");
    fillSlots();
    changeInfoText();

    actionButton = findOptional<PlacableButton>("btn_action");
    if (actionButton)
        actionButton->setVisible(false);
    setTouchEnabled(true);
    PlacableLayout::onEnter();
    infoNode = find("info");
    tagNode = find("tag");
    if (Node* nav = find("nav")) {
        nav->setVisible(true);
        nav->setLocalZOrder(kNavZOrder);
    }
    addDots();
    UpdateDots();
    // On the first entry the earlier call found infoNode and tagNode still null and could set just
    // the texts and flags; this one also sets the visibility of the two blocks.
    changeInfoText();
    ready = true;
    setTouchMovedCallbk([this](float drag, float delta) { touchMoved(drag, delta); });
    setTouchEndCallbk({this, &FeatureModuleLayout::touchEnd});
}

// Loads the pictures and records the resting places that setBtnPostion later restores. A single
// story uses one picture and one slot, which makes canMove false, so nothing slides.
void FeatureModuleLayout::fillSlots()
{
    slots.clear();
    slotPositions.clear();
    const auto showStory = [this](DynamicButton* picture, std::size_t storyIndex) {
        if (const auto story = readModel<StoryDataObject>(storyIds[storyIndex])) {
            picture->setURLAndVersion(story->featureImage, story->featureVersion);
            picture->startDownload();
        }
        picture->setActivateHandler({this, &FeatureModuleLayout::activateBtn});
    };

    if (storyIds.size() == 1) {
        if (auto* only = find<DynamicButton>("img_1")) {
            showStory(only, 0);
            only->setLocalZOrder(0);
            slots.push_back(only);
            slotPositions.push_back(only->getPositionX());
        }
        currentSlot = 0;
        currentStory = 0;
        return;
    }

    auto* previous = find<DynamicButton>("img_1");
    auto* current = find<DynamicButton>("img_2");
    auto* next = find<DynamicButton>("img_3");
    // With a picture missing, slots stays empty; canMove is then false, and the code that indexes
    // three slots is not reached.
    if (!previous || !current || !next)
        return;
    // The neighbours wrap round: five stories load 4, 0 and 1 from left to right, and two stories
    // load 1, 0 and 1.
    showStory(previous, storyIds.size() - 1);
    previous->setPositionX(-previous->getContentSize().width);
    previous->setLocalZOrder(0);
    showStory(current, 0);
    current->setLocalZOrder(1);
    showStory(next, 1);
    next->setPositionX(current->getContentSize().width);
    next->setLocalZOrder(0);
    slots = {previous, current, next};
    slotPositions = {previous->getPositionX(), current->getPositionX(), next->getPositionX()};
    // An index into slots, not a place on the screen: the pictures keep their index while their
    // places rotate.
    currentSlot = 1;
    currentStory = 0;
}

// Builds two parallel rows with one dot per story in each; UpdateDots then shows one dot of each
// pair. Without a "nav" node both rows stay empty.
void FeatureModuleLayout::addDots()
{
    Node* nav = find("nav");
    if (!nav)
        return;
    for (auto* row : {&selectedDots, &plainDots}) {
        const char* layout = row == &selectedDots ? "nav_selected" : "nav_disabled";
        dotX = 0;
        for (std::size_t index = 0; index < storyIds.size(); ++index) {
            auto* dot = createLayout<NavigationModuleLayout>(layout);
            const float width = dot->getSize().size.width;
            // The first dot starts from its own layout position. With position 10, width 8 and the
            // gap of 3, the dots stand at 21, 32 and 43.
            dotX = index == 0 ? dot->getPositionX() + width + kDotGap : dotX + width + kDotGap;
            dot->setPositionX(dotX);
            nav->addChild(dot);
            row->push_back(dot);
        }
    }
}

void FeatureModuleLayout::onExit()
{
    unschedule(&FeatureModuleLayout::gameLogic);
    unscheduleUpdate();
    PlacableLayout::onExit();
}

void FeatureModuleLayout::gameLogic(float)
{
    // touchingFlag holds the automatic step back during a drag, so that it does not pull the
    // pictures from under the finger.
    if (storyIds.size() >= 2 && !touchingFlag) {
        movingForward = true;
        moveDistance = Placer::winWidth;
    }
}

void FeatureModuleLayout::touchMoved(float totalDrag, float delta)
{
    touchingFlag = true;
    const Node* owner = PlacableScrollView::getCurrentScrollingView();
    if (owner && owner != this)
        return;
    // A window 640 wide gives 640 / 220 = 2.9, rounded to 3, so a drag of more than 3 makes the
    // carousel the current scrolling view. Smaller trembles leave the drag free for a list around
    // it.
    if (!owner && std::fabs(totalDrag) > std::round(Placer::winWidth / kClaimDivisor))
        PlacableScrollView::setCurrentScrollingView(this, PlacableScrollView::ScrollDirection::Horizontal);
    // While a slide runs, drags are dropped: moving the pictures now would add to the slide and
    // spoil its end position.
    if (!ready || animating)
        return;
    if (canMove()) {
        if (infoNode)
            infoNode->setVisible(false);
        if (tagNode)
            tagNode->setVisible(false);
        // delta is positive for a move to the left, hence the minus.
        for (DynamicButton* picture : slots)
            picture->setPositionX(picture->getPositionX() - delta);
    }
    drag = totalDrag;
}

void FeatureModuleLayout::touchEnd(float)
{
    // The centre picture's position serves as the distance dragged, which counts on its resting
    // place being 0.
    const float x = slots.empty() ? 0 : slots[currentSlot]->getPositionX();
    if (PlacableScrollView::getCurrentScrollingView() != this) {
        // The drag never became the carousel's: the pictures go back to their places.
        for (DynamicButton* picture : slots)
            createMoveAction(picture, -x);
        return;
    }
    PlacableScrollView::setCurrentScrollingView(nullptr, PlacableScrollView::ScrollDirection::Horizontal);
    if (!ready || !canMove())
        return;
    if (!flipping && drag != 0) {
        const float length = std::fabs(drag);
        // What is left of a full width. In a window 640 wide, a drag of 200 to the left leaves x
        // at -200; 200 is not under 640 / 4 = 160, so the pictures have 440 still to go. A drag of
        // 100 falls short, and they go back by 100.
        moveDistance = Placer::winWidth - std::fabs(x);
        if (length < Placer::winWidth / 4) {
            moveDistance = std::fabs(x);
            // Back to their places: a drag to the left moved them left.
            for (DynamicButton* picture : slots)
                createMoveAction(picture, drag > 0 ? moveDistance : -moveDistance);
        } else {
            movingForward = drag > 0;
            movingBackward = drag < 0;
            flipping = true;
            // A full interval starts anew, so the timer cannot set movingForward during the
            // swipe's slide; update tests that flag first and would turn a backward swipe round.
            restartTimer();
        }
    }
    touchingFlag = false;
}

void FeatureModuleLayout::restartTimer()
{
    unschedule(&FeatureModuleLayout::gameLogic);
    schedule(&FeatureModuleLayout::gameLogic, kStepSeconds);
}

// Turns the direction flags into one slide. They stay set until animationFinished, so this runs on
// each frame of the slide, and animating stops it from starting a second one.
void FeatureModuleLayout::update(float)
{
    if (!canMove())
        return;
    const float x = slots[currentSlot]->getPositionX();
    if (movingForward) {
        ready = false;
        if (infoNode)
            infoNode->setVisible(false);
        if (tagNode)
            tagNode->setVisible(false);
        if (x > slotPositions[0] && !animating) {
            animating = true;
            moveAllBy(-moveDistance);
        }
    } else if (movingBackward) {
        ready = false;
        if (x < slotPositions[2] && !animating) {
            animating = true;
            moveAllBy(moveDistance);
        }
    }
}

void FeatureModuleLayout::moveAllBy(float dx)
{
    for (DynamicButton* picture : slots)
        createMoveAction(picture, dx);
}

// Slides one picture by dx. A slide back after a short drag also ends in animationFinished, where
// neither direction is set, so the story stays and the pictures are just put in place.
void FeatureModuleLayout::createMoveAction(DynamicButton* picture, float dx)
{
    using namespace engine::actions;
    // Two slides at once would add up their distances. Stopping the old one also drops the end
    // call that was chained to it.
    picture->stopActionByTag(kMoveActionTag);
    engine::Ref<engine::Action> move = ease(engine::Easing::In, moveBy(kMoveSeconds, {dx, 0}), kMoveEaseRate);
    // The last picture's move ends the step, for all three run for the same time.
    if (slots.size() == 3 && picture == slots[2])
        move = sequence({move, call([this] { animationFinished(); })});
    move->setTag(kMoveActionTag);
    picture->runAction(move.get());
}

// Completes a step. With five stories and slots holding 4, 0, 1, a forward step makes story 1
// current, loads story 2 into slot 0, which has left on the left, and makes slot 2 the centre;
// slot 0 then goes to the right.
void FeatureModuleLayout::animationFinished(Node*)
{
    if (!canMove())
        return;
    if (movingForward) {
        currentStory = storyAfter(currentStory);
        // The story has moved on but currentSlot has not: moveBtn reads the new story, while the
        // slot to reload is counted from the old centre.
        moveBtn(static_cast<float>(slotBefore(currentSlot)));
        currentSlot = slotAfter(currentSlot);
    } else if (movingBackward) {
        currentStory = storyBefore(currentStory);
        moveBtn(static_cast<float>(slotAfter(currentSlot)));
        currentSlot = slotBefore(currentSlot);
    }
    // Needs the new currentSlot. It shows the blocks again by the old flags, and changeInfoText
    // then corrects them for the new story, or leaves them if its model is missing.
    setBtnPostion();
    changeInfoText();
    UpdateDots();
    ready = true;
    flipping = false;
    movingForward = false;
    movingBackward = false;
    drag = 0;
    animating = false;
}

void FeatureModuleLayout::moveBtn(float slot, int)
{
    std::size_t storyIndex = 0;
    if (movingForward)
        storyIndex = storyAfter(currentStory);
    else if (movingBackward)
        storyIndex = storyBefore(currentStory);
    const auto index = static_cast<std::size_t>(slot);
    if (index >= slots.size())
        return;
    const auto story = readModel<StoryDataObject>(storyIds[storyIndex]);
    // Without a model or an image address the slot keeps the picture it had.
    if (story && !story->featureImage.empty()) {
        slots[index]->setURLAndVersion(story->featureImage, story->featureVersion);
        slots[index]->startDownload();
    }
}

void FeatureModuleLayout::setBtnPostion()
{
    if (infoNode)
        infoNode->setVisible(hasInfo);
    if (tagNode)
        tagNode->setVisible(hasTag);
    if (slots.size() != 3)
        return;
    // Absolute places, so rounding in the slides cannot build up from step to step.
    slots[currentSlot]->setPositionX(slotPositions[1]);
    slots[slotBefore(currentSlot)]->setPositionX(slotPositions[0]);
    slots[slotAfter(currentSlot)]->setPositionX(slotPositions[2]);
}

void FeatureModuleLayout::changeInfoText()
{
    const auto story = readModel<StoryDataObject>(storyIds.empty() ? 0 : storyIds[currentStory]);
    if (!story)
        return;
    if (tagLabel)
        tagLabel->setText(story->tagLabel, Fit::Shrink);
    hasTag = !story->tagLabel.empty();
    if (tagNode)
        tagNode->setVisible(hasTag);
    if (subtitleLabel)
        subtitleLabel->setText(story->featureText, Fit::Shrink);
    if (titleLabel)
        titleLabel->setText(story->primaryHeader, Fit::Shrink);
    hasInfo = !story->primaryHeader.empty();
    if (infoNode)
        infoNode->setVisible(hasInfo);
}

void FeatureModuleLayout::UpdateDots()
{
    for (NavigationModuleLayout* dot : selectedDots)
        dot->setVisible(false);
    for (NavigationModuleLayout* dot : plainDots)
        dot->setVisible(true);
    // The rows can be shorter than the story list, as when "nav" is missing.
    if (currentStory < plainDots.size())
        plainDots[currentStory]->setVisible(false);
    if (currentStory < selectedDots.size())
        selectedDots[currentStory]->setVisible(true);
}

// The handler is shared by the pictures and opens the current story, whichever picture sent the
// tap.
void FeatureModuleLayout::activateBtn(Node*)
{
    if (hud().isMenuOpen() || storyIds.empty())
        return;
    auto data = engine::make<ArticleLevelTwoPopupSceneData>();
    data->setModuleDataId(static_cast<int>(storyIds[currentStory]));
    sceneStack().pushPopup("ArticleLevelTwoPopup", "modal", data, kReplacePrevious);
}

NavigationModuleLayout::NavigationModuleLayout(const char* layoutName) : PlacableLayout(layoutName) {}

void NavigationModuleLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    dot = findOptional("dot");
}

engine::Rect NavigationModuleLayout::getSize() const
{
    // addDots asks for the size before the dot is added to the row, when onEnter may not have
    // filled the field yet, so the node is looked up here. With no image the box is empty.
    const Node* image = dot ? dot : findOptional("dot");
    return image ? image->getBoundingBox() : engine::Rect{};
}

} // namespace velloquin
