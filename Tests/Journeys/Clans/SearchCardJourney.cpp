// The card of a clan in the searches: what it says of the clan in each search, and where its tap leads.
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Layouts/Clans/ClanSearchHeaderLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Network/ServerCall.h"
#include "Tests/Support/Journey.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace test {
namespace {

using namespace velloquin;

constexpr int kOpenHouse = 2;    // Maison Lumiere: North America, English, open
constexpr int kPrivateHouse = 4; // Casa Aurora: Australia, French, private

// Puts a single search card into the current scene's list and counts the taps that its handler
// receives.
class SearchCardJourney : public Journey {
protected:
    ClanSearchHeaderLayout* showCard(int clanId, std::int64_t leaderId)
    {
        // The search runs before the card is built because its reply brings the leaders' profiles,
        // from which the leader's name is read.
        callServer(&game, "Clan",
                   {{"operation", "search"}, {"keywords", ""}, {"page", "1"}, {"initialSearch", "true"}});
        game.settle();
        auto* card = createLayout<ClanSearchHeaderLayout>(clanId, static_cast<long>(leaderId), std::vector<long>{},
                                                          true, 1, TapHandler([this](engine::Node*) { ++taps; }));
        PlacableScrollView* list = sceneStack().currentScene->getScrollView();
        // Emptying the list first leaves the new card as its only row, so the layout paths in the
        // tests can mean no other card.
        list->clearData(0);
        list->addRow(card);
        game.settle();
        return card;
    }

    // A member rather than a local of showCard, since the card's handler adds to it long after
    // showCard has returned.
    int taps = 0;
};

TEST_F(SearchCardJourney, TheAdvancedCardTellsRegionLanguageAndPrivacyAndItsTapOpensTheClan)
{
    server.setToggle("advanced_clan_search", true);
    game.launch();
    // The reply of the control call supplies the leader's id, which showCard needs, so it has to
    // come first.
    const auto house = server.control("set_clan", R"({"clan_id": 4})");
    showCard(kPrivateHouse, house["leader_id"].GetInt());
    const std::string leaderName = readField(house["leader_id"].GetInt(), &UserProfileDataObject::userName);
    ASSERT_FALSE(leaderName.empty()) << "the search sends the leaders' profiles";
    EXPECT_EQ(game.text("house_search_item.txt_name"), "Casa Aurora");
    EXPECT_EQ(game.text("house_search_item.txt_description"), "Australia, French, Private");
    EXPECT_EQ(game.text("house_search_item.txt_rank"), "Head of house - " + leaderName);
    EXPECT_TRUE(game.text("house_search_item.txt_stats").find("lends") != std::string::npos) << "clan borrowing is on";
    game.screenshot("StageSearchCardAdvanced");

    game.tap("house_search_item.btn");
    game.waitForPopup("ClanPopup");
    // The tap must do both things: open the clan's popup and reach the handler exactly once.
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(game.text("ClanPopup.txt_title"), "Casa Aurora");
}

TEST_F(SearchCardJourney, TheClassicCardShowsTheDescriptionAndMarksAnOpenClan)
{
    server.setToggle("clan_borrow", false);
    server.setToggle("facebook_borrow_with_clan", false);
    game.launch();
    // A leader id of 0 has no profile, hence the "Unknown" in the next line.
    showCard(kOpenHouse, 0);
    EXPECT_EQ(game.text("clan_item.txt_rank"), "Head of house - Unknown");
    EXPECT_EQ(game.text("clan_item.txt_description"), "Bold colour every day.");
    EXPECT_TRUE(game.isShown("clan_item.pic_1"));
    EXPECT_FALSE(game.isShown("clan_item.pic_2"));
    // The open clan's mark is its glyph alone, in a round chip that ends where the private mark's pill ends: a pill of
    // the private mark's width stood empty beside the glyph.
    const engine::Rect open = game.find("clan_item.pic_1")->getBoundingBox();
    // Equal sides make the chip round. The next check uses the box of pic_2 although that mark is
    // hidden, so the node must stay in the layout.
    EXPECT_FLOAT_EQ(open.size.width, open.size.height);
    EXPECT_FLOAT_EQ(open.maxX(), game.find("clan_item.pic_2")->getBoundingBox().maxX());
    game.screenshot("StageSearchCardClassic");
}

TEST_F(SearchCardJourney, ALineOfTheAdvancedCardHasNoSeparatorWithoutARegionAndTheStatusWinsOverInviteOnly)
{
    game.start();
    struct Case {
        const char* region;
        const char* status;
        bool inviteOnly;
        const char* expected;
    };
    // An empty region drops out together with its comma. A status, when present, decides the
    // privacy word: "0" adds none even with inviteOnly set, "1" gives Private even without it, and
    // "2" gives Closed. Only an empty status leaves the choice to inviteOnly.
    const Case cases[] = {
        {"Europe", "0", true, "Europe, German"},       {"", "", false, "German"},
        {"Asia", "", true, "Asia, German, Private"},   {"Asia", "2", true, "Asia, German, Closed"},
        {"Asia", "1", false, "Asia, German, Private"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClanSearchHeaderLayout::advancedDescription(c.region, "German", c.status, c.inviteOnly), c.expected);
}

} // namespace
} // namespace test
