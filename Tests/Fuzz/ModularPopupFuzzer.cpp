// Any text as the description of a modular popup: the popup opens, runs its timed actions, and closes again with touch
// given back, whatever the document holds.

#include "Data/Json/GameJSONDocument.h"
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Inbox/ModularPopupData.h"
#include "Tests/Support/TabSceneStage.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace velloquin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    test::TabSceneStage& stage = test::tabSceneStage();
    GameJSONDocument document;
    document.Parse(std::string(reinterpret_cast<const char*>(data), size));
    auto popupData = engine::make<ModularPopupData>();
    popupData->layoutData = document;
    sceneStack().pushPopup("ModularPopup", "generic", popupData, kReplacePrevious);
    stage.driver.advance(3);
    sceneStack().popAllPopup();
    stage.driver.advance(0.5);
    if (sceneStack().currentPopup || !engine::eventDispatcher().isEnabled())
        std::abort();
    stage.driver.takeAssetProblems();
    return 0;
}
