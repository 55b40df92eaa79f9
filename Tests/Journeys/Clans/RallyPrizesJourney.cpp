/*
 * Checks the prize list opened from the rally tab, and the upsell popup that offers houses to join
 * or leads to the player's own. The tests read drawn text, sizes and positions, and also the calls
 * and pixels that reached the server. Leaving the upsell popup logs an Event pixel whose type
 * tells the popup's state and whose action_taken tells the way out, so several tests end by
 * reading the last such pixel.
 */
#include "Chat/ChatClient.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Clans/ClanFrenzyUpsellPopup.h"
#include "Layouts/PopupScenes/Clans/ClanFrenzyUpsellPopupData.h"
#include "Layouts/PopupScenes/Clans/ClanSearchSceneData.h"
#include "Layouts/PopupScenes/Clans/FrenzyRewardPopup.h"
#include "Tests/Journeys/Clans/RallyFixture.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableLabel.h"

#include <string>

using namespace velloquin;

namespace {

class RallyPrizesJourney : public test::RallyFixture {
protected:
    /// The size that a label's text is drawn at, after fitting.
    float drawnFontSize(const std::string& path)
    {
        // The fitted size is the font size times the label's scale: 24 at a scale of 0.5 is drawn
        // at 12. A label that is not found gives 0.
        const auto* label = game.find<PlacableLabel>(path);
        return label ? label->getLbl()->getFontSize() * label->labelScale : 0;
    }

    /// The outfit's card lists its garments in type as large as its season's, with the card's parts inside it.
    void expectTheOutfitReadable()
    {
        game.scrollTo("[=A COMPLETE OUTFIT]");
        game.settle();
        const float season = drawnFontSize("runway_prize_item_1.txt_season");
        // Two missing labels would otherwise pass the next check as 0 >= 0. A failed assertion
        // leaves only this helper; the calling test goes on.
        ASSERT_GT(season, 0);
        EXPECT_GE(drawnFontSize("runway_prize_item_1.txt_title"), season);
        const engine::Rect card = game.find("runway_prize_item_1.bg")->getWorldBoundingBox();
        for (const char* part : {"img", "txt_prize", "txt_title", "txt_season", "txt_price"}) {
            const engine::Rect box = game.find("runway_prize_item_1." + std::string(part))->getWorldBoundingBox();
            // The boxes are upright rectangles, so two opposite corners inside the card put the
            // whole part inside it. The part's name is printed on failure.
            EXPECT_TRUE(card.contains(box.origin) && card.contains({box.maxX(), box.maxY()})) << part;
        }
    }
};

TEST_F(RallyPrizesJourney, ThePrizeRowListsEachTrunkLargeFirstWithItsConsolationAndTicksThePrizesWon)
{
    launch();
    server.control("give_rally_pieces", R"({"type": 4, "count": 3})");
    // Claims the gift by a direct call with the gift's own type, 4, so the prizes are won without
    // going through a claim popup.
    callServer(Owner(this), "ClaimFrenzyPieces", {{"type", "4"}, {"frenzy_board_id", "1"}});
    game.settle();
    // A pending gift would make the scene open its claim popup over the tab, in the way of the tap
    // on the prize row, so the count is set to zero before the tab loads.
    server.control("give_rally_pieces", R"({"type": 4, "count": 0})");
    openRallyTab();
    game.scrollTo("[=VIEW PRIZES]");
    game.tapText("VIEW PRIZES");
    game.waitForPopup("FrenzyRewardPopup");
    EXPECT_TRUE(game.showsText("THE RUNWAY RALLY") || game.showsText(localized("localized_frenzy_runway_board_title")));
    EXPECT_TRUE(game.showsText("THE LARGE TRUNK"));

    // The small trunk's consolation is 1,500 cash; its first prize, won, wears the tick.
    const std::string consolation = " " + HudTopLayout::getFontSymbol("cash") + " 1,500";
    EXPECT_EQ(FrenzyRewardPopup::getConsolationTxt(109), consolation);
    // An id without a consolation gives an empty text, not a failure.
    EXPECT_EQ(FrenzyRewardPopup::getConsolationTxt(999), "");
    game.scrollTo("[=THE SMALL TRUNK]");
    EXPECT_TRUE(game.showsText("Every later fill:" + consolation));
    game.scrollTo("[=To spend in the shop]");
    EXPECT_TRUE(game.isShown("runway_prize_item_3.alert_yes"));
    game.screenshot("FrenzyRewardPopupSmallTrunk");

    expectTheOutfitReadable();
    game.screenshot("FrenzyRewardPopupOutfit");

    game.tapText("DONE");
    game.waitForNoPopup();
}

TEST_F(RallyPrizesJourney, ThePrizesOnATabletInTheClassicInterface)
{
    launch(true, test::kTablet);
    openRallyTab();
    game.scrollTo("[=VIEW PRIZES]");
    game.tapText("VIEW PRIZES");
    game.waitForPopup("FrenzyRewardPopup");
    game.screenshot("FrenzyRewardPopupTablet");
    expectTheOutfitReadable();
    game.screenshot("FrenzyRewardPopupTabletOutfit");
    // Leaves by the back key, where the phone's test leaves by the DONE button.
    game.back();
    game.waitForNoPopup();
}

class RallyUpsellJourney : public test::Journey {
protected:
    // Passes the server's options on to the base, so that a derived fixture can add the chat
    // server.
    explicit RallyUpsellJourney(const test::TestServer::Options& options = {}) : Journey(options) {}

