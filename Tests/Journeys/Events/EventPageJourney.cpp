/*
 * Drives one event page through its statuses in a running game and checks which section, icons,
 * tags and texts each one shows. The fixture's showPage stores a changed event, clears the popups,
 * opens an empty dialog and puts a fresh page into its scroll view; the test then reads the
 * widgets by path. The game stays launched for the whole test, so each step starts by clearing
 * away the dialog of the step before.
 */
#include "Layouts/Events/EventPage/EventPage.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Journeys/Events/EventCardFixture.h"
#include "Tests/Support/Photographs.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "Utilities/StringUtil.h"

namespace velloquin {
namespace {

class EventPageJourney : public test::EventCardJourney {
protected:
    /// A page for the event with those changes, in a dialog of its own.
    EventPage& showPage(const std::map<std::string, std::string>& changes, bool campaign = false,
                        const std::string& tag = "")
    {
        // The page gets only the event's id in init, so the changes reach it through the stored
        // event and must be stored first.
        storeEvent(changes);
        // The wait keeps the dialog of an earlier call from being taken for the new one, which has
        // the same name.
        sceneStack().popAllPopup(false, true);
        game.waitForNoPopup();
        auto dialog = engine::make<GenericPopupSceneData>();
        dialog->setText("THE CHALLENGE");
        sceneStack().pushPopup("GenericPopup", "generic", dialog);
        // A stage: the game shows a page inside the event's own popups, never in a bare dialog.
        test::waitForPopupUnphotographed(game, "GenericPopup");
        // Held here, since a page of no height goes into no list.
        page_ = engine::make<EventPage>(campaign);
        page_->init(kEventId, "", 0, tag);
        if (page_->getPageHeight() > 0)
            sceneStack().currentPopup->getScrollView()->addData(page_);
        // Lets the list lay itself out before a test reads positions or visibility.
        game.settle();
        return *page_;
    }

    std::int64_t now() { return server.now(); }

    /// Whether the section shows the widget, wherever the list has scrolled to.
    bool shows(const std::string& path) const
    {
        // A missing widget and a hidden one both give false, so a wrong path also passes an
        // EXPECT_FALSE.
        const engine::Node* widget = game.find(path);
        return widget && widget->isVisible();
    }

private:
    // Replaced by each showPage, so the reference an earlier call returned must not be used after
    // the next one.
    engine::Ref<EventPage> page_;
};

TEST_F(EventPageJourney, EachStatusHasItsSection)
{
    const auto prize = server.product(R"({"super_type": "garment", "prize": "event_only"})");
    game.launch();

    // The values are spliced in as raw JSON, so strings carry their own quotes while numbers do
    // not.
    for (const char* unlisted : {R"("featured")", R"("entered")"})
        EXPECT_EQ(showPage({{"status", unlisted}}).getPageHeight(), 0) << unlisted;

    // The start is counted from the server's clock: 2 * 3600 is 7200 seconds ahead, and the text
    // must format that same span.
    showPage({{"status", R"("coming_soon")"}, {"entry_start_date", std::to_string(now() + 2 * 3600)}});
    EXPECT_EQ(game.text("event_info.txt_status"), "Opens in " + StringUtil::secondsToDHMFormatted(2 * 3600));
    game.screenshot("StageEventPageComingSoon");

    showPage({{"status", R"("available")"},
              {"event_type", R"("instant")"},
              {"entry_prizes", R"({"cash": 100, "diamonds": 0})"},
              {"score_prizes", R"({"4.0": {"garment": [")" + std::to_string(prize.id) + R"("]}})"}},
             false, "11 bytes ok");
    EXPECT_FALSE(shows("event_info.txt_status"));
    EXPECT_TRUE(shows("event_info.icn_cash"));
    // A prize of 0 counts as no prize, so its icon stays hidden.
    EXPECT_FALSE(shows("event_info.icn_diamonds"));
    EXPECT_EQ(game.text("event_info.tag_1.txt"), "11 bytes ok");
    EXPECT_FALSE(shows("event_info.tag.tag_2"));
    EXPECT_FALSE(shows("event_info.feature.alert"));
    EXPECT_NE(game.find("event_info.img_prize.GarmentIconLayout"), nullptr);
    EXPECT_EQ(game.text("event_info.txt_reward_prize_sub"), "Win it with a look rated 3.5");
    expectPictureFillsItsBox("event_info.feature.img");
    game.screenshot("StageEventPageOpen");

    // With both prizes set, the diamonds win the one number field: 40 is shown, not 100, and the
    // cash icon goes. The tag is one byte longer than the 11 that fit tag_1, so it moves to tag_2.
    showPage({{"status", R"("vote")"}, {"entry_prizes", R"({"cash": 100, "diamonds": 40})"}}, false, "12 bytes, no");
    EXPECT_EQ(game.text("event_info.txt_cash_num"), "40");
    EXPECT_FALSE(shows("event_info.icn_cash"));
    EXPECT_EQ(game.text("event_info.tag_2.txt"), "12 bytes, no");
    EXPECT_TRUE(shows("event_info.feature.alert"));

    // Voting ended 60 seconds ago while the status is still "vote", which is when the page says
    // results are coming.
    showPage({{"status", R"("vote")"},
              {"event_que", R"("tour")"},
              {"stars", "4.5"},
              {"voting_end_date", std::to_string(now() - 60)}},
             true);
    EXPECT_EQ(game.text("campaign_info.txt_status"), localized("localization_results_in"));
    EXPECT_EQ(game.text("campaign_info.score.txt_points_num"), "4.5");
    expectPictureFillsItsBox("campaign_info.feature.img");
    // A bounding box is in its parent's coordinates, so the parent converts it; only then can
    // nodes under different parents be compared.
    const auto rightEdgeOnScreen = [this](const engine::Node& node) {
        const engine::Rect box = node.getBoundingBox();
        return node.getParent()->convertToWorldSpace({box.maxX(), box.minY()}).x;
    };
    const engine::Node& stars = *game.waitFor("campaign_info.rating").getChildren().at(0);
    EXPECT_LE(rightEdgeOnScreen(stars), rightEdgeOnScreen(game.waitFor("campaign_info.rule")) + 1)
        << "the stars end within the page's margins, as the rule under the season does";
    game.screenshot("StageEventPageTour");

    showPage({{"status", R"("completed")"}});
    EXPECT_EQ(game.text("EventHeader.txt_title"), "THIS CHALLENGE HAS ENDED");
    EXPECT_FALSE(shows("EventHeader.txt_subtitle"));
}

} // namespace
} // namespace velloquin
