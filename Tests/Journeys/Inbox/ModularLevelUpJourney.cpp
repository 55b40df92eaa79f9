/*
 * Plays the level-up popup on the test clock and reads its named modules: texts, particles, the
 * level badge and the position of the sliding container. The server's toggles and data are set
 * before the launch. After that, openLevelUp pushes the popup directly, except in the first test,
 * which raises the closet value and lets the HUD bring the popup up. Advances add up within a
 * test, so changing one moves the moment of each check after it. Two tests at the end check the
 * level_up functions without starting the game.
 */
#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/Game/ClosetValueTierDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Inbox/LevelUpRules.h"
#include "Layouts/Inbox/Modular/ModularContainer.h"
#include "Layouts/Inbox/Modular/ModularLevelUpBanner1.h"
#include "Layouts/Inbox/Modular/ModularLevelUpBanner2.h"
#include "Layouts/Inbox/Modular/ModularLevelUpBanner3.h"
#include "Layouts/Inbox/Modular/ModularModules.h"
#include "Layouts/PopupScenes/Inbox/ModularLevelUpPopup.h"
#include "Layouts/PopupScenes/Inbox/ModularPopupData.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Platform/LocalData.h"
#include "Tests/Journeys/Inbox/InboxFixture.h"
#include "Tests/Support/Photographs.h"
#include "UI/Layout/Placer.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/VQParticle.h"
#include "Utilities/StringUtil.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <string>

using namespace velloquin;

namespace {

// The popup's one footer button, which serves first as the skip and on the last panel as the way
// to the rewards.
constexpr const char* kFooter = "btn_set_1.btn_1";

class ModularLevelUpJourney : public test::InboxFixture {
protected:
    /// Levels 2 and 3 begin at 5,000 and 15,000.
    void launchAt(int closetValue)
    {
        server.setToggle("level_up_rewards", true);
        server.setGameData(R"({"closet_level_bonus_flag": true})");
        launch(R"({"is_classic_ui": true, "closet_value": )" + std::to_string(closetValue) + "}");
    }

    /// Opens the popup as the banners and the results do, with the packaged document or another.
    void openLevelUp(const std::string& document = PlacableLayout::getJSONdata("module_level_up_banner"))
    {
        auto data = engine::make<ModularPopupData>();
        data->layoutData = parseJson(document);
        sceneStack().pushPopup("ModularLevelUpPopup", "generic", data, kReplacePrevious);
        awaitLevelUp();
    }

    /// Until the popup is on top and its clock has started: no more, since its actions run on that clock.
    void awaitLevelUp()
    {
        game.waitUntil([] { return sceneStack().currentPopupAs<ModularLevelUpPopup>() != nullptr; }, "the level-up");
        game.step(2);
    }

    static ModularLevelUpPopup& popup() { return *sceneStack().currentPopupAs<ModularLevelUpPopup>(); }

    template <class Module>
    static Module& module(const std::string& name)
    {
        // A missing name and a module of another type both end in the exception below, so a test
        // stops with the module's name instead of following a null pointer.
        auto* found = dynamic_cast<Module*>(popup().findModule(name));
        if (!found)
            throw std::runtime_error("no module " + name);
        return *found;
    }

    static std::string moduleText(const std::string& name)
    {
        return module<ModularBase>(name).findLabel("txt_message")->getText();
    }

    static int particlesIn(const ModularBase& banner)
    {
        int count = 0;
        // Only direct children of the effects node count; each comparison adds 1 for a particle
        // and 0 for anything else.
        for (engine::Node* child : banner.findOptional("fx")->getChildren())
            count += dynamic_cast<VQParticle*>(child) != nullptr;
        return count;
    }

