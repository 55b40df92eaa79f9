/*
 * Opens the clan options popup as a player without a clan, on a tablet, and as a player who may
 * not create or is already a member, and checks which rows show, where taps lead and what the
 * funnel pixels report. Each test launches the game first, then opens the popup through one shared
 * helper. The pixels are read back from the server's record, so a check covers all that the test
 * has sent up to then.
 */
#include "Layouts/PopupScenes/Clans/ClanOptionPopup.h"
#include "Tests/Journeys/Clans/ClanFixture.h"
#include "Tests/Support/GameDriver/Widgets.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>

using namespace velloquin;

namespace {

class ClanOptionJourney : public test::ClanFixture {
protected:
    void openOptions()
    {
        sceneStack().pushPopup("ClanOptionPopup", "generic");
        game.waitForPopup("ClanOptionPopup");
    }

    /// The "status" of the funnel pixels with that action, in order; "-" for one without.
    std::vector<std::string> funnelStatuses(const std::string& actionTaken) const
    {
        std::vector<std::string> statuses;
        for (const auto& pixel : server.pixels("Event")) {
            // A matching pixel without a status still adds an entry, so "-" means it was sent bare
            // and an empty list means it was not sent.
            if (pixel["funnel_action"] == "match_me_popup" && pixel["action_taken"] == actionTaken)
                statuses.push_back(pixel.has("status") ? pixel["status"] : "-");
        }
        return statuses;
    }
};

TEST_F(ClanOptionJourney, APlayerWithoutAClanMayTakeTheQuizBrowseOrCreate)
{
    launch();
    openOptions();
    EXPECT_TRUE(game.showsText("MATCH ME"));
    EXPECT_TRUE(game.showsText("BROWSE HOUSES"));
    EXPECT_TRUE(game.showsText("CREATE A HOUSE"));
    EXPECT_EQ(server.downloads("story/fashion_house/fashion_house_quiz").size(), 1u);

    game.tap("clan_match_me.btn");
    game.waitForPopup("MatchMeQuizPopup");
    EXPECT_EQ(funnelStatuses("initiate_quiz"), std::vector<std::string>{"houseless"});
    sceneStack().popPopup();
    game.waitForPopup("ClanOptionPopup");

    game.tapText("BROWSE HOUSES");
    game.settle();
    ASSERT_TRUE(sceneStack().getPopupByName("ClanSearchPopup"));
    sceneStack().popAllPopup(false, true);
    game.waitForNoPopup();

    openOptions();
    game.tap("ClanOptionPopup.header.btn");
    game.waitForNoPopup();
    // Exactly one entry: the header button reports the close, and the popAllPopup above must have
    // added none.
    EXPECT_EQ(funnelStatuses("close"), std::vector<std::string>{"houseless"});
}

TEST_F(ClanOptionJourney, OnATabletTheCreateRowIsWhollyInViewWithoutScrolling)
{
    launch(kClanless, test::kTablet);
    openOptions();
    for (const char* text : {"[=CREATE A HOUSE]", "[=Start your own house and lead it.]"}) {
        const engine::Node* label = game.find(text);
        ASSERT_TRUE(label) << text;
        // A label 40 high with 30 in view differs by 10 and fails; the 1 leaves room for rounding.
        EXPECT_NEAR(test::widgets::visibleArea(*label).size.height, label->getWorldBoundingBox().size.height, 1)
            << text << " is cut off by the foot of the popup";
    }
}

TEST_F(ClanOptionJourney, AMemberOrAPlayerWhoMayNotCreateSeesNoCreateRow)
{
    launch(R"({"locked_features": {"clan_create": 3}})");
    openOptions();
    EXPECT_FALSE(game.showsText("CREATE A HOUSE")) << "creating is locked";
    sceneStack().popAllPopup(false, true);
    game.waitForNoPopup();

    // With the lock lifted first, membership is the one reason left for the missing row.
    server.setAccount(R"({"locked_features": {}})");
    joinAs(2, "member");
    refreshPlayer();
    openOptions();
    EXPECT_FALSE(game.showsText("CREATE A HOUSE")) << "a member founds no house";
    game.screenshot("ClanOptionPopupMember");
    game.tap("clan_match_me.btn");
    game.settle();
    // A member's tap goes out as "take_quiz" without a status, where a clanless player's is
    // "initiate_quiz" with "houseless".
    EXPECT_EQ(funnelStatuses("take_quiz"), std::vector<std::string>{"-"});
}

} // namespace
