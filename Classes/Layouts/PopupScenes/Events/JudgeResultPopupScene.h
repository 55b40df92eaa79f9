#pragma once

#include "Layouts/Framework/PopupScene.h"

#include <string>

namespace velloquin {

class JudgeResultSceneData;

/// Tells the player what they earned, up to two amounts of tickets, cash and diamonds, and leads on: back to voting,
/// back to the events, or only closed.
class JudgeResultPopupScene : public PopupScene {
public:
    JudgeResultPopupScene();

    bool init() override;
    void onEnter() override;
    bool buttonActionHandler(engine::Node*, const std::string&, bool, engine::Touch*) override { return true; }

    void activateBtnClose(engine::Node* sender);
    void activateContinueBtn(engine::Node* sender);
    void activateGetMoreCashBtn(engine::Node* sender);

    /// How a cash reward reads: with the wallet boost it is doubled, and says so.
    static std::string cashAmountText(int cash, bool walletBoosted);

private:
    void setUpButtons();
    void showRewards();
    void closeUpUnderButtons();
    void onBackKey(engine::Event* event) override;

    int tickets_ = 0;
    int cash_ = 0;
    int diamonds_ = 0;
    int mode_ = 0;
    bool handlingBackKey_ = false;
};

} // namespace velloquin
