/*
 * Takes the game from its first loading state to the playable screens. Two scheduled callbacks do
 * the waiting: one creeps the progress bar, the other runs a state machine that handles one state
 * a call, from the catalogues through filters, brands and stores to the user's models. The steps
 * share loadProgress, readyToLoadApp and the loaded flags with update(). Once the last step has
 * set the final progress and unscheduled the callbacks, update() checks that the needed data is
 * present and swaps the loading screens for the game. A return from the background bypasses the
 * states and only refreshes data.
 */
#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/BinaryDataManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/PersonDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Base/Scheduler.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/Bars.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shop/StoreData.h"
#include "Platform/AssetCache/FileManager.h"
#include "Platform/AssetCache/FileMap.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/CrashReports.h"
#include "Tutorials/GuidedFlowManager.h"

namespace velloquin {
namespace {

// The progress, in load units.
constexpr float kCreepPerFrame = 0.5F;
// The creep stops just short of this, at 349.5, so the jump to 360 when the catalogues are in
// never moves the bar back.
constexpr float kCreepLimit = 350;
constexpr float kCataloguesLoaded = 360;
constexpr float kUnitsPerStep = 10;
// The steps add up to 360 + 3 * 10 = 390, so only the assignment in awaitUserModels reaches this
// value. canFinishLoading compares with ==, which holds because the value is assigned and not
// summed.
constexpr float kAllLoaded = 410;

constexpr int kUnderwearSilhouette = 17;
constexpr int kBraSilhouette = 19;

/// The garments whose art the asset cache must keep.
struct PermanentGarments {
    /// Worn when nothing else is, so they are fetched ahead.
    std::vector<int> defaults;
    std::vector<int> hairAndMakeup;
};

PermanentGarments findPermanentGarments()
{
    PermanentGarments found;
    const auto garments = readGarments();
    for (int id = garments->getMin(); id <= garments->getMax(); ++id) {
        const std::string_view superType = garments->getSuperType(id);
        // This test comes first, so the default hair lands in defaults even if its super type is
        // "hair", and is then downloaded as well as protected.
        if (superType == "default" || id == GarmentManager::getDefaultHair(true))
            found.defaults.push_back(id);
        else if (superType == "makeup" || superType == "hair" || superType == "hair_accessory")
            found.hairAndMakeup.push_back(id);
    }
    return found;
}

void protectFromCleanup(const PermanentGarments& garments)
{
    const std::shared_ptr<FileMap> folder = FileManager::mgr.getFileMap(FileMap::kGarmentFolder);
    if (!folder)
        return;
    // The lock spans both the clearing and the refilling, so no other holder of it finds the list
    // empty or half filled. Clearing first drops ids that are no longer permanent.
    const std::scoped_lock lock(*folder);
    folder->clearIgnoreList();
    for (const int id : garments.defaults)
        folder->addToIgnoreList(id);
    for (const int id : garments.hairAndMakeup)
        folder->addToIgnoreList(id);
}

bool hasUserModel()
{
    return static_cast<bool>(readModel<UserDataObject>(HudTopLayout::getCachedUserID()));
}

} // namespace

void GameApplication::setLoadingState(LoadingState state)
{
    // Setting the current state again must not touch the previous one. awaitCatalogues sets
    // Garments on each waiting call, and without this check the state before it would be lost to
    // restoreLastLoadingState.
    if (state != loadingState)
        previousLoadingState = std::exchange(loadingState, state);
}

void GameApplication::restoreLastLoadingState()
{
    // A swap, so a second call in a row undoes the first.
    std::swap(loadingState, previousLoadingState);
}

void GameApplication::restartLoadingSteps()
{
    // Steps left over from an earlier load would run ahead of the game data that is about to be asked for.
    stopLoadingSteps();
    loadProgress = 0;
    // Idle is left alone, and runLoadingStep does nothing in it.
    if (loadingState != LoadingState::Idle)
        setLoadingState(LoadingState::Initializing);
}

void GameApplication::stopLoadingSteps()
{
    engine::scheduler().unschedule(this, &GameApplication::updateForGarmentData);
    engine::scheduler().unschedule(this, &GameApplication::runLoadingStep);
}

void GameApplication::updateForGarmentData(float)
{
    if (loadProgress + kCreepPerFrame < kCreepLimit) {
        loadProgress += kCreepPerFrame;
        updateLoadingSceneBar("Loading Garments");
    }
}

void GameApplication::runLoadingStep(float)
{
    // Tested ahead of the state, so no step runs and the state stays where it is while the flag is
    // set.
    if (ComingFromBackground) {
        refreshAfterBackground();
        return;
    }

    switch (loadingState) {
    case LoadingState::NotStarted:
    case LoadingState::Idle:
        break;
    case LoadingState::Initializing:
    case LoadingState::Garments:
        awaitCatalogues();
        break;
    case LoadingState::Filters:
        loadFilters();
        break;
    case LoadingState::Brands:
        loadBrands();
        break;
    case LoadingState::Stores:
        awaitStores();
        break;
    case LoadingState::Finished:
        awaitUserModels();
        break;
    }
}

void GameApplication::refreshAfterBackground()
{
    // The callbacks stay scheduled here, so the next call tries again.
    if (!BinaryDataManager::getInstance()->isAllDataInitialized())
        return;
    // Does the work of the Filters and Brands steps in one call, without touching the progress or
    // the state.
    processGarmentResponse();
    filterData().setupData(gameDataValue);
    hud().setupBrandData(gameDataValue);
    hud().refreshUserInbox(true);
    stopLoadingSteps();
}

void GameApplication::awaitCatalogues()
{
    // The next step prepares the garment downloads, which fetch the meshes of the body types that the user data names.
    // A new player's install reply asks for the catalogues and the game data before the user data, which may come last.
    if (BinaryDataManager::getInstance()->isAllDataInitialized() && readyToLoadApp) {
        // Assigned and not added, because the creep may have got anywhere up to 349.5 by now.
        loadProgress = kCataloguesLoaded;
        setLoadingState(LoadingState::Filters);
        return;
    }
    updateForGarmentData();
    announceStep("Loading Garments", LoadingState::Garments);
    setLoadingState(LoadingState::Garments);
}

void GameApplication::loadFilters()
{
    loadProgress += kUnitsPerStep;
    announceStep("Loading Filters", LoadingState::Filters);
    // Walks the garment catalogue, so it must not run before awaitCatalogues has seen all data
    // initialized.
    processGarmentResponse();
    setLoadingState(LoadingState::Brands);
}

void GameApplication::loadBrands()
{
    filterData().setupData(gameDataValue);
    hud().setupBrandData(gameDataValue);
    loadProgress += kUnitsPerStep;
    announceStep("Loading Brands", LoadingState::Brands);
    setLoadingState(LoadingState::Stores);
    // awaitStores polls the isLoaded flag of this same object on the calls that follow.
    storeData().setupData();
}

void GameApplication::awaitStores()
{
    // While waiting, the step is announced on each call, but its pixel goes out once, as
    // sendLoadingStatePixlog drops repeats.
    if (storeData().isLoaded) {
        loadProgress += kUnitsPerStep;
        setLoadingState(LoadingState::Finished);
    } else {
        announceStep("Loading Stores", LoadingState::Stores);
    }
}

void GameApplication::awaitUserModels()
{
    if (!hasUserModel())
        return;
    // This can be reached on several calls while persons are awaited. The code is still sent once,
    // because redeeming takes it out of the hub's map.
    if (isFirstNufCompleted())
        redeemQuenbryCode();
    userDataReady = true;

    const bool needsPersons =
        HudTopLayout::getUserAvatarVersion() == HudTopLayout::kModernVersion && isUserInTutorial();
    // Only a tutorial player with the modern avatar waits for persons; others go on without them.
    // The steps stay scheduled, so the test is repeated.
    if (needsPersons && readModels<PersonDataObject>().empty()) {
        leaveBreadcrumb("Loading_ModernAvatar_UserTutorial_NoPersonData");
        return;
    }

    loadProgress = kAllLoaded;
    announceStep("Loading Finished", LoadingState::Finished);
    stopLoadingSteps();
}

void GameApplication::processGarmentResponse()
{
    FileMap::setScreenSizeSuffix(GarmentManager::getScreenSuffix());
    const PermanentGarments garments = findPermanentGarments();
    protectFromCleanup(garments);

    GarmentDownloadManager* downloads = GarmentDownloadManager::getInstance();
    // Hair and makeup are only kept from cleanup. The defaults are requested as well.
    for (const int id : garments.defaults) {
        GarmentManager::singleton()->CheckVersionOfGarment(id);
        downloads->createDownloadRequest(id, GarmentDownloadManager::kUsualPriority, {}, {}, {.isDefault = true});
    }
    downloads->createDownloadRequest(kUnderwearSilhouette, GarmentDownloadManager::MeshOnly::Underwear);
    downloads->createDownloadRequest(kBraSilhouette, GarmentDownloadManager::MeshOnly::Bra);
}

void GameApplication::announceStep(const char* text, LoadingState state)
{
    updateLoadingSceneBar(text);
    sendLoadingStatePixlog(text, state);
}

void GameApplication::sendLoadingStatePixlog(const char* text, LoadingState state)
{
    // The exchange yields the state of the call before, so a run of equal states logs one pixel,
    // while a return to an earlier state logs again.
    if (std::exchange(lastLoadingPixelState, state) != state)
        Pixlog::logAction("Event", {{"state", text}, {"action_item", "loading"}});
}

void GameApplication::update(float)
{
    DeepLinkManager* links = DeepLinkManager::singleton();
    // At most one of these happens in a call: a pending foreground check goes before a reload, and
    // a reload before the end of loading.
    if (foregroundCheckPending) {
        runForegroundCheck();
    } else if (links->getDeferredReloadGame()) {
        // Cleared before the reload is queued, so one request leads to one reload.
        links->setDeferredReloadGame(false);
        reloadGame();
    } else if (canFinishLoading()) {
        finishLoading();
    }
}

bool GameApplication::canFinishLoading() const
{
    // The lock counts are tested before the reads below, so no model is read here while a lock is
    // counted as held.
    if (isGameLoaded || ModelsCache::readlock_count > 0 || ModelsCache::writelock_count > 0)
        return false;
    return readyToLoadApp && loadProgress == kAllLoaded && readModel<GameDataObject>() && hasUserModel() &&
           filterData().isLoaded && storeData().isLoaded;
}

void GameApplication::finishLoading()
{
    // With these three set, canFinishLoading turns false, so the next update does not finish the
    // same load again.
    readyToLoadApp = false;
    loadProgress = 0;
    isGameLoaded = true;

    if (sceneStack().currentPopup)
        sceneStack().popPopup(true);
    // The old screens must go before the texture purge, since textures they still use are not
    // unused, and before the bars are added, which would otherwise be removed with them.
    removeGameLayerChildren();
    engine::textureCache().removeUnusedTextures();

    bars::addToGameLayer();
    hud().keepUpdating();
    bars::releaseOrHoldBanners();
    if (!isUserInTutorial())
        DeepLinkManager::singleton()->executeCurrentState();

    updatingMemoryCrashLogFile();
    GuidedFlowManager::fireEvent("APP_LOADED", "*");
    setLoadingState(LoadingState::Finished);
}

} // namespace velloquin
