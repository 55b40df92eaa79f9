#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Engine/Render/Image.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/Results/EventResultsData.h"
#include "Layouts/Profiles/ProfileModuleLayout.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/CutShort.h"
#include "Tests/Support/EventEntries.h"
#include "Tests/Support/EventPopups.h"
#include "Tests/Support/GameDriver/Widgets.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/RatingLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace velloquin;

namespace {

constexpr int kEvent = 4;
/// The first event of a new player's welcome, whose results have no tabs.
constexpr int kWelcomeEvent = 5;
/// Long enough for every step of the reveal and its pauses.
constexpr double kWholeReveal = 30;

class ResultsJourney : public test::Journey {
protected:
    using test::Journey::Journey;

    /// Enters a dress and shoes for the player, and closes the event with the votes giving that rating.
    std::int64_t enterAndClose(double votes, int eventId = kEvent)
    {
        return test::enterAndClose(server, eventId, votes);
    }

    /// Launches on the device with the one-time offer off, which a result that missed its top prize opens as it closes.
    void launchWithoutTheOffer(const desktop::DeviceProfile& device = test::kPhone)
    {
        server.setGameData(R"({"one_time_offer_discount_percent": "0"})");
        test::GameDriver::Launch options;
        options.device.profile = device;
        game.launch(options);
    }

    /// A read result of 4.5, which wins the prizes of 3.0 and 4.0: a dress, and diamonds at each.
    void openWonResult(const desktop::DeviceProfile& device)
    {
        launchWithoutTheOffer(device);
        enterAndClose(4.5);
        openResults(/*messageRead=*/true);
        game.settle();
    }

    /// A read result of 2.0 that asks, once it is closed, whether to share the look: the question is on top.
    void openTheShareQuestion(const desktop::DeviceProfile& device)
    {
        launchWithoutTheOffer(device);
        enterAndClose(2.0);
        openResults(/*messageRead=*/true, /*afterClose=*/3);
        game.tap("btn_close");
        game.waitForPopup("EventResultSharePopup");
    }

    /// The page dots under the prize strip, in order.
    std::vector<engine::Node*> pageDots()
    {
        std::vector<engine::Node*> dots;
        if (engine::Node* strip = game.find("nav_content"))
            dots.assign(strip->getChildren().begin(), strip->getChildren().end());
        return dots;
    }

    void expectThreeDotsFifteenApart()
    {
        const auto dots = pageDots();
        ASSERT_EQ(dots.size(), 3u) << "one dot for each prize won";
        EXPECT_TRUE(game.isShown("nav_content"));
        const float width = dots[0]->getContentSize().width;
        for (std::size_t index = 1; index < dots.size(); ++index)
            EXPECT_FLOAT_EQ(dots[index]->getPositionX() - dots[index - 1]->getPositionX(), width + 15);
        for (std::size_t index = 0; index < dots.size(); ++index) {
            const auto* on = dynamic_cast<PlacableLayout*>(dots[index])->findOptional("nav_on");
            ASSERT_NE(on, nullptr);
            EXPECT_EQ(on->isVisible(), index == 0) << "dot " << index;
        }
    }

    /// The result's title stands above the look and its scenery, and the prize strip below them, each on the page's
    /// paper, where the words ran over the figure's head and its shoes.
    void expectTitleAndStripClearOfTheLook()
    {
        engine::Node* scenery = game.find("avatar_bg");
        engine::Node* title = game.find("txt_campaign_title");
        engine::Node* strip = game.find("container.prize.txt");
        ASSERT_NE(scenery, nullptr);
        ASSERT_NE(title, nullptr);
        ASSERT_NE(strip, nullptr);
        ASSERT_TRUE(game.isShown("txt_campaign_title"));
        ASSERT_TRUE(game.isShown("container.prize.txt"));
        const engine::Rect look = scenery->getWorldBoundingBox();
        EXPECT_GT(look.size.height, 0);
        EXPECT_LE(look.maxY(), title->getWorldBoundingBox().minY() + 1) << "the title runs over the look";
        EXPECT_GE(look.minY(), strip->getWorldBoundingBox().maxY() - 1) << "the prize strip runs over the look";
    }

