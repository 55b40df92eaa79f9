/*
 * Measures the popup that claims rally pieces, in three ways: the slow frames of a whole claim of
 * 18 pieces, the cost of drawing those pieces half turned against flat, and what stays alive after
 * 100 claims. Each benchmark launches a player in a clan, has the server give gift pieces, reads
 * the pending group from the board and opens the popup with it. Frames are drawn to the screen
 * only while they are timed.
 */
#include "Controllers/Clans/RallyTabParts.h"
#include "Data/Json/GameJSONDocument.h"
#include "Data/Json/GameJSONValue.h"
#include "Engine/Actions/Action.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Director.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Clans/ClaimPiecesCompletedPopup.h"
#include "Network/ServerCall.h"
#include "Tests/Benchmarks/FrameTimes.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "UI/Pictures/DynamicButton.h"
#include "Utilities/StringUtil.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <vector>

using namespace velloquin;

namespace {

// Only index 4 has a title, the same number as the type of the pieces that giftPieces asks the
// server for.
constexpr rally_tab::ClaimTitles kTitles = {"", "", "", "", "frenzy_piece_gift_title"};
constexpr const char* kPopup = "ClaimPiecesCompletedPopup";

/// A player of the sample clan with that many gift pieces waiting, whose board the game has read.
rally_tab::PendingGroup giftPieces(test::TestServer& server, test::GameDriver& game, int count)
{
    server.control("give_rally_pieces", R"({"type": 4, "count": )" + std::to_string(count) + "}");
    // The group is read from what the game knows of the board, so the call has to be answered and
    // settled before the read below.
    callServer(Owner(&game), "GetFrenzyBoard");
    game.settle();
    return rally_tab::readFirstPendingGroup();
}

ClaimPiecesCompletedPopup& openClaim(test::GameDriver& game, const rally_tab::PendingGroup& group)
{
    rally_tab::pushClaimPopup(group, kTitles, {});
    // The popup is waited for by name first, because the cast below is dereferenced without a
    // check.
    game.waitUntil([] { return sceneStack().isCurrentPopup(kPopup); }, kPopup);
    game.settle();
    return *sceneStack().currentPopupAs<ClaimPiecesCompletedPopup>();
}

// Unlike a plain step, this waits for GL to finish, so the time covers the drawing as well as the
// game's work. The clock moves on by one frame before the timing begins.
double drawOneFrame()
{
    engine::Clock::advance(test::EngineDriver::kFrameTime);
    return yardstick::seconds(
        [] {
            engine::director().runFrame();
            glFinish();
        },
        1);
}

/// Every closed picture of the popup's rows.
std::vector<DynamicButton*> covers(ClaimPiecesCompletedPopup& popup)
{
    std::vector<DynamicButton*> found;
    for (PlacableLayout* row : popup.getRewardRows()) {
        for (int slot = 1; slot <= 5; ++slot) {
            engine::Node* place = row->findOptional<engine::Node>(StringUtil::format("piece_%d", slot));
            auto* piece = place && !place->getChildren().empty()
                              ? dynamic_cast<PlacableLayout*>(place->getChildren().front())
                              : nullptr;
            // A slot that is missing, empty or without a cover is passed over, so the result can
            // be shorter than five for each row.
            if (auto* cover = piece ? piece->findOptional<DynamicButton>("img_close") : nullptr)
                found.push_back(cover);
        }
    }
    return found;
}

} // namespace

YARDSTICK(PlayAClaimOfEighteenPiecesThatFillsEveryTrunk)
{
    test::TestServer server;
    test::GameDriver game(&server);
    game.launch({.account = R"({"clan_id": 1})"});
    ClaimPiecesCompletedPopup& popup = openClaim(game, giftPieces(server, game, 18));

    std::vector<double> frames;
    engine::renderer().setScreenDrawingEnabled(true);
    glFinish();
    const double started = engine::Clock::seconds();
    // Skipping is taken as the sign that the claim has played out. The limit of 120 seconds is on
    // the engine's clock, which each drawn frame moves on, and ends the loop if that sign never
    // comes.
    while (!popup.isSkipping() && engine::Clock::seconds() - started < 120)
        frames.push_back(drawOneFrame());
    engine::renderer().setScreenDrawingEnabled(false);
    // No frame is timed if the popup is skipping from the start, and a percentile needs at least
    // one.
    yardstick::report("claim_of_18_pieces_99th_percentile_frame",
                      frames.empty() ? 0 : frame_times::percentile(frames, 0.99), 1.0 / 60, 1);
}

