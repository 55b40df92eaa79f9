#pragma once

#include "Layouts/Framework/PopupScene.h"

namespace velloquin {

class GenericTipPopupData;

/// The tutorials' tip bubble: a message with an arrow pointing at a rectangle on screen, up to two buttons, an
/// invisible tap area over that rectangle and an invisible backdrop. Each bubble answers once, until
/// `enableButtons(true)` lets it answer again.
class GenericTipPopup : public PopupScene {
public:
    GenericTipPopup();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setEnableInput(bool enabled) { inputLocked_ = !enabled; }
    GenericTipPopupData& tipData() const;
    /// The footer's single button and "tip_btn"; enabling also lets the bubble answer again.
    void enableButtons(bool enabled);

    void activateYesHandler(engine::Node* node);
    void activateNoHandler(engine::Node* node);
    /// Answers yes once the bubble has been up for its minimum time.
    void activateBgTapHandler(engine::Node* node);

    void onTextLabelExpandedOutOfBoundsHeight(PlacableLabel* label, float growth) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    /// The device's nudge of the arrow, in points.
    static float deviceNudge();

protected:
    void onBackKey(engine::Event* event) override;

private:
    struct Bubble;

    /// Whether this answer counts: the bubble is on top and has not answered yet. It then answers no more.
    bool takeAnswer();
    bool isAnswerAwaited() const;
    void buildBubble();
    void setUpButtons(bool& hasButtons);
    void placeWithoutArrow(Bubble& bubble, bool hasButtons);
    void placeAtTarget(Bubble& bubble, bool hasButtons);
    void addTapArea();
    bool leavesToTheBar(engine::Vec2 location) const;
    /// Whether a popup takes a touch at that window point, as its layout decides: anywhere, but beyond the box of an
    /// overlay, which leaves the rest of the screen to what lies beneath it.
    static bool takesTouchAt(const PopupScene& popup, engine::Vec2 location);

    bool inputLocked_ = false;
    bool backKeyAnswering_ = false;
};

} // namespace velloquin
