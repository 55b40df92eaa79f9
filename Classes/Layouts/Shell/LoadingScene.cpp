/*
 * Adds a help button that opens the FAQ, and hides a pair of host labels.
 */
#include "Layouts/Shell/LoadingScene.h"

#include "Platform/LocalizationManager.h"
#include "Platform/Services/Support.h"

namespace velloquin {

void LoadingScene::onEnter()
{
    // Comes first because the base parses the layout, so the children named below exist by then.
    LoadingScreen::onEnter();

    setText("txt_host_label", localizedBuiltin("Current Host"));
    setText("txt_host_name", "-");
    for (const char* label : {"txt_host_label", "txt_host_name"}) {
        setTextColor(label, engine::colors::kWhite);
        setChildVisible(label, false);
    }

    setText("btn_help", localizedBuiltin("Help"));
    onTap("btn_help", &LoadingScene::helpShiftActivate);
}

void LoadingScene::helpShiftActivate()
{
    showFaq();
}

} // namespace velloquin
