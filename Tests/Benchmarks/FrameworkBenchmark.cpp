/*
 * Measures the scene stack in two ways: the time to show and close a popup, against a plain redraw
 * of the scene beneath, and the nodes and texture bytes that remain after many rounds of screens.
 * Both start the game without a server, then create the rig, which lives until the benchmark ends.
 */
#include "Engine/Render/TextureCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Tests/Benchmarks/TextPopup.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/GameDriver.h"

using namespace velloquin;

YARDSTICK(ShowGenericPopup)
{
    test::GameDriver game;
    game.start();
    const test::FrameworkRig rig;
    sceneStack().pushScene("LevelOne", "base");
    game.settle();

    // Only a screenshot draws the frame.
    const double idle = yardstick::seconds([&] { game.engine().screenshot(); });
    // A run covers the whole round, closing included, so that the next one starts again from the
    // bare scene.
    const double showing = yardstick::seconds([&] {
        pushTextPopup();
        game.engine().screenshot();
        sceneStack().popAllPopup(false, true);
        game.step();
    });
    yardstick::report("show_generic_popup", showing, idle, 5);
}

YARDSTICK(PushAndPopScreens)
{
    test::GameDriver game;
    game.start();
    const test::FrameworkRig rig;
    const auto play = [&](int rounds) {
        for (int round = 0; round < rounds; ++round) {
            sceneStack().pushScene("LevelOne", "base");
            game.step();
            sceneStack().pushScene("LevelTwo", "base");
            game.step();
            pushTextPopup();
            game.advance(0.3);
            sceneStack().popPopup();
            sceneStack().restorePreviousScene();
            game.advance(0.3);
        }
        // The extra byte keeps the figure above zero when the cache is empty, since the first
        // result serves as the reference for the second.
        return std::pair<double, double>(engine::Node::liveCount(), engine::textureCache().getTotalBytes() + 1);
    };
    // The order matters, because the rounds add up: 5 and then 495 make the 500 of the names. What
    // is loaded once and kept is already in the first figure, so a factor of 1 leaves no room for
    // growth per round.
    const auto [fewNodes, fewTextureBytes] = play(5);
    const auto [nodes, textureBytes] = play(495);
    yardstick::report("nodes_after_500_screens", nodes, fewNodes, 1, yardstick::Unit::Count);
    yardstick::report("textures_after_500_screens", textureBytes, fewTextureBytes, 1, yardstick::Unit::Bytes);
}
