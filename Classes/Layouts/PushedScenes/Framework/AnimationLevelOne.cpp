/*
 * Plays one labelled run of an animation file over and over, with easing strength and step time
 * picked on two sliders. Entering the scene builds the layout, loads the animation, collects its
 * labels and only then adds the sliders, since they are attached to that layout. Buttons and
 * sliders all lead to restartAnimation, which reads the shared label index and the two chosen
 * values. Each finished run asks for the next through startAnimation, so playback loops until the
 * scene exits or a load fails.
 */
#include "Layouts/PushedScenes/Framework/AnimationLevelOne.h"

#include "Engine/Actions/Actions.h"
#include "Layouts/Feed/LocationSelectorLayout.h"
#include "Network/WorkQueue.h"
#include "UI/Animation/AnimationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

REGISTER_SCENE(AnimationLevelOne);

namespace {

constexpr const char* kFileName = "animation_test";
constexpr std::size_t kFramesPerRun = 5;

// Starts at the step itself, not at zero, so the first choices, which addSelector takes as
// defaults, are 0.5 for strength and 0.1 for time.
std::vector<float> multiplesOf(float step, float limit)
{
    std::vector<float> values;
    for (float value = step; value <= limit; value += step)
        values.push_back(value);
    return values;
}

/// The file's frames with one strength throughout, and the third step of one run lasting `seconds`.
std::vector<VQAnimationFrame> retimed(std::vector<VQAnimationFrame> frames, int run, float strength, float seconds)
{
    for (VQAnimationFrame& frame : frames)
        frame.effectStrength = strength;
    // The third step runs from 1 to seconds + 1, so with 0.5 seconds the times are 0, 0, 1, 1.5
    // and 2.5.
    const float times[kFramesPerRun] = {0, 0, 1, seconds + 1, seconds + 2};
    // Run 2 covers frames 10 to 14; the size check ends the loop early when the file has fewer.
    // This relies on each label owning five consecutive frames, in the order of labels_.
    for (std::size_t i = 0; i < kFramesPerRun && run * kFramesPerRun + i < frames.size(); ++i)
        frames[run * kFramesPerRun + i].time = times[i];
    return frames;
}

} // namespace

AnimationLevelOne::AnimationLevelOne()
{
    strength_.values = multiplesOf(0.5f, 10);
    time_.values = multiplesOf(0.1f, 3);
}

AnimationLevelOne::~AnimationLevelOne() = default;

void AnimationLevelOne::onEnter()
{
    LevelOne::onEnter();
    if (engine::Node* judge = findOptional("judge"))
        judge->setVisible(false);

    animator_ = createAndParseLayout("animator");
    if (PlacableScrollView* list = getScrollView()) {
        list->addData(animator_);
        list->scrollEnabled = false;
    }
    animator_->setText("btn_1", "Restart");
    animator_->onTap("btn_1", {this, &AnimationLevelOne::startAnimation});
    animator_->setText("btn_2", "Prev");
    animator_->onTap("btn_2", {this, &AnimationLevelOne::prevAnimation});
    animator_->setText("btn_3", "Next");
    animator_->onTap("btn_3", {this, &AnimationLevelOne::nextAnimation});

    animation_ = AnimationManager::getInstance()->createWithJSONFileName(kFileName);
    setupScene();
}

void AnimationLevelOne::onExit()
{
    AnimationManager::getInstance()->killAllAnimations();
    // The selectors are reference counted and their callbacks point at this scene, so the
    // callbacks are cleared before it goes. A selector is null if it was never built.
    for (const Option* option : {&strength_, &time_}) {
        if (option->selector) {
            option->selector->setisExiting(true);
            option->selector->snapEndedCallback.clear();
        }
    }
    LevelOne::onExit();
}

// Labels keep the order of their first appearance, because currentIndex_ also serves as the run
// number in retimed. Without an animation the list stays empty, and nothing plays.
void AnimationLevelOne::setupScene()
{
    if (animation_) {
        for (const VQAnimationFrame& frame : animation_->getFrames()) {
            if (std::find(labels_.begin(), labels_.end(), frame.label) == labels_.end())
                labels_.push_back(frame.label);
        }
    }
    addSelector(strength_, 2, {this, &AnimationLevelOne::strengthUpdateCallback});
    addSelector(time_, 1, {this, &AnimationLevelOne::timeUpdateCallback});
}

void AnimationLevelOne::addSelector(Option& option, int row, FastDelegate1<int> onChosen)
{
    constexpr float kRowGap = 100;
    option.current = option.values.front();
    option.selector = createLayout<LocationSelectorLayout>(this);
    option.selector->setTitleText(option.title);
    option.selector->snapEndedCallback = std::move(onChosen);
    for (const float value : option.values)
        option.selector->addLocation({"", StringUtil::convert(value, 1)});
    // Open in place: the preview holds the selector in no list, so no cell grows.
    option.selector->toggleExpandedHeader();
    const LocationSelectorExpand* panel = option.selector->getPanel();
    const float panelHeight = panel ? panel->getContentSize().height : 0;
    // Measured after the panel is opened. With a header of 80 and a panel of 300, a row takes 480,
    // which puts row 1 at y 300 and row 2 at y 780.
    const float rowHeight = option.selector->getContentSize().height + panelHeight + kRowGap;
    // The panel hangs below its header.
    option.selector->setPosition(0, panelHeight + (static_cast<float>(row) - 1) * rowHeight);
    animator_->addChild(option.selector);
}

// The index matches values because addSelector added the locations in that same order; at() throws
// for one outside the range.
void AnimationLevelOne::choose(Option& option, int index)
{
    option.current = option.values.at(index);
    option.selector->setTitleText(option.title + StringUtil::convert(option.current, 1));
    restartAnimation();
}

// Goes through the work queue because the completion action also calls this, and restartAnimation
// kills the very animation that has just completed.
void AnimationLevelOne::startAnimation()
{
    postWork(this, "AnimationLevelOne::restartAnimation", &AnimationLevelOne::restartAnimation);
}

void AnimationLevelOne::step(int direction)
{
    // Adding count keeps the remainder from going negative: with 4 labels, stepping back from 0
    // gives 3. The check for zero avoids dividing by it.
    if (const int count = static_cast<int>(labels_.size()); count > 0)
        currentIndex_ = (currentIndex_ + direction + count) % count;
    restartAnimation();
}

void AnimationLevelOne::restartAnimation()
{
    if (labels_.empty())
        return;
    AnimationManager::getInstance()->killAnimation(animation_);
    animation_ = AnimationManager::getInstance()->createWithJSONFileName(kFileName);
    if (!animation_)
        return;

    animation_->setAnimActor(animator_->find("img"));
    animation_->setCompletionAction(engine::actions::call([this] { startAnimation(); }));
    animation_->setFrames(retimed(animation_->getFrames(), currentIndex_, strength_.current, time_.current));
    animation_->playAnimationLabel(labels_[currentIndex_], false);
    animator_->setText("txt_name", labels_[currentIndex_]);
}

} // namespace velloquin