    /// The words under the look point to the prizes, which the list beside the look holds, not one below it.
    void expectTheStripToPointToTheListBeside()
    {
        engine::Node* strip = game.find("container.prize.txt");
        engine::Node* list = game.find("container.content_results");
        ASSERT_NE(strip, nullptr);
        ASSERT_NE(list, nullptr);
        EXPECT_GE(list->getWorldBoundingBox().minX(), strip->getWorldBoundingBox().maxX() - 1);
        EXPECT_EQ(game.text("container.prize.txt"), localized("event_result_prizes_beside"));
    }

    /// Returns as soon as the results are on top, before their reveal has gone far.
    void openResults(bool messageRead = false, int afterClose = 0, int eventId = kEvent)
    {
        test::pushEventPopup(game, eventId, messageRead, afterClose);
        game.waitUntil([&] { return game.popupName() == "EventResults"; }, "the results");
    }

    /// The inbox that the results come from brings the player's data, and the top bar's banners tell of what the
    /// closed event paid; they cover the tabs until they go.
    void waitForBannersToGo()
    {
        game.settle();
        game.waitUntil([&] { return !game.isShown("NotificationLayout"); }, "the banners to go");
        game.settle();
    }

    /// A closed event with fifty looks of the player's friends beside her own, its results open on the friends' tab.
    void openFriendsTabOfFiftyFriends()
    {
        openResultsAmongFriends(50, R"({"one_time_offer_discount_percent": "0"})");
        game.tap("tabs_4.btn_3");
        game.settle();
    }

    /// A closed event with that many looks of the player's friends beside her own, its results open once the banners
    /// of what it paid have gone. The player's account has a Facebook id.
    void openResultsAmongFriends(int friends, const std::string& gameData)
    {
        server.setGameData(gameData);
        server.setAccount(R"({"facebook_id": 77})");
        game.launch();
        server.control("add_entries",
                       fmt::format(R"({{"event_id": {}, "count": {}, "relation": "friend"}})", kEvent, friends));
        enterAndClose(3.0);
        openResults(/*messageRead=*/true);
        waitForBannersToGo();
    }

