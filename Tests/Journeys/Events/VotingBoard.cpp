/*
 * Takes the game to the classic voting board and gives the tests their way to its widgets.
 * openClassicBoard comes first and ends with the scene on screen; startVoting then closes the help
 * and waits until the pair takes votes. The board is looked up anew on each call, because a
 * rebuilt scene brings another one.
 */
#include "Tests/Journeys/Events/VotingBoard.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PushedScenes/Events/JudgeLevelOne.h"
#include "UI/Widgets/PlacableSprite.h"

#include <fmt/core.h>

using namespace velloquin;

namespace test {

void VotingBoard::openClassicBoard(const std::string& account, const desktop::DeviceProfile& device)
{
    // Voting is closed first, so that reopening it leaves kEvent as the one event in it.
    server.control("set_voting", R"({"open": false})");
    server.control("set_voting", fmt::format(R"({{"open": true, "event_id": {}}})", kEvent));
    GameDriver::Launch options;
    options.device.profile = device;
    options.account = account;
    game.launch(options);
    SwitchSceneManager::switchScene(SceneType::Voting);
    game.waitForScene("JudgeLevelOne");
}

void VotingBoard::startVoting()
{
    game.waitForPopup("JudgeAlertPopup");
    game.tap("btn_action_3");
    game.waitForNoPopup();
    waitForVotes();
    // The board's own picture, with its first pair: the one taken on arriving has the introduction over it.
    game.screenshot("JudgeLevelOne");
}

void VotingBoard::waitForVotes()
{
    game.waitUntil(
        [] {
            // The button may not exist yet, hence the optional find; it must also take touches,
            // and the board must allow a vote.
            const auto* vote = board().findOptional<PlacableSprite>("avatar_left.btn_vote");
            return vote && vote->getIsTouchEnabled() && board().getCanVote();
        },
        "the pair to take votes");
}

JudgingLayout& VotingBoard::board()
{
    auto* voting = dynamic_cast<JudgeLevelOne*>(sceneStack().currentScene.get());
    // Throwing makes a test that left the scene fail here with a reason, not on a null pointer.
    if (!voting || !voting->getBoard())
        throw std::runtime_error("the voting scene is not current");
    return *voting->getBoard();
}

std::string VotingBoard::side(bool left, const std::string& path)
{
    return (left ? "avatar_left." : "avatar_right.") + path;
}

} // namespace test
