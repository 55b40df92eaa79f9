#pragma once

#include "Layouts/Framework/PopupScene.h"
#include "TouchHandler/TouchEventType.h"

#include <array>

namespace velloquin {

class PlacableButton;
class PlacableLabel;

/// Asks the player, after an entry, how they liked the challenge: five answers from -2 to 2, sent once. What follows
/// is up to the scene that opened it.
class EventRatingPopup : public PopupScene {
public:
    EventRatingPopup();

    void onEnter() override;
    void onExit() override;
    void onApplicationWillEnterForeground() override;
    void setButtonsEnabled(engine::Node* node, bool enabled) override;

    void activateStar1(engine::Node* sender);
    void activateStar2(engine::Node* sender);
    void activateStar3(engine::Node* sender);
    void activateStar4(engine::Node* sender);
    void activateStar5(engine::Node* sender);
    void selectButtonsExcept(PlacableButton* chosen);
    void clearCachedData(engine::Node* sender, TouchEventType phase);
    void activateSubmitBtn(engine::Node* sender);
    void activateBtnClose(engine::Node* sender);
    void updateTexture();

protected:
    void onBackKey(engine::Event* event) override;

private:
    void choose(int answer);

    std::array<PlacableButton*, 5> answerButtons{};
    PlacableLabel* messageLabel = nullptr;
    int chosenValue = 0;
    bool hasChoice = false;
    bool closed = false;
    bool submitted = false;
};

} // namespace velloquin
