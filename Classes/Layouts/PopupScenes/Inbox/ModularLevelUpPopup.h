#pragma once

#include "Layouts/PopupScenes/Inbox/ModularPopup.h"

namespace velloquin {

/// The animated level-up: a modular popup built from the packaged document "module_level_up_banner", whose three
/// banners read the player's new level and play it out panel by panel. Its footer button skips to the last panel
/// first, and only there follows the footer's link.
class ModularLevelUpPopup : public ModularPopup {
public:
    ModularLevelUpPopup() = default;

    void activateBtnClose(engine::Node* sender = nullptr) override;
    void createFooter() override;
    void activateFooterBtn(engine::Node* sender) override;
    void parseAllActions(const GameJSONValue& element) override;

    bool getIsFinalPanel() const { return isFinalPanel; }
    void setIsFinalPanel(bool final) { isFinalPanel = final; }

private:
    bool isFinalPanel = false;
    GameJSONValue skipActions;
};

} // namespace velloquin
