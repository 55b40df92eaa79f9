#pragma once

#include "Layouts/Framework/PopupScene.h"

namespace velloquin {

/// Explains a tier of the tour: its picture, its reward and the stars still missing; once it is open it leads to the
/// tour.
class CampaignUnlockPopup : public PopupScene {
public:
    CampaignUnlockPopup();

    void onEnter() override;
    void onExit() override;

    void onYes(engine::Node* sender);
    void onNo(engine::Node* sender);

private:
    void onBackKey(engine::Event* event) override;
    void setUpButtons();
    void showPrize(std::int32_t garmentId, std::int32_t diamonds);
};

} // namespace velloquin
