/*
 * Opens the event card in several states and checks what it shows and where it leads: an open
 * event, a tour, the older prize rows, a phone and a tablet, and a prize garment whose event runs
 * or is over. Each test launches the game, stores the fixture's default event with its own
 * changes, and only then opens the card. What the card hands on is read from RoomStandIn::lastData
 * or from the data of the popup that follows it. Toggles, products and canned replies are set
 * before the launch.
 */
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopup/EventDetailsPopup.h"
#include "Layouts/PopupScenes/Shop/ModalItemPopupData.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Journeys/Events/EventCardFixture.h"
#include "Tests/Support/GameDriver/Widgets.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableLabel.h"
#include "Utilities/StringUtil.h"

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class EventCard : public test::EventCardJourney {};

TEST_F(EventCard, AnOpenEventShowsItsThemeRulesRewardsAndPrizesAndStylesALook)
{
    server.setToggle("new_prize_layout", true);
    // The reply's array reaches the room as one string joined by commas, "2001,2002", which the
    // last check of this test reads.
    server.reply("InitializeEvent", R"({"valid_garments": ["2001", "2002"]})");
    game.launch();
    storeEvent();
    openCard(detailsData());

    EXPECT_EQ(game.text("container.header.txt_title"), "Garden Party");
    // The order follows the fixture's event: a title and text for the theme, the same for the
    // rules, a title with two info rows for cash and diamonds, then the prizes' title with a
    // header and an item for each of the two ratings. That makes 2 + 2 + 3 + 5 = 12 rows.
    EXPECT_EQ(rows(), (std::vector<std::string>{"event_details_title_1", "event_details_text", "event_details_title_2",
                                                "event_details_text", "event_details_title_2", "event_details_info",
                                                "event_details_info", "event_details_title_2",
                                                "event_details_section_header", "event_details_prize_item_2",
                                                "event_details_section_header", "event_details_prize_item_2"}));
    EXPECT_THAT(rowTexts("event_details_title_1", "txt_title"), ElementsAre("Fall 2026 Challenge"));
    // The headers come from the keys of score_prizes: "4.0" is written with two decimals, while
    // the highest, "5.8", gets a wording of its own in place of the number.
    EXPECT_THAT(rowTexts("event_details_section_header", "txt_title"), ElementsAre("4.00 Prizes", "TOP LOOK PRIZES"));
    // The card's section titles read alike, in capitals: the prizes' title, whose text the filter panel shares, stood
    // in small letters under the capitals of the others.
    const std::vector<std::string> titles = rowTexts("event_details_title_2", "txt_title");
    // This has to stop the test on a wrong count, as back() on an empty vector is undefined.
    ASSERT_THAT(titles, SizeIs(3));
    EXPECT_EQ(titles.back(), StringUtil::getUpperString(localized("prizes")));
    for (const std::string& title : titles)
        EXPECT_EQ(title, StringUtil::getUpperString(title));
    // Without a web link the entry stands on the wide button, btn_action_3, and btn_action_1 stays
    // hidden.
    EXPECT_TRUE(game.isShown("btn_action_3"));
    EXPECT_FALSE(game.isShown("btn_action_1"));
    game.screenshot("EventDetailsPopup");

    game.tap("btn_action_3");
    game.waitUntil([] { return test::RoomStandIn::lastData != nullptr; }, "the room");
    EXPECT_THAT(server.calls("InitializeEvent"), SizeIs(1));
    // The cast gives null for scene data of another type, so the check after it also proves which
    // kind of data the card handed over.
    const auto* room = dynamic_cast<EventStyleSceneData*>(test::RoomStandIn::lastData.get());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->eventId, kEventId);
    EXPECT_EQ(room->validGarmentIds, "2001,2002");
}

