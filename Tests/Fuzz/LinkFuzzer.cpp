// Whatever a link says, a scene ends up on screen and touch comes back. The input is lines of "key=value"; a link with
// the key "outside" arrives as from the platform.

#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Framework/DeepLinkManager.h"
#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/GameDriver.h"
#include "Utilities/StringUtil.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

using namespace velloquin;

namespace {

/// The router over the framework's own screens, with plain tab scenes for the game's destinations.
struct Game {
    Game()
    {
        driver.start();
        rig.emplace();
        std::erase_if(*getClassMap(), [](const auto& entry) { return entry.first != "ConfirmationPopup"; });
        rig->standIn<LevelOne>({"WhatsHotLevelOne", "EventsScene", "ProfileScene", "ShopLevelOne", "StoriesLevelOne"});
        rig->standIn<GenericPopup>({"GenericPopup", "IAPPlusEarnPopup", "AccountInfoPopup", "ProfilePopup"});
        DeepLinkManager::singleton()->executeCurrentState();
    }

    test::GameDriver driver;
    std::optional<test::FrameworkRig> rig;
};

LinkRecord readLink(std::string_view text)
{
    LinkRecord link;
    for (const std::string& line : StringUtil::split(text, "\n")) {
        if (const std::size_t equals = line.find('='); equals != std::string::npos)
            link[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return link;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Game& game = *new Game;
    DeepLinkManager& router = *DeepLinkManager::singleton();
    const LinkRecord link = readLink({reinterpret_cast<const char*>(data), size});
    if (link.contains("outside")) {
        router.setLaunchLinkParams(link);
        router.executeCurrentState();
    } else {
        router.pushDeepLink(link);
    }

    game.driver.advance(1);
    if (!sceneStack().currentScene || !engine::eventDispatcher().isEnabled())
        std::abort();
    sceneStack().popAllPopup();
    game.driver.advance(0.5);
    game.driver.takeAssetProblems();
    return 0;
}
