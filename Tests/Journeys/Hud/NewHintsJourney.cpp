// The bottom bar's "new" hints: primed while their features are locked, shown once they are free, one at a time.
#include "Layouts/Hud/HudBottomLayout.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Tests/Journeys/Hud/HudJourney.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tutorials/TipMini.h"

namespace test {
namespace {

using namespace velloquin;

class NewHintsJourney : public HudJourney {
protected:
    static TipMini* hint(const std::string& key)
    {
        const auto& tips = TipMini::getTips();
        const auto found = tips.find(key);
        return found == tips.end() ? nullptr : found->second.get();
    }
};

TEST_F(NewHintsJourney, TheClanHintShowsFirstThenTheLeaderboardsAndATapOpensItsButton)
{
    FrameworkRig::standIn<LevelOne>({"WhatsHotLevelOne", "ClanScene", "ClanStartScene"});
    server.setToggle("enable_match_me_user", true);
    game.launch({.account = R"({"locked_features": {"leaderboard": 3, "clan_join": 7}})"});
    EXPECT_TRUE(TipMini::getShouldSeeTipMini("leaderboard_new_tag"));
    EXPECT_EQ(hint("leaderboard_new_tag"), nullptr);

    serverChanges(R"({"locked_features": {}})");
    game.waitUntil([] { return hint("clan_new_tag") && hint("leaderboard_new_tag"); }, "both hints");
    game.settle();
    EXPECT_TRUE(hint("clan_new_tag")->isVisible());
    EXPECT_FALSE(hint("leaderboard_new_tag")->isVisible());
    game.screenshot("BottomBarWithNewHint");

    game.tap(*hint("clan_new_tag")->findOptional("bg"));
    // A player of no clan is offered to start or find one.
    game.waitForScene("ClanStartScene");
    TipMini::setHasSeenTipMini("clan_new_tag", true);
    TipMini::clearTipByTag("clan_new_tag");
    EXPECT_TRUE(hint("leaderboard_new_tag")->isVisible());
    EXPECT_TRUE(TipMini::getHasSeenTipMini("clan_new_tag"));

    hud().logoutUser(false);
    game.settle();
    EXPECT_TRUE(TipMini::getTips().empty());
}

} // namespace
} // namespace test
