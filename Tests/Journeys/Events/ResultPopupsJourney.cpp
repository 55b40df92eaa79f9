#include "Controllers/Events/EventResultsLooksController.h"
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Feed/ModuleLineItemDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/Events/Results/EventResultsPrizeItemLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/Results/EventLooksPopup.h"
#include "Layouts/PopupScenes/Events/Results/EventPrizePopup.h"
#include "Layouts/PopupScenes/Events/Results/EventResultSingleViewPopup.h"
#include "Layouts/PopupScenes/Events/Results/EventResultsData.h"
#include "Layouts/PopupScenes/Events/Results/InstantEventCompletePopupScene.h"
#include "Layouts/PopupScenes/Feed/EventPageExpansionSceneData.h"
#include "Layouts/PopupScenes/Store/OneTimeOfferPopup.h"
#include "Network/Actions/BuyGarment.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/EventEntries.h"
#include "Tests/Support/EventPopups.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "Tests/Support/Photographs.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

#include <fmt/format.h>

using namespace velloquin;

namespace {

constexpr int kEvent = 4;
constexpr double kWholeCountUp = 30;

class ResultPopupsJourney : public test::Journey {
protected:
    /// Enters a dress and shoes for the player and closes the event, the votes giving the look that rating.
    std::int64_t enterAndClose(double votes, int eventId = kEvent)
    {
        return test::enterAndClose(server, eventId, votes);
    }

