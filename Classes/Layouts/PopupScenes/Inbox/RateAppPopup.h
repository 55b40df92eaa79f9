#pragma once

#include "Layouts/Framework/PopupScene.h"

namespace velloquin {

/// Asks the player to rate the game, in the words the inbox last sent: rate it now (the store page), not now (the
/// help pages) or never again. Each answer goes to the server.
class RateAppPopup : public PopupScene {
public:
    RateAppPopup();
    ~RateAppPopup() override;

    void onEnter() override;

    void activateBtnYes(engine::Node* sender);
    void activateBtnNo(engine::Node* sender);
    void activateBtnDontAsk(engine::Node* sender);
    void activateBtnClose(engine::Node* sender);

protected:
    void onBackKey(engine::Event* event) override;
};

} // namespace velloquin
