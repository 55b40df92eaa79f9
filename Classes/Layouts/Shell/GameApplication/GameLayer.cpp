/*
 * Puts the start-up screens on the main scene's game layer and takes them off again.
 * UseOldLoginFlow decides whether loadingScene or loadScene is used, and showLoadingScreen clears
 * both members before it sets one. The members hold references of their own, so a screen has to be
 * removed from the layer and forgotten together.
 */
#include "Engine/Scene/Sprite.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/LoadScene.h"
#include "Layouts/Shell/LoadingScene.h"
#include "Layouts/Shell/WelcomeScene.h"
#include "UI/MainScene.h"

#include <typeinfo>

namespace velloquin {
namespace {

// The member is null before the removal starts, so code that runs during it no longer finds the
// screen, while the local reference keeps the screen alive until the call returns.
template <class Screen>
void removeAndForget(engine::Ref<Screen>& screen)
{
    if (const engine::Ref<Screen> leaving = std::exchange(screen, nullptr))
        leaving->removeFromParent();
}

// A copy, because the callers remove children while they walk the list.
std::vector<engine::Ref<engine::Node>> gameLayerChildren()
{
    const engine::Layer* layer = MainScene::gameLayer();
    return layer ? layer->copyChildren() : std::vector<engine::Ref<engine::Node>>{};
}

} // namespace

void GameApplication::showCover(bool newInstall)
{
    engine::Layer* layer = MainScene::gameLayer();
    // Only an empty layer gets the cover, so it cannot land on top of another screen.
    if (layer && layer->getChildren().empty())
        layer->addChild(LoadScene::getLoadingBG(layer, newInstall));
}

void GameApplication::showLoadingScreen(FastDelegate0 retry)
{
    LoadingScreen* screen = nullptr;
    if (UseOldLoginFlow) {
        removeGameLayerSprites();
        removeLoadScene();
        screen = loadingScene = engine::make<LoadingScene>();
    } else {
        removeGameLayerChildren();
        screen = loadScene = engine::make<LoadScene>();
    }
    screen->retryDelegate = std::move(retry);
    if (engine::Layer* layer = MainScene::gameLayer())
        layer->addChild(screen, 0, kStartUpScreenTag);
}

bool GameApplication::isShowingLoadScene() const
{
    return loadScene && loadScene->getParent();
}

void GameApplication::updateLoadingSceneBar(const std::string& text)
{
    if (loadScene) {
        // Steps can count past the maximum: a progress of 12 with a maximum of 10 is shown as 10.
        loadProgress = std::min(loadProgress, static_cast<float>(getMaxLoadCount()));
        loadScene->updateLoadingBar(text);
    } else if (loadingScene) {
        loadingScene->updateLoadingBar(text);
    }
}

void GameApplication::removeGameLayerSprites()
{
    for (engine::Node* child : gameLayerChildren()) {
        // Matches plain sprites exactly; a dynamic_cast would also take classes derived from
        // Sprite.
        if (typeid(*child) == typeid(engine::Sprite))
            child->removeFromParent();
    }
}

void GameApplication::removeGameLayerChildren()
{
    // These screens go first so that their members are reset; the loop below would only detach
    // them and leave the members set.
    removeWelcomeScene();
    removeLoadScene();
    for (engine::Node* child : gameLayerChildren())
        child->removeFromParent();
    sceneStack().clearAllData();
}

void GameApplication::removeWelcomeScene()
{
    removeAndForget(welcomeScene);
}

void GameApplication::removeLoadScene()
{
    removeAndForget(loadScene);
    removeAndForget(loadingScene);
}

} // namespace velloquin
