/*
 * Installs the rig's own members as the hosts that the scene framework calls, then launches the
 * main scene on top of them. Links take a round trip through the shared DeepLinkManager: Platform
 * hands them in, and Session later launches the popup queued there.
 */
#include "Tests/Support/FrameworkRig.h"

#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Base/Diagnostics.h"
#include "Engine/Files/FileUtils.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Tests/Support/Folders.h"
#include "UI/MainScene.h"

namespace test {

using namespace velloquin;

FrameworkRig::FrameworkRig()
{
    FrameworkSessionHost::install(&session);
    FrameworkHudHost::install(&hud);
    UIHost::install(&toolkit_);
    NetworkScreenHost::install(&network_);
    PlatformScreenHost::install(&platform_);
    TutorialHost::install(&tutorials_);
    // Comes last, so that the scene finds every host in place when it starts.
    MainScene::launch();
}

FrameworkRig::~FrameworkRig()
{
    // The stack is emptied while the hosts can still be called. They are members of this object,
    // so their pointers must be withdrawn before it goes.
    sceneStack().clearAllData();
    FrameworkSessionHost::install(nullptr);
    FrameworkHudHost::install(nullptr);
    UIHost::install(nullptr);
    NetworkScreenHost::install(nullptr);
    PlatformScreenHost::install(nullptr);
    TutorialHost::install(nullptr);
}

void FrameworkRig::storeModels(const std::string& json)
{
    ModelsCache::singleton()->storeModels(parseJson(json));
}

std::string FrameworkRig::Toolkit::fontSymbol(std::string_view name) const
{
    // Parsed on the first call and kept for the rest of the process.
    static const GameJSONValue icons =
        parseJson(engine::fileUtils().getStringFromFile(sourceFolder() / "Resources/Theme/icons.json"));
    if (!icons.HasMember(name)) {
        // As the game's own table does: the name would stand on screen in place of an icon.
        if (!name.empty())
            engine::reportAssetProblem(engine::AssetProblem::MissingGlyph, "icon \"" + std::string(name) + "\"");
        return std::string(name);
    }
    return parseJson("[\"\\u" + icons[name]["code"].GetString() + "\"]")[0].GetString();
}

bool FrameworkRig::Session::openPopupQueuedByLink()
{
    return DeepLinkManager::singleton()->checkAndLaunchQueuedPopup();
}

void FrameworkRig::Platform::setLaunchLinkParams(const LinkParams& params)
{
    DeepLinkManager::singleton()->setLaunchLinkParams(params);
}

void FrameworkRig::Platform::addCachedPixlog(const LinkParams& fields)
{
    DeepLinkManager::singleton()->addCachedPixlog(fields);
}

} // namespace test
