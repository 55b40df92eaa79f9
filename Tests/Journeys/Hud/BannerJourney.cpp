/*
 * Raises notification banners, either by changing the player's account on the test server or by
 * handing batches straight to NotificationManager, then moves game time on by hand and reads what
 * the banner shows. Where a journey crosses a closet tier, a bare popup takes the place of
 * LevelUpPopupScene and standInsOpened counts its openings. Timings are counted from the return of
 * waitForBanner, which has already run 1.1 seconds past the first sight of the banner.
 */
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Profiles/ProfilePicMeter.h"
#include "Tests/Journeys/Hud/HudJourney.h"

namespace test {
namespace {

using namespace velloquin;

constexpr const char* kAmount = "notify.reward.txt_num_new";

class BannerJourney : public HudJourney {
protected:
    /// From level 2, which begins at 5,000, to half way through level 3.
    void crossAClosetTier()
    {
        standInForPopup("LevelUpPopupScene");
        server.setGameData(R"({"closet_level_bonus_flag": true})");
        game.launch({.account = R"({"closet_value": 10000})"});
        serverChanges(R"({"closet_value": 20000})");
        waitForBanner();
    }

    // The result of the search is used at once, so a banner with a meter must be up when this is
    // called.
    float meterPercentage() { return game.find<ProfilePicMeter>("notify.ProfilePicMeter")->getPercentage(); }
};

TEST_F(BannerJourney, EarnedCashDropsInCountsUpAndLeavesAfterThreeSeconds)
{
    game.launch({.account = R"({"cash": 1000})"});
    serverChanges(R"({"cash": 2500})");
    waitForBanner();
    EXPECT_EQ(game.text("notify.reward.txt_title"), "Your cash has gone up");
    EXPECT_EQ(game.text("notify.reward.txt_num_old"), "was 1,000");
    EXPECT_EQ(game.text(kAmount), "+1,500");

    // The one label plays three parts: the gain (+1,500), then the old balance (1,000), then a
    // count up to the new one (2,500).
    game.advance(1);
    EXPECT_EQ(game.text(kAmount), "1,000");
    game.advance(1.7);
    EXPECT_EQ(game.text(kAmount), "2,500");
    game.screenshot("RewardBanner");
    game.advance(0.8);
    EXPECT_FALSE(isBannerShowing());
    // The node itself has to be gone from the tree, not merely reported as no longer showing.
    EXPECT_EQ(game.find("notify"), nullptr);
}

TEST_F(BannerJourney, CrossingATierFillsTheMeterAndOpensTheLevelUpOnce)
{
    crossAClosetTier();
    EXPECT_EQ(game.text(kAmount), "+$10,000");
    EXPECT_EQ(game.text("notify.meter.level.txt"), "2");
    // The meter runs from 14 to 86, not from 0 to 100, so half way through a level is 14 + 72 / 2
    // = 50.
    EXPECT_FLOAT_EQ(meterPercentage(), 50);
    game.advance(1.2);
    game.screenshot("ClosetBanner");

    game.waitUntil([] { return standInsOpened > 0; }, "the level-up");
    EXPECT_EQ(game.text("notify.meter.level.txt"), "3");
    game.advance(0.6);
    EXPECT_FLOAT_EQ(meterPercentage(), 50);
    // The level-up has already opened by now, so closing the banner must not open it a second
    // time.
    game.back();
    EXPECT_FALSE(isBannerShowing());
    EXPECT_EQ(standInsOpened, 1);
}

TEST_F(BannerJourney, AtTheTopTierTheMeterStandsFull)
{
    server.setGameData(R"({"closet_level_bonus_flag": true})");
    game.launch({.account = R"({"closet_value": 600000})"});
    serverChanges(R"({"closet_value": 700000})");
    waitForBanner();
    EXPECT_EQ(game.text(kAmount), "+$100,000");
    EXPECT_EQ(game.text("notify.meter.level.txt"), "12");
    EXPECT_FLOAT_EQ(meterPercentage(), 86) << "the last tier has no next one to fill towards";
    game.advance(3);
    EXPECT_FLOAT_EQ(meterPercentage(), 86);
}

TEST_F(BannerJourney, ClosingTheBannerEarlyStillOpensTheLevelUp)
{
    crossAClosetTier();
    game.doubleTap("notify.reward.btn");
    // Runs well past the banner's own display time, so that a second level-up, from the second tap
    // or from the timer, would be counted.
    game.advance(4);
    EXPECT_EQ(standInsOpened, 1);
}

TEST_F(BannerJourney, TheBackKeyClosesTheBannerAndNothingElse)
{
    crossAClosetTier();
    game.back();
    EXPECT_FALSE(isBannerShowing());
    EXPECT_EQ(standInsOpened, 1);
    EXPECT_THAT(game.serviceCalls("exitGame"), testing::IsEmpty());
}

TEST_F(BannerJourney, BatchesWaitForThePauseAndForEachOther)
{
    game.launch();
    int closed = 0;
    NotificationManager::Batch pair;
    // The message pushed last is shown first: "LOOK SAVED" comes up, and "LOOK ENTERED" follows
    // when it closes.
    pair.push({.message = "Its votes open at noon.", .title = "LOOK ENTERED"});
    pair.push({.message = "Your look was saved to your profile.", .title = "LOOK SAVED", .onClose = [&] { ++closed; }});
    NotificationManager::getInstance()->setPaused(true);
    NotificationManager::getInstance()->showNotification(pair);
    showBanner({.title = "Votes", .type = NotificationData::Type::Reward, .progressCount = 3, .progressTotal = 5});
    game.advance(1);
    EXPECT_FALSE(isBannerShowing());

    NotificationManager::getInstance()->setPaused(false);
    waitForBanner();
    game.screenshot("MessageBanner");
    game.advance(2);
    game.back();
    EXPECT_EQ(closed, 1);
    game.advance(2.8);
    EXPECT_EQ(game.text("notify.generic.txt_title"), "LOOK ENTERED") << "it gets a whole display time of its own";
    EXPECT_FALSE(game.showsText("3/5"));
    game.waitUntil([&] { return game.showsText("3/5"); }, "the next batch");
}

TEST_F(BannerJourney, ALendRaisesTheClansClosetValueAndSaysSo)
{
    game.launch({.account = R"({"clan_id": 1})"});
    const std::int32_t before = readField(1, &ClanDataObject::closetValue);
    // A change of zero must stay silent, so the banner awaited below can only come from the 250.
    hud().updateClanClosetValueBy(0);
    game.settle();
    EXPECT_FALSE(isBannerShowing());

    hud().updateClanClosetValueBy(250);
    waitForBanner();
    EXPECT_EQ(readField(1, &ClanDataObject::closetValue), before + 250);
    EXPECT_EQ(game.text(kAmount), "+$250");
    game.screenshot("ClanClosetBanner");
}

} // namespace
} // namespace test