    /// The level on the player's picture in the first banner.
    static std::string badgeOf(const ModularLevelUpBanner1& banner)
    {
        // The picture goes by the name of its layout, which is its slot's name too.
        engine::Node* slot = banner.findOptional("content.profile_pic");
        // The slot's name may lead to the picture itself or to a node that holds it, so the cast
        // is tried first and the search among children second.
        const auto* picture = dynamic_cast<const ProfilePicLayout*>(slot);
        if (!picture)
            picture = PlacableLayout::getChildOfType<ProfilePicLayout>(slot);
        return picture ? picture->getText("level.txt") : "no picture";
    }

    // The tests read this as a sign of whether a tap would be taken: it is false after a skip,
    // while the panels still slide.
    bool footerEnabled() const { return game.find<PlacableButton>(kFooter)->isEnabled(); }

    // The panels sit side by side in one container that moves left, so the offset falls from 0 by
    // 1408 layout units a panel, times the placer's scale.
    static float mainOffset() { return module<ModularContainer>("main").findOptional("container")->getPositionX(); }
};

TEST_F(ModularLevelUpJourney, ACrossedTierPlaysItsThreePanelsAndEndsOnTheRewards)
{
    // 10,000 lies between 5,000 and 15,000, so the player starts at level 2; the 20,000 set below
    // passes 15,000 and makes it level 3.
    launchAt(10000);
    // Read before the crossing, so that the comparison near the end shows the level-up itself
    // changed the record.
    const std::string startingRecord = loadLocalData("LocalData", "new_hair_makeup", true);
    server.setAccount(R"({"closet_value": 20000})");
    // Refreshing the HUD's user data is the only step between the new account value and the popup,
    // which nothing here pushes.
    hud().updateUserData();
    awaitLevelUp();
    const auto tier = copyModel<ClosetValueTierDataObject>(3);
    ASSERT_TRUE(tier);

    auto& first = module<ModularLevelUpBanner1>("modular_level_up_banner_1");
    EXPECT_EQ(particlesIn(first), 2);
    EXPECT_EQ(particlesIn(module<ModularLevelUpBanner2>("modular_level_up_banner_2")), 1);
    EXPECT_EQ(game.text(kFooter), "SKIP");
    EXPECT_EQ(moduleText("modular_level_up_banner_1_title"), "LEVEL UP!");
    const std::string hanger = HudTopLayout::getFontSymbol("hanger");
    // The count starts at 5,000, where level 2 begins, and not at the 10,000 the player had.
    EXPECT_EQ(moduleText("modular_level_up_banner_1_body"), "Your closet is now level 3: " + hanger + " 5,000");
    // The badge shows the level left until the pop, and the content that holds it is still hidden
    // at this point.
    EXPECT_EQ(badgeOf(first), "2");
    EXPECT_FALSE(first.findOptional("content")->isVisible());

    game.advance(1.2);
    game.screenshot("ModularLevelUpPopup-picture");
    // 3.2 seconds in, the count has reached the account's 20,000 and the badge has changed to the
    // new level.
    game.advance(2.0);
    EXPECT_EQ(moduleText("modular_level_up_banner_1_body"), "Your closet is now level 3: " + hanger + " 20,000");
    EXPECT_EQ(badgeOf(first), "3");
    EXPECT_FLOAT_EQ(first.findOptional("content")->getScale(), 1.0f) << "the pop settles at the layout's own scale";

    // The second panel counts the least style score up from the level left to the level reached.
    game.advance(2.7);
    // One panel to the left, after 5.9 seconds in all.
    EXPECT_NEAR(mainOffset(), -1408 * Placer::getMinScale(), 1);
    EXPECT_EQ(module<ModularBase>("modular_level_up_banner_2").findLabel("txt_score")->getText(),
              StringUtil::format("%.2f", tier->minimumStyleScoreBoost));
    game.screenshot("ModularLevelUpPopup-score");

    // 7.4 seconds in all, by which time the last slide is done and the footer has changed from
    // skipping to showing the rewards.
    game.advance(1.5);
    EXPECT_TRUE(popup().getIsFinalPanel());
    EXPECT_TRUE(footerEnabled());
    EXPECT_EQ(game.text(kFooter), "SHOW REWARDS");
    const auto& prizes = tier->rewardPrizes;
    // rewardAmounts begins its text with a space, which is why the colon here has none after it.
    EXPECT_EQ(moduleText("modular_level_up_banner_3_reward"),
              "Your rewards:" + level_up::rewardAmounts(prizes.diamonds, prizes.cash, prizes.tickets));
    EXPECT_TRUE(game.showsText(HudTopLayout::getFontSymbol("diamond") + " " + std::to_string(prizes.diamonds)));
    EXPECT_EQ(game.text("generic_reward_single.title_reward"), "DIAMONDS")
        << "in capitals, as every title over a reward";
    game.screenshot("ModularLevelUpPopup-rewards");

    // The level's hair and makeup are new to the dressing room.
    const std::string record = loadLocalData("LocalData", "new_hair_makeup", true);
    EXPECT_NE(record, startingRecord);
    {
        const auto garments = readGarments();
        for (const std::int32_t id : tier->hair)
            EXPECT_NE(record.find(std::string(garments->getName(id)) + ","), std::string::npos);
    }
    EXPECT_EQ(loadLocalData("LocalData", "hair_alert", true), "1");
    EXPECT_EQ(loadLocalData("LocalData", "makeup_alert", true), "1");

    // Put in place before the tap, because the tap is what opens this popup.
    standInForPopup("LevelProgressionPopup");
    game.tap(kFooter);
    game.waitForPopup("LevelProgressionPopup");
    EXPECT_TRUE(sceneStack().getPopupStack().front().destroyed()) << "the level-up made way";
}

TEST_F(ModularLevelUpJourney, SkippingSlidesToTheLastPanelAndOnlyThenFollowsTheLink)
{
    // Already at level 3, so launching crosses no tier and the popup comes from openLevelUp alone.
    launchAt(20000);
    openLevelUp();
    game.advance(1);
    game.tap(kFooter);
    // The first tap only starts the slide, and the footer stays disabled until the last panel
    // arrives, so a second tap cannot follow the link halfway.
    EXPECT_FALSE(footerEnabled());
    EXPECT_FALSE(popup().getIsFinalPanel());
    game.advance(1);
    EXPECT_TRUE(popup().getIsFinalPanel());
    EXPECT_TRUE(footerEnabled());
    // Two panels of 1408 make 2816: the skip passes over the second panel and stops at the third.
    EXPECT_NEAR(mainOffset(), -2816 * Placer::getMinScale(), 1);
    // The skip replaced the list: the slides that were still to come do not run.
    game.advance(6);
    EXPECT_NEAR(mainOffset(), -2816 * Placer::getMinScale(), 1);

    standInForPopup("LevelProgressionPopup");
    game.tap(kFooter);
    game.waitForPopup("LevelProgressionPopup");
}

TEST_F(ModularLevelUpJourney, WithoutSkipActionsTheFirstTapEmptiesTheListAndTheCloseButtonClosesEverything)
{
    launchAt(20000);
    // A popup underneath makes the last check mean more: waiting for no popup passes only if the
    // close button clears the whole stack.
    sceneStack().pushPopup("RateAppPopup", "rate");
    // Only under the level-up popup, with no rating texts from the inbox: the rating journey photographs it.
    test::waitForPopupUnphotographed(game, "RateAppPopup");
    openLevelUp(R"([
        {"element_name": "container", "unique_name": "panel", "actions": [
            {"name": "set_visible", "target": "panel", "time": 1.0, "value": false}]},
        {"element_name": "footer", "button": {"text": "level_up_skip", "link": "https://tivro.example/levels"}}
    ])");
    // Tapped before the panel's action is due at 1.0 second; two seconds later the panel would be
    // hidden had the action survived.
    game.tap(kFooter);
    game.advance(2);
    EXPECT_FALSE(footerEnabled());
    EXPECT_TRUE(module<ModularContainer>("panel").isVisible()) << "the list was emptied";
    // The footer carries a link, yet this first tap spends itself on the list and opens no page.
    EXPECT_TRUE(game.serviceCalls("loadUrlInWebView").empty());
    game.tap("header.btn");
    game.waitForNoPopup();
}