/// The older rows tell under each prize the rating that wins it, a garment's beside its price and a diamonds prize's
/// above its stars.
TEST_F(EventCard, TheOlderPrizeRowsTellTheRatingThatWinsEachPrize)
{
    // This test leaves new_prize_layout alone, and the prizes then come as event_details_prize
    // rows; the tests that switch it on look for event_details_prize_item rows.
    const auto prize = server.product(R"({"super_type": "garment", "prize": "event_only"})");
    game.launch();
    storeEvent({{"score_prizes",
                 R"({"4.0": {"garment": [")" + std::to_string(prize.id) + R"("]}, "5.8": {"diamonds": ["50"]}})"}});
    openCard(detailsData());
    game.scrollTo("event_details_prize");
    game.screenshot("EventDetailsPopupOlderPrizes");

    std::vector<std::string> ratingLines;
    // rowTexts reads one named widget, but the rating stands in a different place for a garment
    // than for diamonds, so this looks at every label under the row.
    for (const ScrollCell* cell : sceneStack().currentPopup->getScrollView()->getCells()) {
        for (engine::Node* child : cell->getChildren()) {
            auto* row = dynamic_cast<PlacableLayout*>(child);
            if (!row || row->layoutName != "event_details_prize")
                continue;
            PlacableLayout::runForEachChild(row, [&](engine::Node* node) {
                const auto* label = dynamic_cast<const PlacableLabel*>(node);
                bool shown = label != nullptr;
                // The climb goes from the label up to the row, and one hidden node on the way ends
                // it with shown false. A label's own flag would not do, since it can be set while
                // a parent hides the label. For a node that is no label, shown is false from the
                // start, which also keeps the next condition from using a null label.
                for (const engine::Node* at = node; shown && at != row; at = at->getParent())
                    shown = at->isVisible();
                if (shown && label->getText().find("rating to win") != std::string::npos)
                    ratingLines.push_back(label->getText());
            });
        }
    }
    // The match is exact in number and order, so a rating line shown twice in a row, or one
    // missing, fails it.
    EXPECT_THAT(ratingLines,
                ElementsAre(testing::HasSubstr("4.0 rating to win"), testing::HasSubstr("5.8 rating to win")));
}

/// The card of an open event has no alert: its list runs from the header down to the footer, and its rows show there.
class EventCardOnEachDevice : public test::EventCardJourney,
                              public testing::WithParamInterface<desktop::DeviceProfile> {};

TEST_P(EventCardOnEachDevice, TheListOfACardWithoutAnAlertReachesTheFooter)
{
    game.launch({.device = {.profile = GetParam()}});
    storeEvent();
    openCard(detailsData());
    game.settle();
    EXPECT_FALSE(game.isShown("alert_container"));
    PlacableScrollView* list = sceneStack().currentPopup->getScrollView();
    ASSERT_NE(list, nullptr);
    // Heights grow upwards here: the list's top, maxY, has to meet the header's lower edge, and
    // its bottom, minY, the footer's upper edge, each to within 1.
    const engine::Rect box = list->getWorldBoundingBox();
    EXPECT_NEAR(box.maxY(), game.find("EventDetailsPopup.header")->getWorldBoundingBox().minY(), 1);
    EXPECT_NEAR(box.minY(), game.find("EventDetailsPopup.container.footer")->getWorldBoundingBox().maxY(), 1)
        << "the list ends above a panel that is not there";
    // The prizes, the last rows, are drawn in full below the rewards for entering.
    game.scrollTo("event_details_prize");
    const engine::Rect shown = test::widgets::visibleArea(*game.find("event_details_prize"));
    // A clipped row shows less than its full height: one 120 tall with 30 of it hidden would give
    // 90 and fail.
    EXPECT_NEAR(shown.size.height, game.find("event_details_prize")->getWorldBoundingBox().size.height, 1);
    game.screenshot("EventDetailsPopup-open");
}

INSTANTIATE_TEST_SUITE_P(EventCard, EventCardOnEachDevice, testing::Values(test::kPhone, test::kTablet),
                         [](const testing::TestParamInfo<desktop::DeviceProfile>& info) {
                             // Names must differ within a suite, so a second phone or tablet
                             // profile among the values would need a longer name here.
                             return std::string(info.param.isTablet ? "Tablet" : "Phone");
                         });

TEST_F(EventCard, EntryRewardsShowTheirAmountsAsPlainNumbers)
{
    game.launch();
    storeEvent({{"entry_prizes", R"({"cash": 1500, "diamonds": 12000})"}});
    openCard(detailsData());
    // The space after the digits matters: "1500 " rules out both "1,500" and a longer number such
    // as "15000". Cash is expected before diamonds.
    EXPECT_THAT(rowTexts("event_details_info", "txt_title"),
                ElementsAre(testing::StartsWith("1500 "), testing::StartsWith("12000 ")));
}

