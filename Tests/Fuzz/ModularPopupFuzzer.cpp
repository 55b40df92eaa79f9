// Any text as the description of a modular popup: the popup opens, runs its timed actions, and closes again with touch
// given back, whatever the document holds.

#include "Data/Json/GameJSONDocument.h"
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Inbox/ModularPopupData.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/GameDriver.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

using namespace velloquin;

namespace {

struct Game {
    Game()
    {
        driver.start();
        rig.emplace();
        rig->standIn<LevelOne>({"ShopLevelOne"});
        sceneStack().pushScene("ShopLevelOne", "base");
        driver.advance(0.5);
    }

    test::GameDriver driver;
    std::optional<test::FrameworkRig> rig;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Game& game = *new Game;
    GameJSONDocument document;
    document.Parse(std::string(reinterpret_cast<const char*>(data), size));
    auto popupData = engine::make<ModularPopupData>();
    popupData->layoutData = document;
    sceneStack().pushPopup("ModularPopup", "generic", popupData, kReplacePrevious);
    game.driver.advance(3);
    sceneStack().popAllPopup();
    game.driver.advance(0.5);
    if (sceneStack().currentPopup || !engine::eventDispatcher().isEnabled())
        std::abort();
    game.driver.takeAssetProblems();
    return 0;
}
