#include "Tests/Support/TabSceneStage.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"

namespace test {

TabSceneStage::TabSceneStage()
{
    driver.start();
    // The rig is optional so that it is built here, after the driver has started, and not before
    // the constructor's body.
    rig.emplace();
    FrameworkRig::standIn<velloquin::LevelOne>({"ShopLevelOne"});
    velloquin::sceneStack().pushScene("ShopLevelOne", "base");
    driver.advance(0.5);
}

TabSceneStage& tabSceneStage()
{
    static TabSceneStage& stage = *new TabSceneStage;
    return stage;
}

} // namespace test