YARDSTICK(DrawEighteenPiecesMidTurnAgainstThemFlat)
{
    test::TestServer server;
    test::GameDriver game(&server);
    game.launch({.account = R"({"clan_id": 1})"});
    // Held, so that the pieces stay in their rows, face down, for as long as the frames are timed.
    game.holdReply("ClaimFrenzyPieces");
    ClaimPiecesCompletedPopup& popup = openClaim(game, giftPieces(server, game, 18));
    // Rows that are not showing would be left out of the drawing, so all are made visible to have
    // every piece in both measurements.
    for (PlacableLayout* row : popup.getRewardRows())
        row->setVisible(true);
    const std::vector<DynamicButton*> pieces = covers(popup);

    const auto frameWith = [&](engine::Vec3 turn) {
        for (DynamicButton* cover : pieces)
            cover->setRotation3D(turn);
        engine::renderer().setScreenDrawingEnabled(true);
        // One frame is drawn untimed after the turn, so that what was queued before and the first
        // drawing of the new pose stay out of the result.
        drawOneFrame();
        const double seconds = yardstick::seconds([] { drawOneFrame(); }, 31);
        engine::renderer().setScreenDrawingEnabled(false);
        return seconds;
    };
    const double flat = frameWith({0, 0, 0});
    // At 45 degrees about the vertical axis the covers are halfway to being edge-on, while the
    // flat run before it draws the same covers in the same popup.
    const double turned = frameWith({0, 45, 0});
    yardstick::report("frame_of_18_pieces_mid_turn", turned, flat, 1.2);
    // The reply was held only for the timing, and is let go before the game and server are torn
    // down.
    game.releaseReplies();
}

YARDSTICK(PlayAHundredClaimPopups)
{
    test::TestServer server;
    test::GameDriver game(&server);
    game.launch({.account = R"({"clan_id": 1})"});
    // The group is read once and opens every popup below, so all rounds show the same two pieces.
    const rally_tab::PendingGroup group = giftPieces(server, game, 2);
    const GameJSONValue noPrizes = parseJson("{}");

    const auto play = [&](int popups) {
        for (int round = 0; round < popups; ++round) {
            ClaimPiecesCompletedPopup& popup = openClaim(game, group);
            // The callback is called directly with an empty object, so a round plays to its end
            // without any prizes.
            popup.claimCallback(noPrizes, true, false);
            game.waitUntil([&] { return popup.isSkipping(); }, "the end of the claim", 60);
            game.settle();
            popup.activateCloseClaimPopup(nullptr);
            game.waitForNoPopup();
        }
        // Nodes and actions still on their way out would be counted as live, so the game settles
        // once more before the counts.
        game.settle();
        return std::array<double, 3>{static_cast<double>(engine::Node::liveCount()),
                                     static_cast<double>(engine::Texture::liveCount()),
                                     static_cast<double>(engine::Action::liveCount())};
    };
    // Five rounds set the baseline, with whatever the first claims load and keep; 95 more make the
    // hundred. Anything left behind by each round would raise the second counts above the first.
    const auto five = play(5);
    const auto hundred = play(95);
    yardstick::report("nodes_after_100_claims", hundred[0], five[0], 1, yardstick::Unit::Count);
    yardstick::report("textures_after_100_claims", hundred[1], five[1], 1, yardstick::Unit::Count);
    yardstick::report("actions_after_100_claims", hundred[2], five[2], 1, yardstick::Unit::Count);
}