    void launchWithoutClan(bool classic = true)
    {
        // Neither account names a clan; the flag changes only the interface.
        game.launch({.account = classic ? R"({"is_classic_ui": true})" : "{}"});
    }

    void openUpsell(ClanFrenzyUpsellPopupData::PopupState state)
    {
        auto data = engine::make<ClanFrenzyUpsellPopupData>();
        data->setPopupState(state);
        sceneStack().pushPopup("ClanFrenzyUpsellPopup", "generic", data, kReplacePrevious);
        game.waitForPopup("ClanFrenzyUpsellPopup");
    }

    // Call only while the upsell popup is the current one, after a wait for it has returned.
    static ClanFrenzyUpsellPopup& upsell() { return *sceneStack().currentPopupAs<ClanFrenzyUpsellPopup>(); }

    /// The exit pixels' pairs, as text.
    std::string lastExitPixel() const
    {
        // Each matching pixel overwrites the one before, so the last one wins, and the text stays
        // empty if none was logged. The clan is added only where the pixel carries it: "type 4,
        // action_taken 1" against "type 3, action_taken 3, clan_id 1".
        std::string pairs;
        for (const auto& pixel : server.pixels("Event")) {
            if (pixel["action_item"] == "ClanUpsell")
                pairs = "type " + pixel["type"] + ", action_taken " + pixel["action_taken"] +
                        (pixel.has("clan_id") ? ", clan_id " + pixel["clan_id"] : "");
        }
        return pairs;
    }
};

TEST_F(RallyUpsellJourney, TheClassicClanEntryOffersActiveClansAndTheSearchAndClosingLogsTheWayOut)
{
    launchWithoutClan();
    // The sample clan runs a rally, with room for the player.
    server.control("start_clan_rally", R"({"clan_id": 1})");
    // For a player without a clan this entry leads to the upsell popup. The rally is started
    // first, so that the popup's suggest call can find it.
    goToClanPopup(0, 0, false);
    game.waitForPopup("ClanFrenzyUpsellPopup");
    EXPECT_EQ(upsell().getCurrPopupState(), ClanFrenzyUpsellPopupData::kFourth);
    // Stops the test before the index below could read an empty list.
    ASSERT_EQ(server.calls("Clan").size(), 1u);
    EXPECT_EQ(server.calls("Clan")[0]["operation"], "suggest");
    EXPECT_TRUE(game.showsText("HOUSES ON THE RUNWAY NOW"));
    EXPECT_TRUE(game.showsText("FIND A HOUSE"));
    EXPECT_EQ(upsell().getCurrAction(), ClanFrenzyUpsellPopup::kSuggestionsShown);
    // One card, no wider than the list, which scrolls down to them.
    PlacableScrollView* list = upsell().getScrollView();
    int cards = 0;
    for (const auto& cell : list->getCells()) {
        // Half a unit of slack absorbs rounding in the layout.
        EXPECT_LE(cell->getContentSize().width, list->getContentSize().width + 0.5f);
        // Looks for a clan card under each cell's index; cells that hold something else add
        // nothing.
        cards += game.find("content.[#" + std::to_string(cell->index) + "].ClanSearchHeaderLayout") ? 1 : 0;
    }
    EXPECT_EQ(cards, 1);
    EXPECT_TRUE(list->scrollEnabled);
    game.scrollTo("ClanSearchHeaderLayout");
    game.screenshot("ClanFrenzyUpsellPopupSuggestions");

    game.tap("header.btn");
    game.waitForNoPopup();
    // The fourth state is 8 and the logged type is the state less 4; action_taken 1 is a close.
    EXPECT_EQ(lastExitPixel(), "type 4, action_taken 1");
}

/// With the chat server beside it: the classic top bar's chat button is live only while the chat is connected.
class RallyUpsellChatJourney : public RallyUpsellJourney {
protected:
    RallyUpsellChatJourney() : RallyUpsellJourney({.chat = true}) {}
};

TEST_F(RallyUpsellChatJourney, TheChatButtonOfAPlayerWithoutAClanOffersTheClansOnTheRunway)
{
    launchWithoutClan();
    server.control("start_clan_rally", R"({"clan_id": 1})");
    // The login runs against the chat server in real time, and until it is done the button is not
    // live for the tap below.
    game.waitUntilInRealTime([] { return ChatClient::getInstance()->isConnected(); }, "the chat's login");
    game.settle();
    // Calls made before the tap are counted out: the tap must add exactly one, which is then the
    // last in the list.
    const std::size_t clanCalls = server.calls("Clan").size();
    game.tap("chat.btn");
    game.waitForPopup("ClanFrenzyUpsellPopup");
    EXPECT_EQ(upsell().getCurrPopupState(), ClanFrenzyUpsellPopupData::kFourth);
    ASSERT_EQ(server.calls("Clan").size(), clanCalls + 1);
    EXPECT_EQ(server.calls("Clan").back()["operation"], "suggest");
    EXPECT_TRUE(game.showsText("HOUSES ON THE RUNWAY NOW"));
    EXPECT_TRUE(game.showsText("FIND A HOUSE"));

    // A card opens the clan it shows, in the clan popup.
    game.scrollTo("ClanSearchHeaderLayout");
    game.tap("ClanSearchHeaderLayout");
    game.waitForPopup("ClanPopup");
    // A card's tap logs the same action as the find button: both lead on to another popup.
    EXPECT_EQ(lastExitPixel(), "type 4, action_taken 2");
}

TEST_F(RallyUpsellJourney, TheFindButtonOpensTheSearchWithoutItsOwnInvitation)
{
    launchWithoutClan();
    openUpsell(ClanFrenzyUpsellPopupData::kFourth);
    game.tapText("FIND A HOUSE");
    game.waitForPopup("ClanSearchPopup");
    const auto* data = sceneStack().currentPopup->sceneDataAs<ClanSearchSceneData>();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->getFromUpsellPopup());
    EXPECT_EQ(lastExitPixel(), "type 4, action_taken 2");
}