    /// Flings the friends' looks until the list has asked for that many pages in all, or gives up after forty.
    void flingFriendsUntilAsked(std::size_t pages)
    {
        for (int fling = 0; fling < 40 && server.calls("GetTopLookFriends").size() < pages; ++fling) {
            game.fling("event_results.content", {0, 600});
            game.settle();
        }
    }
};

TEST_F(ResultsJourney, TheScoreCountsUpRowByRowToTheLooksRating)
{
    launchWithoutTheOffer();
    const std::int64_t look = enterAndClose(3.25);
    openResults();
    EXPECT_EQ(game.text("event_results_score_total.txt_num"), HudTopLayout::getFontSymbol("star_full") + " 0.00");

    game.advance(kWholeReveal);
    EXPECT_EQ(game.text("event_results_score_total.txt_num"), HudTopLayout::getFontSymbol("star_full") + " 3.25");
    EXPECT_EQ(game.text("event_results_score_item.txt_num"), "3.25");
    EXPECT_EQ(readField(look, &UserOutfitDataObject::lookRating), 3.25f);
    EXPECT_TRUE(game.isShown("RatingLayout"));
    game.screenshot("EventResults");

    game.tap("btn_close");
    game.waitForNoPopup();
}

TEST_F(ResultsJourney, AReadResultShowsItsFinalValuesAtOnce)
{
    launchWithoutTheOffer();
    enterAndClose(4.5);
    openResults(/*messageRead=*/true);
    EXPECT_EQ(game.text("event_results_score_total.txt_num"), HudTopLayout::getFontSymbol("star_full") + " 4.50");
}

TEST_F(ResultsJourney, AWonResultListsEachPrizeUnderItsThresholdWithADotForEach)
{
    server.setToggle("new_prize_layout", true);
    openWonResult(test::kPhone);
    expectThreeDotsFifteenApart();
    EXPECT_EQ(game.text("txt_campaign_title"), localized("new_high_score"));
    EXPECT_TRUE(game.showsText(localized("prizes_won")));
    EXPECT_TRUE(game.showsText(fmt::format("3.00 {}", localized("refine_filters_prizes"))));
    EXPECT_TRUE(game.showsText(fmt::format("4.00 {}", localized("refine_filters_prizes"))));
    EXPECT_FALSE(game.showsText(fmt::format("5.00 {}", localized("refine_filters_prizes"))));
    expectTitleAndStripClearOfTheLook();
    expectTheStripToPointToTheListBeside();
    game.screenshot("EventResults-won");
}

TEST_F(ResultsJourney, OnATabletAWonResultFillsTheModalAlike)
{
    server.setToggle("new_prize_layout", true);
    openWonResult(test::kTablet);
    expectThreeDotsFifteenApart();
    expectTitleAndStripClearOfTheLook();
    expectTheStripToPointToTheListBeside();
    game.screenshot("EventResults-won");
}

TEST_F(ResultsJourney, AWelcomeEventsResultHasNoTabsAndBeginsRightUnderTheHeader)
{
    launchWithoutTheOffer();
    enterAndClose(4.5, kWelcomeEvent);
    openResults(/*messageRead=*/true, 0, kWelcomeEvent);
    waitForBannersToGo();
    EXPECT_EQ(game.find("event_results.tab_container.tabs_4"), nullptr);
    EXPECT_EQ(game.find("event_results.tab_container.tabs_3"), nullptr);

    // The band that the tabs take elsewhere stood empty over the look and its list.
    engine::Node* header = game.find("EventResults.header");
    engine::Node* look = game.find("container.avatar_placeholder");
    engine::Node* list = game.find("container.content_results");
    ASSERT_NE(header, nullptr);
    ASSERT_NE(look, nullptr);
    ASSERT_NE(list, nullptr);
    const float underHeader = header->getWorldBoundingBox().minY();
    EXPECT_NEAR(look->getWorldBoundingBox().maxY(), underHeader, 1);
    EXPECT_NEAR(list->getWorldBoundingBox().maxY(), underHeader, 1);
    EXPECT_NEAR(look->getWorldBoundingBox().minY(), game.find("footer")->getWorldBoundingBox().maxY(), 1)
        << "the look reaches down to the footer";
    expectTitleAndStripClearOfTheLook();
    game.screenshot("EventResults-welcome");
}

/// The results as the classic interface shows them.
class ClassicResultsJourney : public ResultsJourney {
protected:
    ClassicResultsJourney() : ResultsJourney({.interfaceVersion = 2}) {}
};

TEST_F(ClassicResultsJourney, OnATabletTheScoreRowsFollowTheirHeaderAfterOneGap)
{
    openWonResult(test::kTablet);
    waitForBannersToGo();
    engine::Node* header = game.find("container.content_results.modal_subheader");
    engine::Node* votes = game.find("container.content_results.event_results_score_item");
    ASSERT_NE(header, nullptr);
    ASSERT_NE(votes, nullptr);
    // The gap is the spacer's layout, 30 of the stage's units on every device: drawn twice that on a tablet, it stood
    // as a band of empty paper between the header and its rows.
    const float gap = header->getWorldBoundingBox().minY() - votes->getWorldBoundingBox().maxY();
    EXPECT_NEAR(gap, 30 * Placer::getMinScale(), 1);
    game.screenshot("EventResults-classic-tablet");
}

/// The garments that the figure of the results on top wears, by catalogue id; empty without a figure.
std::vector<int> garmentsOnTheFigure()
{
    std::vector<int> worn;
    if (PopupScene* results = sceneStack().currentPopupAs<PopupScene>()) {
        PlacableLayout::runForEachChild(results, [&worn](engine::Node* node) {
            auto* host = dynamic_cast<AvatarPlacableLayout*>(node);
            if (!host || !host->getAvatar() || !host->getAvatar()->isVisible())
                return;
            for (const auto& garment : host->getAvatar()->getGarmentsNoDefaults())
                worn.push_back(garment->catalogueId);
        });
    }
    std::ranges::sort(worn);
    return worn;
}

TEST_F(ResultsJourney, ALookDressedOnTheDeviceShowsWithTheGarmentsItsCatalogueKnows)
{
    // A look may name a garment that this device's catalogue does not have yet; it is dressed without it.
    server.setGameData(R"({"one_time_offer_discount_percent": "0", "isrendered_avatar_available": "false"})");
    game.launch();
    const std::int64_t look = enterAndClose(3.0);
    openResults(/*messageRead=*/true);
    waitForBannersToGo();
    const std::vector<std::int32_t> entered = readField(look, &UserOutfitDataObject::garments);
    std::vector<int> worn(entered.begin(), entered.end());
    std::ranges::sort(worn);
    ASSERT_EQ(worn.size(), 2u);
    ASSERT_TRUE(std::ranges::includes(garmentsOnTheFigure(), worn));
    const engine::Ref<EventResultsData> data(
        sceneStack().currentPopupAs<PopupScene>()->sceneDataAs<EventResultsData>());
    game.tap("btn_close");
    game.waitForNoPopup();

    constexpr std::int32_t kUnknownGarment = 987654;
    ASSERT_FALSE(readGarments(kUnknownGarment));
    ModelsCache::singleton()->storeModels(parseJson(fmt::format(
        R"([{{"$": "UserOutfitData", "id": {}, "user_id": "{}", "event_id": {}, "look_rating": 3,
              "garments": [{}, {}, {}]}}])",
        look, server.account()["id"].GetInt(), kEvent, entered[0], entered[1], kUnknownGarment)));

    const auto again = engine::make<EventResultsData>();
    again->eventId = data->eventId;
    again->messageData = data->messageData;
    again->messageRead = true;
    again->messageId = data->messageId;
    sceneStack().pushPopup("EventResults", "modal", again, kReplacePrevious);
    game.waitForPopup("EventResults");
    game.settle();
    EXPECT_TRUE(std::ranges::includes(garmentsOnTheFigure(), worn))
        << "the figure waited for a garment that was never asked for";
    auto* share = dynamic_cast<PlacableButton*>(game.find("btn_set_2.btn_2"));
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->isEnabled()) << "the share button waits for the figure";
}