TEST_F(ModularLevelUpJourney, AtLevelOneTheCountsStartFromNothingAndNoRewardsShow)
{
    // A value of 0 is level 1, which has no level below it: the badge stays at 1 and the score
    // counts to 0.00.
    launchAt(0);
    openLevelUp();
    // Longer than the 7.4 seconds in which the first test reaches its last panel, so these checks
    // see the end state.
    game.advance(8);
    const auto& first = module<ModularLevelUpBanner1>("modular_level_up_banner_1");
    EXPECT_EQ(badgeOf(first), "1");
    EXPECT_EQ(module<ModularBase>("modular_level_up_banner_2").findLabel("txt_score")->getText(), "0.00");
    // The line of text is hidden, but the diamond tile still stands there with a 0.
    EXPECT_FALSE(module<ModularText>("modular_level_up_banner_3_reward").isVisible());
    EXPECT_EQ(module<ModularLevelUpBanner3>("modular_level_up_banner_3").getDiamondRewardAmount(), 0);
    EXPECT_TRUE(game.showsText(HudTopLayout::getFontSymbol("diamond") + " 0"));
    game.screenshot("ModularLevelUpPopup-first-level");
}

TEST_F(ModularLevelUpJourney, OnATabletThePanelsFitThePopup)
{
    // launchAt takes no device, so the toggle and the launch are repeated here with the tablet.
    server.setToggle("level_up_rewards", true);
    launch(R"({"is_classic_ui": true, "closet_value": 20000})", test::kTablet);
    openLevelUp();
    game.waitForPopup("ModularLevelUpPopup");
    game.screenshot("ModularLevelUpPopup-tablet");
    game.advance(6);
    game.screenshot("ModularLevelUpPopup-tablet-rewards");
    EXPECT_TRUE(popup().getIsFinalPanel());
}

