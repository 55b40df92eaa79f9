// Whatever a link says, a scene ends up on screen and touch comes back. The input is lines of "key=value"; a link with
// the key "outside" arrives as from the platform. An input that begins with "{" is instead a deep link's JSON as the
// platform hands it over, one that begins with "push " a push's JSON, and one that begins with "local " the scene and,
// on the next line, the id of a tapped local notification.

#include "Engine/Input/EventDispatcher.h"
#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Platform/Services/LaunchLinks.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/GameDriver.h"
#include "Utilities/StringUtil.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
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

/// Opens the input as the platform opens a link, when it is written as one; false for "key=value" lines.
bool openedAsThePlatformDoes(std::string_view text)
{
    constexpr std::string_view kPush = "push ";
    constexpr std::string_view kLocal = "local ";
    if (text.starts_with('{')) {
        deepLinkOpened(std::string(text));
    } else if (text.starts_with(kPush)) {
        pushNotificationOpened(std::string(text.substr(kPush.size())));
    } else if (text.starts_with(kLocal)) {
        const std::string_view rest = text.substr(kLocal.size());
        const std::size_t lineEnd = rest.find('\n');
        const std::string_view goToId =
            lineEnd == std::string_view::npos ? std::string_view() : rest.substr(lineEnd + 1);
        localNotificationOpened(std::string(rest.substr(0, lineEnd)), std::string(goToId));
    } else {
        return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Game& game = *new Game;
    DeepLinkManager& router = *DeepLinkManager::singleton();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (openedAsThePlatformDoes(text)) {
        router.executeCurrentState();
    } else if (const LinkRecord link = readLink(text); link.contains("outside")) {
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