TEST_F(ResultsJourney, EachListTabAsksOnceAndTheClanTabOfAPlayerInNoClanShowsOneRowAndAsksNothing)
{
    openResultsAmongFriends(3, R"({"one_time_offer_discount_percent": "0", "socail_features_enabled": true})");

    game.tap("tabs_4.btn_2");
    game.settle();
    ASSERT_EQ(server.calls("ViewResultsAndGetRewards").size(), 1u);
    EXPECT_EQ(server.calls("ViewResultsAndGetRewards")[0]["event_id"], std::to_string(kEvent));
    EXPECT_TRUE(game.isShown("event_results.content.ProfileModuleLayout"));
    EXPECT_FALSE(game.isShown("container.content_results"));
    game.screenshot("EventResults-top-looks");

    game.tap("tabs_4.btn_3");
    game.settle();
    ASSERT_EQ(server.calls("GetTopLookFriends").size(), 1u);
    EXPECT_EQ(server.calls("GetTopLookFriends")[0]["offset"], "0");
    EXPECT_EQ(server.calls("GetTopLookFriends")[0]["limit"], "24");
    EXPECT_TRUE(game.isShown("event_results.content.ProfileModuleLayout"));

    // Back on a tab already listed: its looks again, without asking.
    game.tap("tabs_4.btn_2");
    game.settle();
    EXPECT_EQ(server.calls("ViewResultsAndGetRewards").size(), 1u);
    EXPECT_TRUE(game.isShown("event_results.content.ProfileModuleLayout"));

    game.tap("tabs_4.btn_4");
    game.settle();
    EXPECT_TRUE(server.calls("GetClanTopLooks").empty());
    EXPECT_TRUE(game.isShown("clan_profile_empty"));
    EXPECT_EQ(game.text("clan_profile_empty.txt"), localized("clan_top_looks_not_in_clan"));
    EXPECT_FALSE(game.find("event_results.content.ProfileModuleLayout"));

    game.tap("tabs_4.btn_1");
    game.settle();
    EXPECT_TRUE(game.isShown("container.content_results"));
    EXPECT_FALSE(game.isShown("event_results.content"));

    // Back on a list, its cards take touches again: one opens its look.
    game.tap("tabs_4.btn_3");
    game.settle();
    game.tap("event_results.content.ProfileModuleLayout.btn");
    game.waitForPopup("ModalLookPopupScene");
}

TEST_F(ResultsJourney, TheFriendsListAsksForEachNextPageFromTheCardsItHas)
{
    openFriendsTabOfFiftyFriends();
    // The player's own look is among her friends' looks: 51 in all, in pages of 24.
    for (const std::size_t pages : {2u, 3u, 4u})
        flingFriendsUntilAsked(pages);
    const auto asked = server.calls("GetTopLookFriends");
    ASSERT_GE(asked.size(), 3u);
    EXPECT_EQ(asked[0]["offset"], "0");
    EXPECT_EQ(asked[1]["offset"], "24");
    EXPECT_EQ(asked[2]["offset"], "48");
    if (asked.size() > 3) {
        EXPECT_EQ(asked[3]["offset"], "51") << "an empty page leaves the offset where it was";
    }
}