    /// Another player's look, rated 5, that borrowed the player's dress, opened from its mail as an older top look.
    std::int64_t openBorrowedTopLook(const desktop::DeviceProfile& device = test::kPhone)
    {
        server.setGameData(R"({"one_time_offer_discount_percent": "0"})");
        test::GameDriver::Launch options;
        options.device.profile = device;
        game.launch(options);
        const std::int32_t player = server.account()["id"].GetInt();
        const auto stylist = server.createAccount(R"({"tickets": 50})", "another device");
        const auto dress = server.product(R"({"type": "Dresses"})");
        const auto shoes = server.product(R"({"type": "Shoes"})");
        const std::int64_t look =
            server
                .control("enter_event",
                         fmt::format(R"({{"event_id": {}, "garments": [{}, {}], "user_id": {},
                                                              "borrowed_user_id": {}, "borrowed_garment_id": {}}})",
                                     kEvent, dress.id, shoes.id, stylist.userId, player, dress.id))["look_id"]
                .GetInt64();
        server.control("close_event",
                       fmt::format(R"({{"event_id": {}, "voting_ratings": {{"{}": 5}}}})", kEvent, look));
        test::pushEventPopup(game, kEvent, /*messageRead=*/true, 0, "borrow_top_look");
        game.waitForPopup("EventResults");
        return look;
    }

    /// A closed event with sixty looks of the player's friends beside her own, its top looks open on their own page.
    /// Pushed straight onto the shop, the page has no event model to take its title from, so the picture of its own is
    /// the one that the result's show-all link opens.
    void openTopLooksOfSixtyFriends()
    {
        server.setGameData(R"({"one_time_offer_discount_percent": "0"})");
        game.launch();
        server.control("add_entries", fmt::format(R"({{"event_id": {}, "count": 60, "relation": "friend"}})", kEvent));
        enterAndClose(3.0);
        const auto data = engine::make<EventLooksPopupData>();
        data->eventId = kEvent;
        data->lookType = EventResultsLooksController::kGeneric;
        sceneStack().pushPopup("EventLooksPopup", "modal", data, {.hidePrevious = true});
        test::waitForPopupUnphotographed(game, "EventLooksPopup");
    }

    /// Flings the top looks until the list has asked for that many pages in all, or gives up after forty.
    void flingTopLooksUntilAsked(std::size_t pages)
    {
        for (int fling = 0; fling < 40 && server.calls("GetTopLooks").size() < pages; ++fling) {
            game.fling("EventLooksPopup.content", {0, 900});
            game.settle();
        }
    }

    /// A look that borrowed from the player, opened as the mail of the lending activity opens it: the stylist's page
    /// with no tabs, whose list stands beside the figure between the header and the footer.
    void expectTheLentLookBesideTheFigure(const desktop::DeviceProfile& device)
    {
        const std::int64_t look = openBorrowedTopLook(device);
        const auto data = engine::make<EventResultsData>();
        data->eventId = kEvent;
        data->friendResult = true;
        data->friendOutfitId = look;
        sceneStack().pushPopup("EventResults", "modal", data, kReplacePrevious);
        game.waitForPopup("EventResults");
        game.settle();
        ASSERT_FALSE(game.find("event_results.tab_container"));

        // The figure and its list share the band between the header and the footer.
        engine::Node* figure = game.find("container.avatar_placeholder");
        engine::Node* list = game.find("container.content_results");
        engine::Node* header = game.find("EventResults.header");
        ASSERT_TRUE(figure && list && header);
        const engine::Rect band = list->getWorldBoundingBox();
        EXPECT_NEAR(band.maxY(), header->getWorldBoundingBox().minY(), 1) << "the list begins under the header";
        EXPECT_NEAR(band.maxY(), figure->getWorldBoundingBox().maxY(), 1);
        EXPECT_NEAR(band.minY(), game.find("footer")->getWorldBoundingBox().maxY(), 1) << "the list ends on the footer";
        EXPECT_TRUE(game.showsText("STYLED BY"));
        engine::Node* styledBy = game.find("content_results.modal_subheader");
        ASSERT_TRUE(styledBy);
        EXPECT_GT(styledBy->getWorldBoundingBox().minY(), band.minY()) << "the first section is in view";
        game.screenshot("EventResults-lent-look");
    }

    int eventOfKind(const char* kind)
    {
        const GameJSONValue found =
            server.control("find_events", fmt::format(R"({{"kind": "{}", "status": "available"}})", kind));
        return found[0]["id"].GetInt();
    }

    /// A fashion fix entered and closed at 3.5, its results opened from the inbox and checked for the rating and the
    /// title of its garments.
    void openFashionFixResult(const desktop::DeviceProfile& device)
    {
        server.setGameData(R"({"one_time_offer_discount_percent": "0"})");
        test::GameDriver::Launch options;
        options.device.profile = device;
        game.launch(options);
        const int fix = eventOfKind("fashion_fix");
        enterAndClose(3.5, fix);
        test::pushEventPopup(game, fix, /*messageRead=*/true, 0);
        game.waitForPopup("EventResultsFashionFix");
        EXPECT_EQ(game.text("event_results_score_total.txt_num"), HudTopLayout::getFontSymbol("star_full") + " 3.50");
        EXPECT_TRUE(game.showsText("GARMENTS IN THE LOOK"));
    }
};

TEST_F(ResultPopupsJourney, AFashionFixShowsItsRatingAndATileForEachGarmentUnderThreeTabs)
{
    openFashionFixResult(test::kPhone);
    EXPECT_FALSE(game.isShown("prize.txt")) << "a fashion fix wins no prizes";
    EXPECT_TRUE(game.find("tabs_3"));
    game.tap("content_results.item.btn");
    game.settle();
    EXPECT_EQ(game.serviceCalls("loadUrlInWebView").size(), 1u);
}

TEST_F(ResultPopupsJourney, OnATabletAFashionFixShowsItsRatingAndItsGarmentsAlike)
{
    openFashionFixResult(test::kTablet);
}

