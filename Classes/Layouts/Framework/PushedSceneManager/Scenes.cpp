/*
 * Changes the full-screen scene in two steps. pushScene builds the new scene, notes it in the
 * history and switches touch off; clearPagedScenes, scheduled from there, closes the popups,
 * retires the old scene and puts the new one on the game layer. Going back rebuilds a scene from
 * its record in sceneHistory_, unless it is the one instance kept as preservedScene, which is
 * shown again.
 */
#include "Engine/Base/Scheduler.h"
#include "Engine/Scene/Layer.h"
#include "Layouts/Framework/FrameworkHost.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Platform/Preferences.h"
#include "Platform/Services/CrashReports.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/MainScene.h"

#include <utility>

namespace velloquin {

using engine::Ref;
using engine::scheduler;

namespace {

/// Remembered so that a crash report can say what was on screen.
constexpr const char* kSceneNameKey = "psm_running_scene_name";

} // namespace

PushedSceneManager* PushedSceneManager::singleton()
{
    static auto* const instance = new PushedSceneManager;
    return instance;
}

// The name, layout and data are set before init(), so that they are in place when it runs; on
// false the callers give the screen up.
bool PushedSceneManager::initScreen(PushedSceneBase& screen, const SceneRecord& record)
{
    screen.objectType = record.name;
    screen.layoutName = record.layoutName;
    screen.setSceneData(record.sceneData);
    return screen.init();
}

void PushedSceneManager::pushScene(const std::string& name, const std::string& layoutName, Ref<SceneDataBase> data,
                                   const SceneOptions& options)
{
    const SceneRecord record{name, layoutName, std::move(data)};
    // Taken before the early returns below, so that a push given up does not make the next one
    // count as going back.
    const bool goingBack = std::exchange(restoringScene, false);
    GuidedFlowManager::fireEvent("WILL_LOAD_SCENE", record.name);
    leaveBreadcrumb(record.name);
    if (std::exchange(skipNextScene, false) || record.layoutName.empty() || !MainScene::gameLayer())
        return;
    Ref<PushedSceneBase> scene = getClassInstance(record.name);
    if (!scene || scene->popupTraits()) // A link can name a popup, which as a scene would never give touch back.
        return;

    FrameworkHudHost::current().notifySceneChange();
    FrameworkHudHost::current().setIsHudVisible(true);
    setSource(options.source);
    // A tab scene reached forwards ends the preserved scene; on the way back it is kept, since it
    // may be the very scene wanted.
    if (scene->isTabScene() && !goingBack)
        dropPreservedScene();

    if (preservedScene && preservedName == record.name) {
        scene = preservedScene; // Its record never left the history.
    } else {
        if (!initScreen(*scene, record))
            return;
        // No scene is registered as "ClanLevelOne", so every tab scene, the clan's too, starts the history anew.
        if (scene->isTabScene() && record.name != "ClanLevelOne")
            sceneHistory_.clear();
        else if (sceneHistory_.size() >= kHistoryLimit)
            sceneHistory_.erase(sceneHistory_.begin());
        if (options.addToHistory)
            sceneHistory_.push_back(record);
    }

    touchEnabled(false);
    // The old scene stays in currentScene until clearPagedScenes runs; with no current scene the
    // new one goes there directly and nothing is retired.
    scheduler().scheduleOnce(this, &PushedSceneManager::clearPagedScenes);
    (currentScene ? nextScene : currentScene) = scene;
    previousSceneName = std::exchange(currentSceneName, record.name);
    setPrefsString(kSceneNameKey, record.name);
    GuidedFlowManager::fireEvent("SCENE_LOADING", record.name);
}

void PushedSceneManager::dropPreservedScene()
{
    preservedName.clear();
    if (const Ref<PushedSceneBase> scene = std::exchange(preservedScene, nullptr))
        scene->removeFromParent();
}

void PushedSceneManager::clearPagedScenes(float)
{
    removeAllPopup();
    engine::Layer* layer = MainScene::gameLayer();
    if (!layer)
        return;
    if (nextScene) {
        retireCurrentScene();
        currentScene = std::exchange(nextScene, nullptr);
    }

    const Ref<PushedSceneBase> scene = currentScene;
    // A preserved scene is readied again instead of being added to the layer, and the slot is
    // freed for another.
    if (scene && scene == preservedScene) {
        preservedScene = nullptr;
        preservedName.clear();
        scene->readySceneFromPreservation();
    } else if (scene && !scene->getParent()) {
        layer->addChild(scene);
    }

    FrameworkHudHost::current().enableVisibleBackBtn();
    FrameworkSessionHost::current().removeGameLayerSprites();
}

void PushedSceneManager::retireCurrentScene()
{
    const Ref<PushedSceneBase> scene = currentScene;
    if (!scene)
        return;
    // Needs nextScene to be set, which the caller checks. One scene is preserved at a time: going
    // back from C to a preserved B, B still holds the slot here, so C is removed.
    if (scene->preserveWhenCovered && scene->isRunning() && !nextScene->isTabScene() && !preservedScene) {
        scene->prepareSceneForPreservation();
        preservedName = scene->objectType;
        preservedScene = scene;
    } else {
        GuidedFlowManager::fireEvent("REMOVE_SCENE", scene->getObjectType());
        scene->removeFromParent();
    }
}

void PushedSceneManager::restorePreviousScene()
{
    // With no earlier record the way back leads to the events scene, unless a scene change is
    // already waiting, in which case the request is dropped.
    if (sceneHistory_.size() < 2) {
        if (scheduler().isScheduled(this, &PushedSceneManager::clearPagedScenes))
            return;
        if (!sceneHistory_.empty())
            GuidedFlowManager::fireEvent("REMOVE_SCENE", sceneHistory_.back().name);
        SwitchSceneManager::switchScene(SceneType::Events);
        return;
    }

    // Copies, since popping destroys the records in the history.
    const SceneRecord leaving = sceneHistory_.back();
    sceneHistory_.pop_back();
    const SceneRecord previous = sceneHistory_.back();
    // The record is popped because pushScene appends the one it opens: A, B, C becomes A here, and
    // A, B after the push. If B is preserved its record stays, as pushScene then appends none.
    if (previous.name != preservedName)
        sceneHistory_.pop_back();
    GuidedFlowManager::fireEvent("REMOVE_SCENE", leaving.name);
    restoringScene = true;
    pushScene(previous.name, previous.layoutName, previous.sceneData);
}

void PushedSceneManager::popScene(const std::string& name)
{
    popSceneName = name;
    scheduler().scheduleOnce(this, &PushedSceneManager::removeScene);
}

void PushedSceneManager::removeScene(float)
{
    if (!MainScene::gameLayer() || !currentScene)
        return;
    GuidedFlowManager::fireEvent("REMOVE_SCENE", currentSceneName);
    popAllPopup(false, true);
    // Emptied before the next push, which then puts its scene straight into currentScene with none
    // to retire.
    if (const Ref<PushedSceneBase> scene = std::exchange(currentScene, nullptr))
        scene->removeFromParent();
    setPrefsString(kSceneNameKey, "");

    if (!sceneHistory_.empty())
        sceneHistory_.pop_back();
    if (sceneHistory_.empty())
        popSceneName.clear();
    else
        restorePreviousScene();
}

void PushedSceneManager::clearHistory()
{
    sceneHistory_.clear();
    previousSceneName.clear();
    popSceneName.clear();
    overlayCount = 0;
}

void PushedSceneManager::clearAllData()
{
    FrameworkHudHost::current().setIsHudVisible(true);
    keepChatPopups = false;
    currentPopup = nullptr;
    previousPopup = nullptr;
    replacedPopups_.clear();
    popsAskedFor_.clear();
    scheduler().unschedule(this, &PushedSceneManager::removeAskedPopups);
    for (const PopupData& entry : std::exchange(popupStack_, {}))
        takeOffLayer(entry.instance);
    // Popups still playing their exit go at once; should such an exit report its end later,
    // popupDataDeadlistFunc finds no entry and returns.
    for (const PopupData& entry : std::exchange(deadList_, {}))
        takeOffLayer(entry.instance);

    dropPreservedScene();
    restoringScene = false;
    currentSceneName.clear();
    currentScene = nullptr;
    nextScene = nullptr;
    // Whatever switched touch off is gone, and will not switch it back on.
    enableTouchAfterDelay();
}

} // namespace velloquin