/// A further page of friends' looks that goes unanswered, by a server notice or by a return from the background that
/// drops it, leaves the list ready for the next: the next scroll to its end asks for the same page again.
class FriendsPageCutShort : public ResultsJourney, public testing::WithParamInterface<bool /*byANotice*/> {};

TEST_P(FriendsPageCutShort, TheNextScrollAsksForTheSamePageAgain)
{
    openFriendsTabOfFiftyFriends();
    ASSERT_EQ(server.calls("GetTopLookFriends").size(), 1u);

    const bool byANotice = GetParam();
    test::prepareCutShort(game, server, "GetTopLookFriends", byANotice);
    flingFriendsUntilAsked(2);
    ASSERT_EQ(server.calls("GetTopLookFriends").size(), 2u);
    test::cutShort(game, byANotice);
    game.settle();
    EXPECT_TRUE(game.isShown("event_results.content.ProfileModuleLayout")) << "the cards of the first page stay";

    flingFriendsUntilAsked(3);
    const auto asked = server.calls("GetTopLookFriends");
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[1]["offset"], "24");
    EXPECT_EQ(asked[2]["offset"], "24");
}

INSTANTIATE_TEST_SUITE_P(ResultsJourney, FriendsPageCutShort, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ByANotice" : "ByAReturn"; });

/// The page waits in the client's queue behind another screen's call that meets a server notice, and goes with it: no
/// return from the background follows, and the list asked for no page again.
TEST_F(ResultsJourney, AFriendsPageThatANoticeOnAnotherCallDroppedIsAskedForAgainByTheNextScroll)
{
    openFriendsTabOfFiftyFriends();
    ASSERT_EQ(server.calls("GetTopLookFriends").size(), 1u);

    auto* list = game.find<PlacableScrollView>("event_results.content");
    ASSERT_NE(list, nullptr);
    test::noticeOnAnotherCallBeforeEachPage(game, server, *list, [&] { flingFriendsUntilAsked(2); });

    const std::size_t asked = server.calls("GetTopLookFriends").size();
    flingFriendsUntilAsked(asked + 1);
    EXPECT_EQ(server.calls("GetTopLookFriends").size(), asked + 1) << "the next scroll asks again";
}

TEST_F(ResultsJourney, ListsOnlyWithTheClanTabFirstReopensARememberedClanTabAsTopLooksWhenSocialIsOff)
{
    server.setGameData(R"({"one_time_offer_discount_percent": "0", "results_filter_priority": [3, 1],
                            "socail_features_enabled": false})");
    game.launch();
    enterAndClose(3.0);
    // The lists open from the finished event's card in the events feed, which has brought the event's model.
    callServer(&game, "GetUserEventStories", {});
    game.settle();
    const std::string title = readField(kEvent, &EventDataObject::moduleHeaderTitle);
    ASSERT_FALSE(title.empty()) << "the feed sends its finished events";
    const auto data = engine::make<EventResultsData>();
    data->eventId = kEvent;
    data->resultsMode = static_cast<int>(EventResultsData::Mode::ListsOnly);
    data->resultsUserId = server.account()["id"].GetInt();
    data->selectedTab = 1; // the clan tab, first in lists-only mode
    sceneStack().pushPopup("EventResults", "modal", data, {.removePrevious = true, .hidePrevious = true});
    game.waitForPopup("EventResults");

    // Clan, top looks, and an empty third tab; the clan tab unlabelled and dead without social features.
    EXPECT_EQ(game.text("tabs_3.btn_1"), "");
    EXPECT_EQ(game.text("tabs_3.btn_2"), "TOP LOOKS");
    EXPECT_EQ(game.text("tabs_3.btn_3"), "");
    EXPECT_TRUE(server.calls("GetClanTopLooks").empty());
    ASSERT_EQ(server.calls("ViewResultsAndGetRewards").size(), 1u);
    EXPECT_EQ(data->selectedTab, 2);
    EXPECT_TRUE(game.isShown("event_results.content.ProfileModuleLayout"));
    EXPECT_EQ(game.text("EventResults.header.txt_title"), title);
    game.screenshot("EventResults-lists-only");
}