TEST_F(ResultPopupsJourney, TheTimedPopupShowsTheResultAndPutsTheWinnersInTheirSlots)
{
    server.setGameData(R"({"one_time_offer_discount_percent": "0"})");
    game.launch();
    enterAndClose(1.0);
    const auto data = engine::make<EventPageExpansionSceneData>();
    data->setDataId(kEvent);
    sceneStack().pushPopup("EventResultPopupScene", "event_results_timed", data);
    game.waitForPopup("EventResultPopupScene");
    EXPECT_EQ(server.calls("ViewResultsAndGetRewards").at(0)["event_id"], std::to_string(kEvent));
    EXPECT_TRUE(game.isShown("content.txt_reward"));
    EXPECT_FALSE(game.isShown("content_prize"));
    EXPECT_TRUE(game.find("winner_1.ProfileModuleLayout"));
    game.tap("btn_action_2");
    game.waitForNoPopup();
}

TEST_F(ResultPopupsJourney, TheTimedPopupAsksAgainWhenATripToTheBackgroundDroppedItsCall)
{
    server.setGameData(R"({"one_time_offer_discount_percent": "0"})");
    game.launch();
    enterAndClose(1.0);
    game.holdReply("ViewResultsAndGetRewards");
    const auto data = engine::make<EventPageExpansionSceneData>();
    data->setDataId(kEvent);
    sceneStack().pushPopup("EventResultPopupScene", "event_results_timed", data);
    game.waitUntil([] { return sceneStack().isCurrentPopup("EventResultPopupScene"); }, "the timed popup");
    // The trip is to drop the call that the server holds: one still on its way out would be dropped before it went.
    game.waitUntil([this] { return server.calls("ViewResultsAndGetRewards").size() == 1; }, "the call at the server");
    game.background();
    game.foreground();
    game.releaseReplies();
    game.waitForPopup("EventResultPopupScene");
    EXPECT_THAT(server.calls("ViewResultsAndGetRewards"), testing::SizeIs(2));
    EXPECT_EQ(game.text("content.txt_title"), "Your look scored 1.00 stars.");
    EXPECT_TRUE(game.find("winner_1.ProfileModuleLayout"));
}

/// A server notice on another screen's call drops the popup's one call, which waits in the client's queue behind it,
/// and no return from the background follows: the popup stayed blank, the result and the prize unseen.
TEST_F(ResultPopupsJourney, TheTimedPopupAsksAgainWhenANoticeOnAnotherCallDroppedItsCall)
{
    server.setGameData(R"({"one_time_offer_discount_percent": "0"})");
    game.launch();
    enterAndClose(1.0);
    const auto data = engine::make<EventPageExpansionSceneData>();
    data->setDataId(kEvent);
    test::noticeOnAnotherCallDuring(game, server, [&] {
        sceneStack().pushPopup("EventResultPopupScene", "event_results_timed", data);
        game.waitUntil([] { return sceneStack().isCurrentPopup("EventResultPopupScene"); }, "the timed popup");
    });
    game.waitForPopup("EventResultPopupScene");
    EXPECT_EQ(game.text("content.txt_title"), "Your look scored 1.00 stars.");
    EXPECT_TRUE(game.find("winner_1.ProfileModuleLayout"));
}