TEST_F(EventCard, TheBackKeyAndASwipeCloseTheCardAndTellItsOpener)
{
    game.launch();
    storeEvent(
        {{"sub_email_subscribe_link", R"("example.org/letters")"}, {"sub_webpage_link_2", R"("example.org/more")"}});
    auto data = detailsData();
    const auto close = handler("close");
    data->closeHandler = close;
    openCard(data);
    EXPECT_EQ(game.text("btn_action_2"), "SIGN UP");
    EXPECT_TRUE(game.isShown("btn_action_1"));
    EXPECT_FALSE(game.isShown("event_details.btn_action_3"));

    game.back();
    game.waitForNoPopup();
    EXPECT_EQ(taps["close"], 1);

    // The same data and handler serve both openings, so the count goes on from 1 to 2. A close
    // that told its opener twice would show up in either check.
    openCard(data);
    game.fling("container.header.txt_title", {400, 0});
    game.waitForNoPopup();
    EXPECT_EQ(taps["close"], 2);
}

TEST_F(EventCard, ATourShowsTheBestRatingInItsStarsAndNoTime)
{
    game.launch();
    storeEvent({{"event_que", R"("tour")"}, {"stars", "3.5"}});
    openCard(detailsData());
    EXPECT_THAT(rowTexts("event_details_title_2", "txt_title"), testing::Contains("YOUR BEST RATING"));
    EXPECT_THAT(rowTexts("event_details_info_campaign", "txt_rating_title"),
                ElementsAre(HudTopLayout::getFontSymbol("jet") + " 3.5"));
    EXPECT_EQ(game.text("type.txt"), HudTopLayout::getFontSymbol("jet"));
    // The tags stay hidden although the fixture's entry and voting dates still lie ahead, so it is
    // the tour that leaves the time out.
    EXPECT_FALSE(game.isShown("tag.tag_1"));
    EXPECT_FALSE(game.isShown("tag.tag_2"));
    // A tour's card lists no prizes of its own.
    EXPECT_THAT(rowTexts("event_details_title_2", "txt_title"),
                testing::Not(testing::Contains(StringUtil::getUpperString(localized("prizes")))));
    game.screenshot("EventDetailsPopupTour");
}

/// A reward that the shop sells elsewhere is the prize of an event that still runs: its card opens it as a prize, which
/// is not sold there. Once the event is over, the card opens it as any garment, which the shop may sell.
TEST_F(EventCard, APrizeGarmentOpensAsAPrizeWhileTheEventRuns)
{
    server.setToggle("new_prize_layout", true);
    // The garment is for sale and not owned, so a page without a way to buy it can be put down to
    // its being opened as a prize.
    const auto prize = server.product(R"({"type": "Dresses", "prize": "for_sale", "owned": false})");
    game.launch();
    struct Case {
        const char* status;
        bool asPrize;
    };
    // All the cases run in one launch: each pass stores the event again under the same id with
    // another status, then opens a new card on it.
    for (const Case& shown : {Case{"available", true}, Case{"vote", true}, Case{"completed", false}}) {
        SCOPED_TRACE(shown.status);
        // The status is a plain word here and needs quotes to become a JSON string: vote is stored
        // as "vote".
        storeEvent({{"status", std::string("\"") + shown.status + "\""},
                    {"score_prizes", R"({"4.0": {"garment": [")" + std::to_string(prize.id) + R"("]}})"}});
        openCard(detailsData());
        game.scrollTo("event_details_prize_item_1.btn");
        game.tap("event_details_prize_item_1.btn");
        game.waitUntil([] { return sceneStack().isCurrentPopup("ModalItemPopupScene"); }, "the garment's page");
        const auto* page = sceneStack().currentPopup->sceneDataAs<ModalItemPopupData>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->id, prize.id);
        EXPECT_EQ(page->fromPrize, shown.asPrize);
        // Either widget ends the wait, not just the expected one, so a page of the wrong kind
        // fails the check below instead of running into a timeout.
        game.waitUntil([this] { return game.isShown("txt_alert") || game.isShown("btn_buy"); }, "its availability");
        game.settle();
        EXPECT_EQ(game.isShown("txt_alert"), shown.asPrize) << "not sold from the card";
        // The next pass must start with no popup open, or its card would be pushed over this
        // garment's page.
        sceneStack().popAllPopup();
        game.waitForNoPopup();
    }
}

} // namespace
} // namespace velloquin