/// Shares the player's look in the event, dressed in those garments, and reads the card that reached the share sheet.
class ShareCardJourney : public ResultsJourney {
protected:
    struct Card {
        engine::Ref<engine::Image> picture;
        /// The card laid out as it was drawn.
        engine::Ref<PlacableLayout> layout;
        float scale = 1;

        /// The box of the card's widget, in the picture's pixels.
        engine::Rect boxOf(const char* name) const
        {
            engine::Node* node = layout->find(name);
            const engine::Rect box = node->getBoundingBox();
            // In the card's own units, wherever the widget lies among its groups.
            const engine::Vec2 corner = layout->convertToNodeSpace(node->getParent()->convertToWorldSpace(box.origin));
            const float height = layout->getContentSize().height;
            return {corner.x * scale, (height - corner.y - box.size.height) * scale, box.size.width * scale,
                    box.size.height * scale};
        }
        /// How many pixels of the box are in ink, or in the accent's rose.
        int count(const char* name, bool (*wanted)(engine::Color4)) const { return count(boxOf(name), wanted); }
        int count(const engine::Rect& box, bool (*wanted)(engine::Color4)) const
        {
            int found = 0;
            for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y) {
                for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x)
                    found += wanted(picture->getPixel(x, y));
            }
            return found;
        }
    };

    static bool isInk(engine::Color4 pixel) { return pixel.r < 160 && pixel.g < 160 && pixel.b < 160; }
    static bool isRose(engine::Color4 pixel) { return pixel.r > 150 && pixel.g < 110 && pixel.b < 130; }

    Card shareLook(std::int32_t first, std::int32_t second, bool beaten)
    {
        launchWithoutTheOffer();
        std::string ratings;
        if (beaten) {
            // Three better looks keep the player's out of the top three.
            const GameJSONValue added = server.control(
                "add_entries", fmt::format(R"({{"event_id": {}, "count": 3, "relation": "stranger"}})", kEvent));
            for (const GameJSONValue& id : added["look_ids"].elements())
                ratings += fmt::format(R"("{}": 5, )", id.GetInt64());
        }
        const std::int64_t look = test::enterLook(server, kEvent, first, second);
        server.control("close_event",
                       fmt::format(R"({{"event_id": {}, "voting_ratings": {{{}"{}": 3}}}})", kEvent, ratings, look));
        openResults(/*messageRead=*/true);
        game.settle();
        game.tap("btn_set_2.btn_2");
        game.waitUntil([&] { return !game.serviceCalls("showShareOptions").empty(); }, "the share sheet");

        Card card;
        card.picture =
            engine::Image::load((game.dataFolder() / game.serviceCalls("showShareOptions")[0].back()).string());
        card.layout = PlacableLayout::createAndParseLayout("share");
        if (card.picture)
            card.scale = card.picture->getWidth() / card.layout->getContentSize().width;
        return card;
    }
};

TEST_F(ShareCardJourney, ALogoShowsOnlyForAHouseWithAWebsiteAndTheLookFillsItsBox)
{
    // In the look's order: a designer's dress, whose house has a website, then shoes of the game's own label.
    const auto dress = server.product(R"({"type": "Dresses", "brand_id": 12})");
    const auto shoes = server.product(R"({"type": "Shoes", "brand_id": 261})");
    const Card card = shareLook(dress.id, shoes.id, /*beaten=*/false);
    ASSERT_TRUE(card.picture);
    // The one logo stands in the middle of the row, between the boxes of the second and third places.
    engine::Rect middleOfRow = card.boxOf("logo_0");
    middleOfRow.origin.x =
        (card.boxOf("logo_1").center().x + card.boxOf("logo_2").center().x) / 2 - middleOfRow.size.width / 2;
    EXPECT_GT(card.count(middleOfRow, isInk), 0) << "the designer's wordmark";
    EXPECT_EQ(card.count("logo_0", isInk), 0) << "a house without a website shows no logo";
    EXPECT_EQ(card.count("logo_3", isInk), 0);
    const engine::Rect look = card.boxOf("avatar_placeholder");
    const engine::Color4 middle =
        card.picture->getPixel(static_cast<int>(look.center().x), static_cast<int>(look.center().y));
    EXPECT_FALSE(middle.r > 240 && middle.g > 240 && middle.b > 240) << "the look, not blank paper";
    // A top look carries its tag.
    EXPECT_GT(card.count("label", isRose), 0);
}