TEST_F(ResultPopupsJourney, AnInstantEventsRewardShowsItsPrizeOrItsDefaults)
{
    game.launch();
    const auto garment = server.product(R"({"type": "Dresses", "prize": "for_sale"})");
    const auto data = engine::make<InstantEventCompleteSceneData>();
    data->reply = parseJson(fmt::format(
        R"({{"UserGotReward": {{"status": "win", "reward_title": "Your prize", "rewards_text": "20 diamonds", "txt_body": "The judges loved your look.", "txt_title": "Well styled", "garment": {}}}}})",
        garment.id));
    sceneStack().pushPopup("InstantEventCompletePopupScene", "event_results_instant", data);
    game.waitForPopup("InstantEventCompletePopupScene");
    EXPECT_EQ(game.text("content_prize.txt_reward_title_prize"), "Your prize");
    EXPECT_EQ(game.text("content_prize.txt_reward_prize"), "20 diamonds");
    EXPECT_TRUE(game.find("reward_prize.GarmentIconLayout"));
    game.tap("footer.btn_action_2");
    game.waitForNoPopup();

    // A reply that names no reward shows the defaults; the popup's picture is the one above, which a player would meet,
    // not this "You won 0".
    const auto defaults = engine::make<InstantEventCompleteSceneData>();
    defaults->reply = parseJson(fmt::format(
        R"({{"UserGotReward": {{"status": "win", "txt_body": "The judges loved your look.", "txt_title": "Well styled", "garment": {}}}}})",
        garment.id));
    sceneStack().pushPopup("InstantEventCompletePopupScene", "event_results_instant", defaults);
    test::waitForPopupUnphotographed(game, "InstantEventCompletePopupScene");
    EXPECT_EQ(game.text("content_prize.txt_reward_title_prize"), "You won");
    EXPECT_EQ(game.text("content_prize.txt_reward_prize"), "0");
    EXPECT_TRUE(game.find("reward_prize.GarmentIconLayout"));
    game.tap("footer.btn_action_2");
    game.waitForNoPopup();
}

TEST_F(ResultPopupsJourney, APrizeListPutsItsHeadersFirstAndNamesTheRanks)
{
    game.launch();
    ModuleLineItemDataObject line;
    line.leaderboardPrizes = {{"DIAMONDS", 40, 1, 1}, {"diamonds", 10, 2, 5}, {"shoes", 3, 6, 9}};
    const auto data = engine::make<EventPrizePopupSceneData>();
    data->setModuleLineDataObject(&line);
    line.leaderboardPrizes.clear(); // the popup keeps its own copy
    sceneStack().pushPopup("EventPrizePopup", "generic", data);
    game.waitForPopup("EventPrizePopup");
    EXPECT_TRUE(game.showsText("Leaderboard Prizes"));
    EXPECT_FALSE(game.showsText("Participation Prizes"));
    EXPECT_TRUE(game.showsText("Rank 1"));
    EXPECT_TRUE(game.showsText("Ranks 2 to 5"));
    // The diamonds show their own picture, with no tick of an entered look behind it.
    int ticks = 0;
    PlacableLayout::runForEachChild(sceneStack().currentPopup.get(), [&](engine::Node* node) {
        ticks += (node->getName() == "tick_bg" || node->getName() == "tick") && node->isVisible();
    });
    EXPECT_EQ(ticks, 0);
    game.screenshot("EventPrizePopup");
}

TEST_F(ResultPopupsJourney, APrizeGarmentOpensAsAPrizeThatItsListDoesNotSell)
{
    game.launch();
    // A prize that the shop sells elsewhere: the page of a prize list or of a result's prize row is not where.
    const auto prize = server.product(R"({"type": "Dresses", "prize": "for_sale", "owned": false})");
    const auto buyable = [this] {
        game.waitUntil([] { return sceneStack().isCurrentPopup("ModalItemPopupScene"); }, "the garment's page");
        game.waitUntil([this] { return game.isShown("txt_alert") || game.isShown("btn_buy"); }, "its availability");
        game.settle();
        const auto* buy = game.find<PlacableButton>("btn_buy");
        return buy && buy->isVisible() && buy->isEnabled();
    };

    ModuleLineItemDataObject line;
    line.participationPrizes = {{"garment", prize.id, 0, 0}};
    const auto data = engine::make<EventPrizePopupSceneData>();
    data->setModuleLineDataObject(&line);
    sceneStack().pushPopup("EventPrizePopup", "generic", data);
    game.waitForPopup("EventPrizePopup");
    game.tap("generic_prize.img");
    EXPECT_FALSE(buyable()) << "from the prize list";
    sceneStack().popAllPopup();
    game.waitForNoPopup();

    auto* row = engine::create<EventResultsPrizeItemLayout>(kEvent, 4.0f, prize.id, 0, false, true);
    row->setPosition({0, 500}); // clear of the bottom bar
    sceneStack().currentScene->addChild(row, 2000);
    game.settle();
    game.tap(*row->find("btn"));
    EXPECT_FALSE(buyable()) << "from a result's prize row";
}