TEST_F(RallyUpsellJourney, TheFirstTwoStatesShowNoFooterAndTheBackKeyLogsAClose)
{
    for (const auto state : {ClanFrenzyUpsellPopupData::kFirst, ClanFrenzyUpsellPopupData::kSecond}) {
        // The game is launched once, on the first pass; the second state opens in the same running
        // game.
        if (state == ClanFrenzyUpsellPopupData::kFirst)
            launchWithoutClan(false);
        openUpsell(state);
        EXPECT_FALSE(game.isShown("footer"));
        EXPECT_EQ(server.calls("Clan").back()["operation"], "suggest");
        game.back();
        game.waitForNoPopup();
        // States 5 and 6 are logged as types 1 and 2.
        EXPECT_EQ(lastExitPixel(), "type " + std::to_string(static_cast<int>(state) - 4) + ", action_taken 1");
    }
}

TEST_F(RallyUpsellJourney, AStateOutsideFiveToEightIsBuiltAsTheFourthWithoutItsButtonAndLogsTypeNothing)
{
    launchWithoutClan();
    openUpsell(static_cast<ClanFrenzyUpsellPopupData::PopupState>(9));
    EXPECT_EQ(server.calls("Clan").back()["operation"], "suggest");
    EXPECT_TRUE(game.showsText("HOUSES ON THE RUNWAY NOW"));
    EXPECT_TRUE(game.isShown("footer"));
    // The footer itself stays; only its button set is gone.
    EXPECT_FALSE(game.isShown("footer.btn_set_1"));
    EXPECT_FALSE(game.showsText("FIND A HOUSE"));
    game.tap("header.btn");
    game.waitForNoPopup();
    // Taking 4 from 9 would give 5, but a state outside the range is logged as 0.
    EXPECT_EQ(lastExitPixel(), "type 0, action_taken 1");
}

