#pragma once

#include "Layouts/Shell/LoadingScreen.h"

namespace velloquin {

/// The older flow's loading screen, which adds only a help button.
class LoadingScene : public LoadingScreen {
public:
    LoadingScene() : LoadingScreen("load_old", "btn_reload") {}

    void onEnter() override;
    std::string getObjectType() const override { return "LoadingScene"; }

private:
    void helpShiftActivate();
};

} // namespace velloquin