TEST_F(ResultPopupsJourney, AGarmentPrizeThatTheCatalogueLacksGivesNoTile)
{
    game.launch();
    const auto dress = server.product(R"({"type": "Dresses"})");
    ModuleLineItemDataObject line;
    line.participationPrizes = {{"garment", 987654321, 0, 0}, {"GARMENT", dress.id, 0, 0}};
    const auto data = engine::make<EventPrizePopupSceneData>();
    data->setModuleLineDataObject(&line);
    sceneStack().pushPopup("EventPrizePopup", "generic", data);
    game.waitForPopup("EventPrizePopup");
    int tiles = 0;
    PlacableLayout::runForEachChild(sceneStack().currentPopup.get(), [&](engine::Node* node) {
        if (const auto* row = dynamic_cast<PlacableLayout*>(node); row && row->layoutName == "generic_prize")
            ++tiles;
    });
    EXPECT_EQ(tiles, 1) << "only the dress, whatever the letter case of its kind";
    EXPECT_TRUE(game.showsText(dress.name));
    EXPECT_FALSE(game.showsText("$0"));
}

TEST_F(ResultPopupsJourney, TheSingleViewCountsTheRatingUpFromItsPartsThenListsTheTopLooks)
{
    server.setGameData(R"({"one_time_offer_discount_percent": "0"})");
    game.launch();
    enterAndClose(4.25);
    test::pushEventPopup(game, kEvent, /*messageRead=*/false, 0, "event", "EventResultSingleViewPopup");
    game.waitUntil([&] { return game.popupName() == "EventResultSingleViewPopup"; }, "the single view");
    game.advance(kWholeCountUp);
    EXPECT_EQ(game.text("event_results_scorecard.txt_score"), HudTopLayout::getFontSymbol("star_full") + " 4.25");
    EXPECT_FALSE(game.isShown("alert_top")) << "hidden once its tween reaches exactly 1";
    EXPECT_EQ(server.calls("GetTopLooks").at(0)["type"], "all");
    game.screenshot("EventResultSingleViewPopup");
    // Prize rows, half the column wide, go two to a line: the two diamond prizes side by side.
    std::vector<engine::Node*> prizes;
    PlacableLayout::runForEachChild(sceneStack().currentPopup.get(), [&](engine::Node* node) {
        if (const auto* row = dynamic_cast<PlacableLayout*>(node);
            row && row->layoutName == "event_results_prize_item_2")
            prizes.push_back(node);
    });
    ASSERT_EQ(prizes.size(), 2u);
    const engine::Vec2 first = prizes[0]->convertToWorldSpace({0, 0});
    const engine::Vec2 second = prizes[1]->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(first.y, second.y);
    EXPECT_FLOAT_EQ(second.x - first.x, prizes[0]->getBoundingBox().size.width);

    game.scrollTo("[=SHOW ALL]");
    game.tap("[=SHOW ALL]");
    game.waitForPopup("EventLooksPopup");
    EXPECT_EQ(server.calls("GetTopLooks").back()["type"], "generic");
    EXPECT_TRUE(game.find("EventResultLookLayout"));
    // The page is headed by the event it lists, as the result under it is.
    EXPECT_EQ(game.text("EventLooksPopup.header.txt_title"), readField(kEvent, &EventDataObject::moduleHeaderTitle));
    EXPECT_NE(game.text("EventLooksPopup.header.txt_title"), "");

    // A look's picture opens the look's own page, not its stylist's profile.
    game.tap("EventResultLookLayout.btn_avatar");
    game.waitForPopup("ModalLookPopupScene");
}