TEST_F(RallyUpsellJourney, TheThirdStateAsksNothingAndItsButtonOpensThePlayersClan)
{
    game.launch({.account = R"({"clan_id": 1, "is_classic_ui": true})"});
    // Launching may already have made Clan calls, so the count is compared with this one and not
    // with zero.
    const std::size_t clanCalls = server.calls("Clan").size();
    openUpsell(ClanFrenzyUpsellPopupData::kThird);
    EXPECT_EQ(server.calls("Clan").size(), clanCalls);
    EXPECT_FALSE(game.showsText("HOUSES ON THE RUNWAY NOW"));
    game.settle();
    EXPECT_TRUE(upsell().getScrollView()->scrollEnabled);
    game.screenshot("ClanFrenzyUpsellPopupThird");
    game.tapText("GO TO THE RALLY");
    game.waitForPopup("ClanPopup");
    // This way out has its own action, 3, and its pixel names the clan from the account.
    EXPECT_EQ(lastExitPixel(), "type 3, action_taken 3, clan_id 1");
}

TEST_F(RallyUpsellJourney, WithoutATitleThePictureStandsAtThePanelsTopUnderTheCloseButton)
{
    game.launch({.account = R"({"is_classic_ui": true})"});
    openUpsell(ClanFrenzyUpsellPopupData::kThird);
    PopupScene& popup = *sceneStack().currentPopup;
    // World boxes are compared because the panel, the picture and the button have different
    // parents, so their local positions do not share an origin.
    const engine::Rect panel = popup.find("container")->getWorldBoundingBox();
    const ScrollCell& picture = *popup.getScrollView()->getCells().front();
    EXPECT_NEAR(picture.getWorldBoundingBox().maxY(), panel.maxY(), 1) << "an empty heading stands above the picture";
    const engine::Rect close = popup.find("header.btn")->getWorldBoundingBox();
    // The button is meant to overlap the picture, but to rise no more than half a unit above the
    // panel's top.
    EXPECT_TRUE(close.intersects(picture.getWorldBoundingBox()));
    EXPECT_LE(close.maxY(), panel.maxY() + 0.5f);
    game.tap("header.btn");
    game.waitForNoPopup();
}

TEST_F(RallyUpsellJourney, OnATabletTheOfferKeepsItsCardsWithinTheList)
{
    game.launch({.device = {.profile = test::kTablet}, .account = R"({"is_classic_ui": true})"});
    // The running rally gives the offer a card to show, which the scroll below needs to find.
    server.control("start_clan_rally", R"({"clan_id": 1})");
    openUpsell(ClanFrenzyUpsellPopupData::kFourth);
    PlacableScrollView* list = upsell().getScrollView();
    for (const auto& cell : list->getCells())
        EXPECT_LE(cell->getContentSize().width, list->getContentSize().width + 0.5f);
    game.scrollTo("ClanSearchHeaderLayout");
    game.screenshot("ClanFrenzyUpsellPopupTablet");
}

} // namespace
