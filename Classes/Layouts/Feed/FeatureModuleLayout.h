#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstddef>
#include <vector>

namespace velloquin {

class DynamicButton;
class NavigationModuleLayout;
class PlacableButton;
class PlacableLabel;

/// A carousel of featured stories: one large picture at a time with the story's tag and title, a dot for each story,
/// an automatic step every five seconds, swipes to either side and a tap that opens the story.
///
/// Three pictures take turns in three slots, left, centre and right: a step moves all three, and the one that left on
/// one side is loaded with the story that comes next on the other.
class FeatureModuleLayout : public PlacableLayout {
public:
    explicit FeatureModuleLayout(std::vector<long> storyIds);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool buttonActionHandler(engine::Node*, const std::string&, bool, engine::Touch*) override { return false; }
    std::string getObjectType() const override { return "FeatureModuleLayout"; }

    /// The automatic step.
    virtual void gameLogic(float dt);

    void activateBtn(engine::Node* sender = nullptr);
    /// Both are positive when the finger moves left: since the touch began, and since the last move. It is the
    /// callback that the layout hands the drags to, beside the raw touch handler of that name.
    using PlacableLayout::touchMoved;
    void touchMoved(float drag, float delta);
    void touchEnd(float distance);

    void createMoveAction(DynamicButton* picture, float dx);
    void moveBtn(float slot, int unused = 0);
    void setBtnPostion();
    void changeInfoText();
    void UpdateDots();
    void animationFinished(engine::Node* sender = nullptr);

    std::size_t getCurrentStory() const { return currentStory; }

private:
    void fillSlots();
    void addDots();
    void moveAllBy(float dx);
    void restartTimer();
    std::size_t storyAfter(std::size_t index) const { return (index + 1) % storyIds.size(); }
    std::size_t storyBefore(std::size_t index) const { return (index + storyIds.size() - 1) % storyIds.size(); }
    std::size_t slotAfter(std::size_t slot) const { return (slot + 1) % slots.size(); }
    std::size_t slotBefore(std::size_t slot) const { return (slot + slots.size() - 1) % slots.size(); }
    bool canMove() const { return storyIds.size() >= 2 && slots.size() == 3; }

    std::vector<long> storyIds;
    std::vector<DynamicButton*> slots;
    std::vector<float> slotPositions;
    std::size_t currentSlot = 0;
    std::size_t currentStory = 0;
    std::vector<NavigationModuleLayout*> selectedDots;
    std::vector<NavigationModuleLayout*> plainDots;
    float dotX = 0;

    PlacableLabel* tagLabel = nullptr;
    PlacableLabel* titleLabel = nullptr;
    PlacableLabel* subtitleLabel = nullptr;
    engine::Node* infoNode = nullptr;
    engine::Node* tagNode = nullptr;
    bool hasTag = false;
    bool hasInfo = false;
    PlacableButton* actionButton = nullptr;

    bool ready = false;
    bool movingForward = false;
    bool movingBackward = false;
    bool flipping = false;
    bool animating = false;
    bool touchingFlag = false;
    float drag = 0;
    float moveDistance = 0;
};

/// One dot of the carousel's row.
class NavigationModuleLayout : public PlacableLayout {
public:
    explicit NavigationModuleLayout(const char* layoutName);

    void onEnter() override;
    bool buttonActionHandler(engine::Node*, const std::string&, bool, engine::Touch*) override { return false; }
    std::string getObjectType() const override { return "NavigationModuleLayout"; }

    /// The bounding box of the dot.
    engine::Rect getSize() const;

private:
    engine::Node* dot = nullptr;
};

} // namespace velloquin