TEST_F(ShareCardJourney, TheLogosAreWideEnoughToReadAndTheCardEndsUnderTheirRow)
{
    game.launch();
    const engine::Ref<PlacableLayout> card = PlacableLayout::createAndParseLayout("share");
    // The stage's units as this device draws them: the card's own width is 768 of them.
    const float width = card->getContentSize().width;
    const float unit = width / 768;
    std::vector<engine::Rect> logos;
    while (const auto* logo = card->findOptional<engine::Node>(fmt::format("logo_{}", logos.size())))
        logos.push_back(logo->getBoundingBox());
    ASSERT_GE(logos.size(), 4u);
    for (const engine::Rect& box : logos) {
        // A wordmark is a long word on a wide picture: in a box of less than a fifth of the card across, its letters
        // came out a few pixels high on a phone's share sheet.
        EXPECT_GE(box.size.width, width / 5);
        EXPECT_GE(box.size.height, box.size.width / 2);
        EXPECT_FLOAT_EQ(box.minY(), logos[0].minY()) << "the logos stand in one row";
    }
    // Under the row is a margin of paper, not a band that only a look of many garments would fill.
    EXPECT_LE(logos[0].minY() - card->find("bg")->getBoundingBox().minY(), 24 * unit);
}

TEST_F(ShareCardJourney, ALookOutsideTheTopThreeCarriesNoTopLookTag)
{
    const auto dress = server.product(R"({"type": "Dresses", "brand_id": 12})");
    const auto shoes = server.product(R"({"type": "Shoes", "brand_id": 261})");
    const Card card = shareLook(dress.id, shoes.id, /*beaten=*/true);
    ASSERT_TRUE(card.picture);
    EXPECT_EQ(card.count("label", isRose), 0);
}

TEST_F(ResultsJourney, TheLookShowingAgainWhileACardIsMadeStartsNoSecondCardAndNoCardReachesTheClosedScreen)
{
    launchWithoutTheOffer();
    enterAndClose(2.0);
    // The look is dressed here when the results open, and comes as the server's picture on the return from the
    // background, as when the game data that allows such pictures arrives late: the look shows twice.
    writeModel<GameDataObject>()->isrenderedAvatarAvailable = false;
    openResults(/*messageRead=*/true);
    game.settle();
    const auto* share = game.find<PlacableButton>("btn_set_2.btn_2");
    ASSERT_NE(share, nullptr);
    ASSERT_TRUE(share->isEnabled()) << "the dressed look is shown";

    // The card waits for its picture of the look.
    game.holdReply("/look/share/");
    game.tap("btn_set_2.btn_2");
    EXPECT_FALSE(share->isEnabled());
    writeModel<GameDataObject>()->isrenderedAvatarAvailable = true;
    game.background();
    game.foreground();
    game.settle();
    EXPECT_FALSE(share->isEnabled()) << "a card is still being made";
    game.tap("btn_set_2.btn_2");

    game.tap("btn_close");
    game.waitForNoPopup();
    game.releaseReplies();
    game.settle();
    EXPECT_TRUE(game.serviceCalls("showShareOptions").empty()) << "a card whose screen has gone shares nothing";
}

TEST_F(ResultsJourney, ClosingCanAskToShareTheLookWhoseCardReachesTheShareSheetOnce)
{
    openTheShareQuestion(test::kPhone);

    game.doubleTap("footer.btn_2");
    game.settle();
    const auto shares = game.serviceCalls("showShareOptions");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].at(0), "2");
    // The sheet keeps the card as a PNG of the size it was given, named as the line's last field.
    const std::filesystem::path kept = game.dataFolder() / shares[0].back();
    ASSERT_TRUE(std::filesystem::is_regular_file(kept)) << kept;
    std::ifstream png(kept, std::ios::binary);
    std::string header(24, '\0');
    png.read(header.data(), static_cast<std::streamsize>(header.size()));
    EXPECT_EQ(header.substr(1, 3), "PNG");
    const auto bigEndian = [&header](std::size_t at) {
        return (static_cast<unsigned char>(header[at]) << 24) | (static_cast<unsigned char>(header[at + 1]) << 16) |
               (static_cast<unsigned char>(header[at + 2]) << 8) | static_cast<unsigned char>(header[at + 3]);
    };
    EXPECT_EQ(std::to_string(bigEndian(16)), shares[0].at(2));
    EXPECT_EQ(std::to_string(bigEndian(20)), shares[0].at(3));
    game.tap("footer.btn_1");
    game.waitForNoPopup();
}

