/*
 * Takes a user from loaded account data to the point where the game's loading steps run.
 * userDataLoaded restores the manifests and calls userDataUpdated, which fills pendingDataKeys and
 * calls requestGameData. That method reads a key's data from local storage or asks the server, and
 * both routes end in garmentDataLoaded. There each remaining key leads to another server call, and
 * once the list is empty the stored game data is parsed and runLoadingStep is scheduled.
 */
#include "Avatar/ManifestManager.h"
#include "Chat/ChatClient.h"
#include "Data/Catalogue/BinaryDataManager.h"
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelFactory.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Base/Scheduler.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/LoadScene.h"
#include "Layouts/Shell/ReplyException.h"
#include "Network/WorkQueue.h"
#include "Platform/AssetCache/FileManager.h"
#include "Platform/AssetCache/FileMap.h"
#include "Platform/LocalData.h"
#include "Platform/Services/AbsentFeatures.h"
#include "Platform/Services/Support.h"
#include "Utilities/MD5.h"

namespace velloquin {
namespace {

constexpr const char* kGameDataKey = "game";

struct SocialSwitches {
    bool social = false;
    bool chat = false;
};

SocialSwitches applyServerSettings()
{
    const auto settings = copyModel<GameDataObject>();
    // Without settings both switches come back off, and the HUD keeps the timeouts it already has.
    if (!settings)
        return {};
    hud().setCachedApiConnectTimeOut(settings->apiConnectTimeout);
    hud().setCachedApiReadTimeOut(settings->apiReadTimeout);
    hud().setCachedShouldLogLatency(settings->shouldLogLatency);
    return {settings->socialFeaturesEnabled, settings->socialChatConnectEnabled};
}

void applySocialSwitches(SocialSwitches switches)
{
    // Chat needs both switches, while the settings menu below follows the social one alone: with
    // social on and chat off, the chat button goes but the clan option stays.
    const bool offersChat = switches.social && switches.chat;
    if (offersChat != hud().isChatBtnVisible()) {
        // The button can show while it is disabled, since showing depends on the tutorial and
        // enabling on the connection.
        hud().enableChatBtn(offersChat && ChatClient::getInstance()->isConnected());
        hud().showChatBtn(offersChat && !GameApplication::isUserInTutorial());
    }
    if (hud().hasSettingsMenu() && hud().getIsClanSettingsMenuOptionAdded() != switches.social)
        hud().rebuildSettingsMenu();
}

} // namespace

void GameApplication::userDataLoaded()
{
    initializeStore();
    addHelpshiftTag("");
    if (HudTopLayout::getUserAvatarVersion() == HudTopLayout::kModernVersion)
        ManifestManager::getInstance()->loadMeshManifestFromDisk();
    // Without the tar manifest the load ends here: isUserDataLoaded stays false and no game data
    // is requested.
    if (!ManifestManager::getInstance()->loadTarManifestFromDisk())
        return;

    processHelpshiftTags();
    hud().getLatestUserGarments();
    isUserDataLoaded = true;
    userDataUpdated();
}

void GameApplication::userDataUpdated()
{
    restartLoadingSteps();
    InitialGotUserDataUpdated = true;
    for (const BinaryDataManager::BinType type : BinaryDataManager::kBinTypes)
        BinaryDataManager::getInstance()->downloadBin(type);
    // Assigned rather than appended, so keys left over from an interrupted load are dropped. It
    // must come before requestGameData, which reads the front of the list.
    pendingDataKeys = {kGameDataKey};
    requestGameData();

    if (PushedSceneBase* scene = sceneStack().currentScene; scene && scene->isTabScene())
        scene->onUserDataUpdated();
    hud().addUserDataObserver();
}

void GameApplication::requestGameData()
{
    // On a return from the background the player keeps the current screen, so neither the loading
    // screen nor the reset of isGameLoaded applies.
    if (!ComingFromBackground) {
        // Each login flow has its own screen member, and one that is already set is not built
        // again.
        if (UseOldLoginFlow ? !loadingScene : !loadScene)
            showLoadingScreen({this, &GameApplication::reloadGame});
        isGameLoaded = false;
        restartLoadingSteps();
        hud().keepUpdating();
        engine::scheduler().schedule(this, &GameApplication::updateForGarmentData);
    }

    const auto& flags = hud().facts.garmentRequestFlags;
    if (pendingDataKeys.empty()) {
        addGarmentDataWorker();
    } else if (flags.contains(pendingDataKeys.front())) {
        // The key leaves the list before its data is handled. Otherwise garmentDataLoaded would
        // find it still pending and ask the server for it again.
        const std::string key = takePendingDataKey();
        std::string stored = loadLocalGarmentData(key);
        // The flag holds the MD5 expected of this key's data. A match lets the stored text build
        // the models without a server call; a mismatch fetches the data anew.
        if (md5(stored) == flags.at(key))
            ModelsCache::singleton()->createModelFromString(std::move(stored), [this] { modelAddedFromStringCb(); });
        else
            callServer(this, "GetGarments", {{"season_key", key}}, &GameApplication::garmentDataLoaded);
    }
    // The flag covers a single request, so the next one counts as an ordinary load unless another
    // return sets it.
    ComingFromBackground = false;
}

// The list must not be empty. The key is copied first, because erasing would invalidate a
// reference into the list. Every equal entry goes too: from "a", "b", "a" it returns "a" and
// leaves only "b".
std::string GameApplication::takePendingDataKey()
{
    std::string key = pendingDataKeys.front();
    std::erase(pendingDataKeys, key);
    return key;
}

// On the worker thread that stored the models.
void GameApplication::modelAddedFromStringCb()
{
    postWork(this, "add_garment_data_worker", &GameApplication::addGarmentDataWorker);
}

// Reports success with an empty reply, so that data found locally continues along the same path as
// a server reply.
void GameApplication::addGarmentDataWorker()
{
    garmentDataLoaded({}, true, false);
}

void GameApplication::garmentDataLoaded(const GameJSONValue& reply, bool success, bool)
{
    if (!success) {
        // The keys still pending are not requested after a failure; the player gets the restart
        // alert instead.
        connectionError();
        return;
    }

    // Declared outside the try block so that the handler can still pass on the text that was being
    // parsed.
    std::string stored;
    try {
        clearCache();
        const SocialSwitches switches = applyServerSettings();
        ChatClient::getInstance()->start();
        applySocialSwitches(switches);
        if (!pendingDataKeys.empty()) {
            // One key is requested per reply. With two keys pending, this reply asks for the
            // first, the next reply for the second, and the one after that goes on to the parsing.
            callServer(this, "GetGarments", {{"season_key", takePendingDataKey()}},
                       &GameApplication::garmentDataLoaded);
            return;
        }

        stored = loadLocalGarmentData(kGameDataKey);
        if (!stored.empty()) {
            // Held for the parsing and the assignment only, and released before the loading step
            // is scheduled.
            const std::scoped_lock lock(ModelFactory::jsonMutex);
            gameDataValue = parseJson(stored)["Data"];
        }
        stopLoadingSteps();
        engine::scheduler().schedule(this, &GameApplication::runLoadingStep);
    } catch (...) {
        rethrowWithReply("GameApplication::garmentDataLoaded()", reply, stored);
    }
}

void GameApplication::clearCache()
{
    FileManager& cache = FileManager::mgr;
    // The exchange comes first in the condition, so an activity result skips one cleanup and its
    // flag is used up even when the cache is not initialised.
    if (DidReceiveResultFromActivity.exchange(false) || !cache.isInitialised())
        return;
    // Going to the background requested an abort, which is withdrawn before the two tasks are
    // started.
    FileMap::requestAbort(false);
    cache.updateBonusDays();
    cache.runBackgroundProcess(FileManager::BackgroundTask::Cleanup);
    cache.runBackgroundProcess(FileManager::BackgroundTask::SaveManifests);
}

} // namespace velloquin