/// The offer's purchase waits in the client's queue behind another screen's call that meets a server notice, and goes
/// with it: no return from the background follows, and the confirmation, with every purchase of the game behind the
/// purchase flag, waited for good. As the return does, the popup sends the purchase again, which buys the prize once.
TEST_F(ResultPopupsJourney, TheSingleViewsMissedPrizeThatANoticeOnAnotherCallDroppedIsBoughtOnce)
{
    server.setGameData(R"({"one_time_offer_discount_percent": "30"})");
    game.launch({.account = R"({"diamonds": 5000})"});
    enterAndClose(2);
    test::pushEventPopup(game, kEvent, /*messageRead=*/false, 0, "event", "EventResultSingleViewPopup");
    game.waitUntil([&] { return game.popupName() == "EventResultSingleViewPopup"; }, "the single view");
    game.advance(kWholeCountUp);
    std::int32_t prize = 0;
    if (const auto event = readModel<EventDataObject>(kEvent))
        prize = std::stoi(event->getPrizeItem());
    const auto* popup = sceneStack().currentPopupAs<EventResultSingleViewPopup>();
    ASSERT_EQ(popup->getMissedPrize(), prize);
    const int price = OneTimeOfferPopup::salePrice(popup->getDiamondCost(), 30);

    game.scrollTo("event_results_prize_offer.btn");
    game.tap("event_results_prize_offer.btn");
    game.waitForPopup("ConfirmationPopup");
    test::noticeOnAnotherCallDuring(game, server, [&] {
        game.tap("btn_set_2.btn_2");
        ASSERT_TRUE(BuyGarment::bBuying);
        EXPECT_THAT(server.calls("BuyGarment"), testing::IsEmpty()) << "the purchase waits behind the other call";
    });

    EXPECT_FALSE(BuyGarment::bBuying) << "every purchase of the game is free to go again";
    // The dropped request still reached the server, behind the notice, and so did the one sent again.
    const auto purchases = server.calls("BuyGarment");
    ASSERT_THAT(purchases, testing::SizeIs(2));
    for (const auto& purchase : purchases) {
        EXPECT_EQ(purchase["garment_id"], std::to_string(prize));
        EXPECT_EQ(purchase["event_one_time"], "true");
    }
    EXPECT_EQ(server.account()["diamonds"].GetInt(), 5000 - price) << "bought once";
    EXPECT_EQ(game.popupName(), "EventResultSingleViewPopup") << "the confirmation is closed";
    EXPECT_EQ(game.text("event_results_prize_offer.btn"), "BOUGHT");
    const auto closet = readModel<UserGarmentsDataObject>(HudTopLayout::getCachedUserID());
    ASSERT_TRUE(closet);
    EXPECT_THAT(closet->garments, testing::Contains(prize));
}

TEST_F(ResultPopupsJourney, APageOfTopLooksThatAServerNoticeAnsweredIsAskedForAgainByTheNextScroll)
{
    openTopLooksOfSixtyFriends();
    ASSERT_EQ(server.calls("GetTopLooks").size(), 1u);

    server.order("GetTopLooks", 2, test::kInformingNotice);
    flingTopLooksUntilAsked(2);
    ASSERT_EQ(server.calls("GetTopLooks").size(), 2u);
    game.answerAlert("OK");
    game.settle();

    flingTopLooksUntilAsked(3);
    const auto asked = server.calls("GetTopLooks");
    ASSERT_EQ(asked.size(), 3u) << "the next scroll asks again";
    EXPECT_EQ(asked[1]["offset"], "24");
    EXPECT_EQ(asked[2]["offset"], "24");
}

