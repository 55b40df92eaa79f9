// The clan tab of a player without a clan: what it shows, and the application that it lets the player cancel.
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PushedScenes/Clans/ClanStartScene.h"
#include "Network/ServerCall.h"
#include "Tests/Journeys/Clans/ClanFixture.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "Tutorials/TipMini.h"

#include <gmock/gmock.h>

#include <string>

namespace test {
namespace {

using namespace velloquin;
using ::testing::SizeIs;

class ClanStartSceneJourney : public ClanFixture {
protected:
    /// The clan tab of a player of closet level 5 who has applied to that clan, or to none with 0.
    void openStartScene(int appliedClanId = 0)
    {
        server.setToggle("enable_match_me_user", true);
        game.launch({.account = R"({"closet_level": 5})"});
        if (appliedClanId > 0) {
            server.control("clan_apply", R"({"clan_id": )" + std::to_string(appliedClanId) + "}");
            // A reply that carries the player's state brings the application.
            callServer(&game, "Clan", {{"operation", "getinfo"}, {"clan_id", appliedClanId}});
            game.settle();
        }
        game.tap("nav_2.btn");
        game.waitForScene("ClanStartScene");
    }
};

TEST_F(ClanStartSceneJourney, APlayerWithoutAClanIsOfferedToFindOneAndItsPictureIsFetched)
{
    openStartScene();
    EXPECT_TRUE(game.showsText("JOIN A FASHION HOUSE"));
    EXPECT_TRUE(game.showsText("Borrow garments"));
    EXPECT_THAT(server.downloads("story/fashion_house/fashion_house_feature"), SizeIs(1));
    const auto pixels = server.pixels("Event");
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixels.back()["funnel_action"],
              TipMini::getHasSeenTipMini("clan_new_tag") ? "first_time_clan" : "houseless");
    game.scrollTo("base_btn_1.btn");
    game.screenshot("ClanStartSceneFind");
    EXPECT_THAT(server.calls("Clan"), SizeIs(0)) << "the scene asks nothing of its own";
}

TEST_F(ClanStartSceneJourney, APendingRequestShowsItsCardFirstAndTwoQuickTapsOnItsCrossCancelOnce)
{
    openStartScene(3);
    ASSERT_TRUE(game.isShown("clan_profile_alert.btn_1"));
    EXPECT_FALSE(game.isShown("base_btn_1.btn")) << "no find button while a request waits";
    game.screenshot("ClanStartScenePending");

    game.doubleTap("clan_profile_alert.btn_1");
    game.settle();
    ASSERT_THAT(clanCalls("cancel"), SizeIs(1));
    EXPECT_EQ(clanCalls("cancel")[0]["clan_id"], "3");
    EXPECT_FALSE(game.isShown("clan_profile_alert"));
    game.scrollTo("base_btn_1.btn");
    EXPECT_TRUE(game.isShown("base_btn_1.btn"));
}

/// The return from the background drops the reply of the cancel: the scene sends it again, and that reply shows the
/// intro with its find button, where the card's cross would stay dead over an application already taken back.
TEST_F(ClanStartSceneJourney, ACancelWhoseReplyTheBackgroundDroppedIsSentAgainAndEndsOnTheIntro)
{
    openStartScene(3);
    game.holdReply("Clan");
    game.tap("clan_profile_alert.btn_1");
    game.settle();
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    EXPECT_FALSE(game.isShown("clan_profile_alert"));
    game.scrollTo("base_btn_1.btn");
    EXPECT_TRUE(game.isShown("base_btn_1.btn"));
    const auto cancels = clanCalls("cancel");
    ASSERT_THAT(cancels, SizeIs(2));
    EXPECT_EQ(cancels[1]["clan_id"], "3");
}

/// A server notice on another call drops the cancel, and no return follows whose hook would send it again: the cancel
/// ends as one whose reply came, and the list is built again from the player as the server has it by then, where the
/// card's cross stayed dead over an application already taken back.
TEST_F(ClanStartSceneJourney, ACancelThatANoticeOnAnotherCallDroppedEndsOnTheIntro)
{
    openStartScene(3);
    noticeOnAnotherCallDuring(game, server, [&] { game.tap("clan_profile_alert.btn_1"); });
    ASSERT_THAT(clanCalls("cancel"), SizeIs(1));
    EXPECT_FALSE(game.isShown("clan_profile_alert"));
    game.scrollTo("base_btn_1.btn");
    EXPECT_TRUE(game.isShown("base_btn_1.btn"));
}

} // namespace
} // namespace test