TEST(LevelUpRulesTest, TheRewardLineShowsEachAmountOfOneOrMoreBehindItsGlyph)
{
    const struct {
        int diamonds, cash, tickets;
        const char* line;
    } cases[] = {
        {1500, 0, 3, " \uE024 1,500  \uE022 3"},
        {0, 1, 0, " \uE020 1"},
        {2, 3, 4, " \uE024 2  \uE020 3  \uE022 4"},
        {0, -5, 0, ""},
        {0, 0, 0, ""},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(level_up::rewardAmounts(entry.diamonds, entry.cash, entry.tickets), entry.line) << entry.line;
}

TEST(LevelUpRulesTest, TheCountStartsFromTheLevelLeftAndTheTweenEndsWithinFourUnitsInTheLastPlace)
{
    // Level 1 stays at 1 rather than going to 0; from there on it is one less, as 12 gives 11.
    EXPECT_EQ(level_up::tierLeft(1), 1);
    EXPECT_EQ(level_up::tierLeft(2), 1);
    EXPECT_EQ(level_up::tierLeft(12), 11);
    float near = 100;
    // Floats just under 100 lie about 0.0000076 apart, so four steps come to some 0.00003 below
    // it. That still counts as reached and a fifth step does not, while 99.99 is over a thousand
    // steps short.
    for (int step = 0; step < 4; ++step)
        near = std::nextafter(near, 0.f);
    EXPECT_TRUE(level_up::reached(near, 100));
    EXPECT_FALSE(level_up::reached(std::nextafter(near, 0.f), 100));
    EXPECT_TRUE(level_up::reached(100, 100));
    EXPECT_FALSE(level_up::reached(99.99f, 100));
}

} // namespace