/// The page waits in the client's queue behind another screen's call that meets a server notice, and goes with it: no
/// return from the background follows, and the list, which asks for no page while one is out, asked for none again.
TEST_F(ResultPopupsJourney, APageOfTopLooksThatANoticeOnAnotherCallDroppedIsAskedForAgainByTheNextScroll)
{
    openTopLooksOfSixtyFriends();
    ASSERT_EQ(server.calls("GetTopLooks").size(), 1u);

    auto* list = game.find<PlacableScrollView>("EventLooksPopup.content");
    ASSERT_NE(list, nullptr);
    test::noticeOnAnotherCallBeforeEachPage(game, server, *list, [&] { flingTopLooksUntilAsked(2); });

    const std::size_t asked = server.calls("GetTopLooks").size();
    flingTopLooksUntilAsked(asked + 1);
    EXPECT_EQ(server.calls("GetTopLooks").size(), asked + 1) << "the next scroll asks again";
}

TEST_F(ResultPopupsJourney, ALookThatBorrowedFromThePlayerOpensAsItsStylistsPageAndCanBeLikedAndUnliked)
{
    const std::int64_t look = openBorrowedTopLook();
    EXPECT_TRUE(game.showsText("STYLED BY"));
    EXPECT_TRUE(game.find("FriendsResultLayout"));
    game.screenshot("EventResults-friend-page");
    // Rated 5 and not yet congratulated: the congratulation set, whose like button likes the look.
    game.tap("btn_set_2.btn_2");
    game.settle();
    ASSERT_EQ(server.calls("LikeOutfit").size(), 1u);
    EXPECT_EQ(server.calls("LikeOutfit")[0]["outfit_id"], std::to_string(look));
    EXPECT_TRUE(game.showsText("1 likes")) << game.text("FriendsResultLayout");
    // The liked button stays in view, so that the look can be unliked.
    EXPECT_TRUE(game.showsText("LIKED"));
    game.screenshot("EventResults-friend-page-liked");
    game.tap("btn_set_2.btn_2");
    game.settle();
    ASSERT_EQ(server.calls("UnLikeOutfit").size(), 1u);
    EXPECT_TRUE(game.showsText("0 likes"));
}

TEST_F(ResultPopupsJourney, ALookOpenedFromTheLendingMailShowsItsSectionsBesideTheFigure)
{
    expectTheLentLookBesideTheFigure(test::kPhone);
}

TEST_F(ResultPopupsJourney, OnATabletALookOpenedFromTheLendingMailShowsItsSectionsAlike)
{
    expectTheLentLookBesideTheFigure(test::kTablet);
}

TEST_F(ResultPopupsJourney, TheCongratulationOfABorrowedTopLookIsOffWhileItsMessageIsOpenAndOnAgainAfter)
{
    openBorrowedTopLook();
    auto* congratulate = game.find<PlacableButton>("btn_set_2.btn_1");
    ASSERT_TRUE(congratulate);
    EXPECT_EQ(game.text("btn_set_2.btn_1"), "CONGRATULATE");
    game.tap("btn_set_2.btn_1");
    game.waitForPopup("CongratulateMessagePopup");
    EXPECT_FALSE(congratulate->isEnabled());
    sceneStack().popPopup();
    game.waitForPopup("EventResults");
    game.settle();
    EXPECT_TRUE(congratulate->isEnabled());
}