TEST_F(ResultsJourney, OnATabletTheShareQuestionShowsItsWordsUnderTheCardWhole)
{
    openTheShareQuestion(test::kTablet);

    // The card, drawn at the phone's width, left no room under it on the tablet's shorter stage: the question sat
    // below the dialog's foot, where only a drag of the card would bring it up.
    engine::Node* words = game.find("[=" + localized("event_result_share_body") + "]");
    ASSERT_NE(words, nullptr);
    const engine::Rect whole = words->getWorldBoundingBox();
    const engine::Rect seen = test::widgets::visibleArea(*words);
    EXPECT_GT(whole.size.height, 0);
    EXPECT_FLOAT_EQ(seen.size.height, whole.size.height) << "the question under the card is cut off";
    EXPECT_TRUE(game.isShown("EventShareLayout.avatar_placeholder"));
    game.tap("footer.btn_1");
    game.waitForNoPopup();
}

TEST_F(ResultsJourney, TheShareCardCentresItsLogosAndSetsTheGamesMarkOnASeal)
{
    openTheShareQuestion(test::kTablet);

    // The look wears fewer brands than the row has boxes: each logo stood in the box of its garment's place, so
    // the row of them leant to one side of the card.
    auto* card = game.find<PlacableLayout>("EventShareLayout");
    ASSERT_TRUE(card);
    const engine::Rect whole = card->getWorldBoundingBox();
    float left = whole.maxX();
    float right = whole.minX();
    int logos = 0;
    for (int index = 0; auto* box = card->findOptional<DynamicButton>(fmt::format("logo_{}", index)); ++index) {
        if (box->getImageURL().empty())
            continue;
        ++logos;
        left = std::min(left, box->getWorldBoundingBox().minX());
        right = std::max(right, box->getWorldBoundingBox().maxX());
    }
    ASSERT_GT(logos, 0);
    ASSERT_LT(logos, 4) << "a look with a box for every logo shows nothing of the row's centring";
    EXPECT_NEAR(left - whole.minX(), whole.maxX() - right, 1) << "the logos' row is off the card's middle";

    // The mark, a lone serif letter, read as a stray one over the picture's scenery: it stands on a seal of its own.
    const engine::Node* top = card->findOptional("type_top");
    const std::string group = top && top->isVisible() ? "type_top" : "type_generic";
    const engine::Node* seal = card->findOptional(group + ".seal");
    const engine::Node* mark = card->findOptional(group + ".txt_logo");
    ASSERT_TRUE(seal && mark);
    EXPECT_TRUE(seal->isVisible());
    const engine::Rect disc = seal->getWorldBoundingBox();
    const engine::Rect letter = mark->getWorldBoundingBox();
    EXPECT_TRUE(disc.contains(letter.origin) && disc.contains({letter.maxX(), letter.maxY()}))
        << "the mark stands beside its seal";
    game.tap("footer.btn_1");
    game.waitForNoPopup();
}

} // namespace

namespace {

/// A card of the lists made again as its cell comes back into view opens its look in place of the results, which come
/// back as they stood when the look closes. The share question that follows the results' close came up in place of the
/// look, the moment the look replaced them; it now follows the close, once.
TEST_F(ResultsJourney, ALookOpenedInPlaceOfTheResultsShowsAndTheShareQuestionWaitsForTheirClose)
{
    launchWithoutTheOffer();
    const std::int64_t look = enterAndClose(2.0);
    openResults(/*messageRead=*/true, /*afterClose=*/3);
    game.settle();
    // As the lists' lazy cells make their cards again: one that opens the look in place of the popup under it.
    auto* card = engine::create<ProfileModuleLayout>(look, "", /*replacePrevious=*/true);
    card->parseIfEmpty();
    card->setUserProfileDataFromCachedObject();
    sceneStack().currentPopup->addChild(card);
    game.settle(); // The card opens its look once its picture has come.
    card->handleButtonPress(nullptr);
    game.settle();
    ASSERT_EQ(game.popupName(), "ModalLookPopupScene");

    sceneStack().popPopup();
    game.waitUntil([&] { return game.popupName() == "EventResults"; }, "the results back");
    game.settle();
    game.tap("btn_close");
    game.waitForPopup("EventResultSharePopup");
    EXPECT_EQ(sceneStack().getPopupCount(), 1);
}

} // namespace
