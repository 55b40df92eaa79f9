#include "Engine/Base/Clock.h"
#include "Engine/Base/Director.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Events/JudgingLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PushedScenes/Events/JudgeLevelOne.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "UI/Widgets/PlacableSprite.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

using namespace velloquin;

namespace {

/// What a vote takes by the board's own clock: the results in, held and out, and the reveal of the next pair.
constexpr double kVoteCycleSeconds = 0.15 + 1.05 + 0.15 + 0.1;

JudgingLayout& board()
{
    return *dynamic_cast<JudgeLevelOne&>(*sceneStack().currentScene).getBoard();
}

bool takesVotes()
{
    const auto* vote = board().findOptional<PlacableSprite>("avatar_left.btn_vote");
    return vote && vote->getIsTouchEnabled() && board().getCanVote();
}

/// Closes the help that greets a batch, when it is up, and waits for the pair to take votes.
void waitForPair(test::GameDriver& game)
{
    game.waitUntil([&game] { return takesVotes() || game.popupName() == "JudgeAlertPopup"; }, "a pair");
    if (game.popupName() == "JudgeAlertPopup") {
        game.tap("btn_action_3");
        game.waitForNoPopup();
    }
    game.waitUntil(takesVotes, "the pair to take votes");
}

struct Votes {
    double slowestCycle = 0;
    double slowestButOnePercentFrame = 0;
    double nodes = 0;
    double textureBytes = 0;
};

/// Votes on `pairs` pairs, timing each vote by the game's clock from the tap to the next pair's buttons, and every
/// frame by the machine's.
Votes vote(test::GameDriver& game, int pairs)
{
    Votes votes;
    std::vector<double> frames;
    for (int pair = 0; pair < pairs; ++pair) {
        waitForPair(game);
        game.tap("avatar_left.btn_vote");
        const double tapped = engine::Clock::seconds();
        engine::renderer().setScreenDrawingEnabled(true);
        glFinish();
        while (!takesVotes() && game.popupName().empty() && engine::Clock::seconds() - tapped < 10) {
            engine::Clock::advance(test::EngineDriver::kFrameTime);
            frames.push_back(yardstick::seconds(
                [] {
                    engine::director().runFrame();
                    glFinish();
                },
                1));
        }
        engine::renderer().setScreenDrawingEnabled(false);
        if (game.popupName().empty())
            votes.slowestCycle = std::max(votes.slowestCycle, engine::Clock::seconds() - tapped);
    }
    std::ranges::sort(frames);
    votes.slowestButOnePercentFrame = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
    game.settle();
    votes.nodes = engine::Node::liveCount();
    // The pictures of the batch just voted on stay in the texture cache, held by nothing, until the next purge (the
    // help that greets each batch purges as it closes): how many there are depends on how many looks the batch drew
    // twice, not on how many pairs went by. What is counted is what something still holds.
    engine::textureCache().removeUnusedTextures();
    votes.textureBytes = engine::textureCache().getTotalBytes() + 1;
    return votes;
}

} // namespace

YARDSTICK(VoteOnPairs)
{
    test::TestServer server;
    server.control("set_voting", R"({"open": false})");
    server.control("set_voting", R"({"open": true, "event_id": 4})");
    test::GameDriver game(&server);
    game.launch({.account = R"({"is_classic_ui": true, "is_classic_layout": true})"});
    SwitchSceneManager::switchScene(SceneType::Voting);
    game.waitForScene("JudgeLevelOne");

    const Votes few = vote(game, 10);
    const Votes many = vote(game, 190);
    yardstick::report("vote_to_next_pair", std::max(few.slowestCycle, many.slowestCycle), kVoteCycleSeconds, 1.1);
    yardstick::report("voting_99th_percentile_frame",
                      std::max(few.slowestButOnePercentFrame, many.slowestButOnePercentFrame), 1.0 / 60, 1);
    yardstick::report("nodes_after_200_pairs", many.nodes, few.nodes, 1, yardstick::Unit::Count);
    yardstick::report("textures_after_200_pairs", many.textureBytes, few.textureBytes, 1, yardstick::Unit::Bytes);
}