TEST_F(ResultPopupsJourney, OnATabletEachResultPopupOpensWithItsTextsAndPictures)
{
    server.setGameData(R"({"one_time_offer_discount_percent": "0"})");
    test::GameDriver::Launch options;
    options.device.profile = test::kTablet;
    game.launch(options);
    enterAndClose(4.25);

    const auto timed = engine::make<EventPageExpansionSceneData>();
    timed->setDataId(kEvent);
    sceneStack().pushPopup("EventResultPopupScene", "event_results_timed", timed);
    game.waitForPopup("EventResultPopupScene");
    EXPECT_FALSE(game.isShown("content.txt_reward")) << "a win shows its prize instead";
    EXPECT_TRUE(game.find("reward_prize.GarmentIconLayout"));
    game.tap("btn_action_2");
    game.waitForNoPopup();

    test::pushEventPopup(game, kEvent, /*messageRead=*/true, 0, "event", "EventResultSingleViewPopup");
    game.waitForPopup("EventResultSingleViewPopup");
    EXPECT_EQ(game.text("event_results_scorecard.txt_score"), HudTopLayout::getFontSymbol("star_full") + " 4.25");
    game.scrollTo("[=SHOW ALL]");
    game.tap("[=SHOW ALL]");
    game.waitForPopup("EventLooksPopup");
    EXPECT_TRUE(game.find("EventResultLookLayout"));
    sceneStack().popAllPopup(false, true);
    game.settle();

    ModuleLineItemDataObject line;
    line.leaderboardPrizes = {{"diamonds", 40, 1, 1}, {"diamonds", 10, 2, 5}};
    const auto prizes = engine::make<EventPrizePopupSceneData>();
    prizes->setModuleLineDataObject(&line);
    sceneStack().pushPopup("EventPrizePopup", "generic", prizes);
    game.waitForPopup("EventPrizePopup");
    EXPECT_TRUE(game.showsText("Ranks 2 to 5"));
    sceneStack().popAllPopup(false, true);
    game.settle();

    const auto instant = engine::make<InstantEventCompleteSceneData>();
    instant->reply = parseJson(
        R"({"UserGotReward": {"status": "win", "reward_title": "Your prize", "rewards_text": "20 diamonds", "txt_body": "The judges loved your look.", "txt_title": "Well styled"}})");
    sceneStack().pushPopup("InstantEventCompletePopupScene", "event_results_instant", instant);
    game.waitForPopup("InstantEventCompletePopupScene");
    EXPECT_TRUE(game.isShown("footer.btn_action_2"));
}

TEST_F(ResultPopupsJourney, ATourResultShowsItsNewScoreAndTravelPointsWithoutPrizesOrTabs)
{
    server.setGameData(R"({"one_time_offer_discount_percent": "0"})");
    game.launch();
    const int tour = eventOfKind("tour");
    enterAndClose(3.25, tour);
    test::pushEventPopup(game, tour, /*messageRead=*/false, 0);
    game.waitForPopup("EventResults");
    game.settle();

    // A tour's figures are final at once: nothing counts up.
    const std::string jet = HudTopLayout::getFontSymbol("jet");
    const float before = readField(tour, &EventDataObject::previousStars);
    ASSERT_EQ(readField(tour, &EventDataObject::stars), 3.25f) << "the entry is the tour's new best";
    ASSERT_LT(before, 3.25f);
    EXPECT_TRUE(game.showsText(jet + " 3.25")) << "the new score, with its decimals";
    const std::string block = "event_results_travel_score.";
    EXPECT_EQ(game.text(block + "header.txt_title"), "Travel Score");
    EXPECT_EQ(game.text(block + "item_1.txt_label"), localized("old_high_score"));
    EXPECT_EQ(game.text(block + "item_1.txt_num"), fmt::format("{} {:.0f}", jet, before));
    EXPECT_EQ(game.text(block + "item_2.txt_label"), "New High Score");
    EXPECT_EQ(game.text(block + "item_2.txt_num"), jet + "3") << "the new high score without decimals";
    EXPECT_EQ(game.text(block + "total.txt_label"), localized("travel_points_earned"));
    EXPECT_EQ(game.text(block + "total.txt_num"), fmt::format("{}{:.2f}", jet, 3.25f - before));
    EXPECT_EQ(game.text("campaign.txt_points_num"), game.text(block + "total.txt_num"));

    EXPECT_FALSE(game.find("event_results_score_rating")) << "a tour has no rating row";
    EXPECT_FALSE(game.showsText(localized("prizes_won")));
    EXPECT_FALSE(game.showsText(localized("style_rating")));
    EXPECT_FALSE(game.find("event_results.tab_container.tabs_4")) << "a tour has no tabs";
    EXPECT_TRUE(game.isShown("container.content_results"));
    game.screenshot("EventResults-tour");
}

} // namespace
