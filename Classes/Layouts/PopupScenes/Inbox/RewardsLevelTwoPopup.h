#pragma once

#include "Layouts/PopupScenes/Framework/ModalPopupScene.h"

namespace velloquin {

class RewardsLayout;

/// The story of the closet levels: for each level what it unlocks, locked above the player's own, opened at the end
/// of the player's level.
class RewardsLevelTwoPopup : public ModalPopupScene {
public:
    RewardsLevelTwoPopup();
    ~RewardsLevelTwoPopup() override;

    void onEnter() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    virtual void activateBtnClose(engine::Node* sender = nullptr);
    void onCloseBtnPressed(engine::Node* sender = nullptr) override { activateBtnClose(sender); }

    RewardsLayout* getRewardsLayout() const { return rewardsLayout; }
    int scrollTargetIndex = 0;
    /// Rows may be built as they come into view.
    bool isReady = false;
    bool placeholderMode = false;

protected:
    void onBackKey(engine::Event* event) override;

private:
    void whitenBackground();
    void addLevels();

    RewardsLayout* rewardsLayout = nullptr;
};

} // namespace velloquin
