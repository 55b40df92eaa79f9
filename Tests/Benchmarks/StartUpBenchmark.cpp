/*
 * Measures a returning player's launch up to the first drawn scene, in time and in resident
 * memory, against a game that has only started and drawn. An earlier run comes first, so that the
 * downloads of a first launch stay out of the figures. The memory is then followed over reloads of
 * the game.
 */
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Shell/GameApplication.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"

using namespace velloquin;

namespace {

constexpr double kMegabyte = 1024 * 1024;

// Only a screenshot draws the frame.
void draw(test::GameDriver& game)
{
    game.engine().screenshot();
}

void drawFirstScene(test::GameDriver& game)
{
    game.waitUntil([] { return GameApplication::getInstance()->getIsGameLoaded() && sceneStack().currentScene; },
                   "the first scene");
    draw(game);
}

/// Leaves the device with a player, and with all that a first launch downloads.
void playOnce(test::GameDriver& game)
{
    game.inEarlierRun([&] { game.launch(); });
}

} // namespace

YARDSTICK(StartAsReturningPlayer)
{
    test::TestServer server;
    test::GameDriver game(&server);
    playOnce(game);

    // The baseline starts and draws without launching, so the ratio shows what the launch adds.
    const double bare = yardstick::seconds([&] {
        game.inEarlierRun([&] {
            game.start();
            draw(game);
        });
    });
    const double launch = yardstick::seconds([&] {
        game.inEarlierRun([&] {
            // The launch returns without waiting for the scene, which leaves the wait to
            // drawFirstScene.
            game.launch({.waitForFirstScene = false});
            drawFirstScene(game);
        });
    });
    yardstick::report("start_to_first_scene", launch, bare, 7);
}

YARDSTICK(MemoryOnFirstScene)
{
    test::TestServer server;
    test::GameDriver game(&server);
    playOnce(game);

    game.start();
    draw(game);
    // Read before the game is launched, since it is subtracted from the later reading.
    const double bare = yardstick::residentBytes();
    game.phone().launchGame();
    const auto residentWhenSettled = [&] {
        drawFirstScene(game);
        game.settle();
        draw(game);
        return yardstick::residentBytes();
    };
    yardstick::report("memory_above_bare_process", residentWhenSettled() - bare, 120 * kMegabyte, 1,
                      yardstick::Unit::Bytes);

    const auto residentAfterReloads = [&](int count) {
        double resident = 0;
        for (int reload = 0; reload < count; ++reload) {
            GameApplication::getInstance()->reloadGame();
            // Runs a frame of the reload before the wait, whose condition the scene from before
            // could otherwise still meet.
            game.step();
            resident = residentWhenSettled();
        }
        return resident;
    };
    // Kept in a variable so that these two reloads come before the 18 that make them 20. At a
    // limit of 1.05, 200 MB after two would allow 210 MB after twenty.
    const double afterTwo = residentAfterReloads(2);
    yardstick::report("memory_after_20_reloads", residentAfterReloads(18), afterTwo, 1.05, yardstick::Unit::Bytes);
}
