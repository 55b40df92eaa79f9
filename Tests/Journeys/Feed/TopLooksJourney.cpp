#include "Data/Json/GameJSONValue.h"
#include "Layouts/Feed/HotLookModuleLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Network/ServerCall.h"
#include "Tests/Journeys/Feed/FeedWorld.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/Photographs.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/GuidedFlowUtil.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

using namespace velloquin;

namespace {

// Its looks are the first three that the server returns, and the strip opens on it.
constexpr long kShownEvent = 1;
// Its looks are the fourth and fifth that the server returns.
constexpr long kOtherEvent = 2;
/// An event of the sample feed's stories, whose looks the strip does not have.
constexpr long kEventWithoutLooks = 3;
// A second such event lets one request be refused while the other is answered.
constexpr long kSecondEventWithoutLooks = 4;

/// An empty scene of the hub's name holds the strip alone, with the looks that the test chooses; the hub's own strip
/// is tried in the journeys of what's hot.
struct StandInHub : PushedSceneBase {
    StandInHub() { layoutName = "base"; }
};

/// The strip, with looks that the server has sent.
class TopLooks : public test::Journey {
protected:
    /// The strip offers the events in that order, with looks for the shown event and the other one.
    HotLookModuleLayout& open(const std::vector<long>& events = {kOtherEvent, kShownEvent})
    {
        test::FrameworkRig::standIn<StandInHub>({"WhatsHotLevelOne"});
        game.launch();
        SwitchSceneManager::switchScene(SceneType::Home);
        game.waitForScene("WhatsHotLevelOne");
        test::cacheAllStories(game);
        // A garment known to be worn in looks is needed, or the request for related outfits would
        // bring nothing to fill the strip.
        const auto product = server.product(R"({"in_looks": true})");
        callServer(&server, "GetRelatedOutfit", {{"garment_id", std::to_string(product.id)}},
                   [this](const GameJSONValue& data, bool, bool) {
                       // The ids are kept in the reply's order, on which the split into the two
                       // events' looks and the later comparisons depend.
                       for (const GameJSONValue& id : data["UserOutfitData"].elements())
                           looks.push_back(id.GetInt64());
                   });
        game.settle();
        // Five are needed: looks 0 to 2 go to the shown event, looks 3 and 4 to the other one.
        EXPECT_GE(looks.size(), 5u);
        const std::vector<long long> first(looks.begin(), looks.begin() + 3);
        const std::vector<long long> second(looks.begin() + 3, looks.begin() + 5);
        auto* strip = createLayout<HotLookModuleLayout>(
            events, std::map<long, std::vector<long long>>{{kShownEvent, first}, {kOtherEvent, second}}, kShownEvent,
            std::vector<long long>{first[1]});
        strip->setPosition({0, Placer::winHeight * 0.1f});
        sceneStack().currentScene->addChild(strip, 1);
        game.settle();
        return *strip;
    }

    /// The server names the feed's tour; the packaged copy of its script runs unless the game reads scripts from the
    /// server. The script has the strip's own bubble stay up until the server has noted the tour, and a note that
    /// fails is tried again from the bubble's button.
    void showsTheTourOnce()
    {
        // Naming the tour in the account has to come before open(), since the game is launched
        // there.
        server.setAccount(R"({"instruction_set_ids": [901]})");
        open();
        test::waitForPopupUnphotographed(game, "GenericTipPopup");
        game.screenshot("StageGenericTipPopup.top_looks");
        EXPECT_EQ(game.text("txt"), "Tap here to see the top looks of another event.");
        EXPECT_TRUE(game.isShown("arw")) << "the bubble keeps its arrow under the script's data";
        // World boxes make the two nodes comparable whatever their parents are; y grows upwards,
        // so a larger center y means nearer the top.
        const engine::Rect arrow = game.find<engine::Node>("arw")->getWorldBoundingBox();
        const engine::Rect bubble = game.find<engine::Node>("bg")->getWorldBoundingBox();
        EXPECT_GT(arrow.center().x, bubble.center().x) << "the arrow stands at the bubble's right";
        EXPECT_GT(arrow.center().y, bubble.center().y) << "on its top edge, towards the filter above";

        // This failing reply meets the first note only. The second tap sends the note again and
        // gets the server's ordinary answer, which makes two calls in all.
        server.reply("UpdateTacticalTutorial", R"({"ResponseMetadata": {"status": 1}})");
        game.tap("footer.btn_set_1.btn");
        game.waitUntil([this] { return server.calls("UpdateTacticalTutorial").size() == 1; }, "the failed note");
        game.settle();
        EXPECT_TRUE(sceneStack().isCurrentPopup("GenericTipPopup")) << "the bubble waits for the note";
        // The tour must still be running here, or the wait for it to end after the next tap would
        // pass at once and prove nothing.
        ASSERT_FALSE(GuidedFlowManager::singleton()->getGuidedFlows().empty());

        game.tap("footer.btn_set_1.btn");
        game.waitUntil([] { return GuidedFlowManager::singleton()->getGuidedFlows().empty(); }, "the tour to end");
        EXPECT_EQ(server.calls("UpdateTacticalTutorial").size(), 2u);
        EXPECT_EQ(GuidedFlowManager::getUtil()->readStringData("sessionData.tutorial_901_finished"), "true");
        EXPECT_FALSE(sceneStack().currentPopup);
    }

    static PlacableScrollView& pages(HotLookModuleLayout& strip)
    {
        return *strip.findOptional<PlacableScrollView>("content");
    }

    // Filled by open() in the server's order; the ranges 0 to 2 and 3 to 4 are the looks of the
    // shown and the other event.
    std::vector<long long> looks;
};

TEST_F(TopLooks, TheFirstEventIsMarkedAndTheInitialEventsLooksShowAndStepEveryFiveSecondsToTheLast)
{
    HotLookModuleLayout& strip = open();
    EXPECT_EQ(strip.getShownLooks(), std::vector<long long>(looks.begin(), looks.begin() + 3));
    EXPECT_EQ(strip.getSelectedEventId(), kShownEvent);
    // Cell 0 holds kOtherEvent, the first in the order given, while the looks on show belong to
    // kShownEvent. The check mark therefore follows the place in the list here, not the selected
    // event.
    const auto* marked = strip.findOptional<PlacableScrollView>("filter_content")->getCellAtIndex(0);
    // Only the first three bytes are compared, because the event's title follows the symbol in the
    // same text.
    EXPECT_EQ(dynamic_cast<PlacableLayout*>(marked->getCellData())->getText("txt_title").substr(0, 3),
              HudTopLayout::getFontSymbol("radio_check"));
    game.screenshot("StageHotLookModuleLayout");

    PlacableScrollView& list = pages(strip);
    const float start = list.getContentLayer()->getPositionX();
    const float page = list.getContentSize().width;
    // Three looks make three pages. With a page 300 wide, the content would stand at start - 300
    // after five seconds and at start - 600 after ten.
    for (const int step : {1, 2}) {
        game.advance(5);
        game.settle();
        EXPECT_FLOAT_EQ(list.getContentLayer()->getPositionX(), start - step * page) << step;
    }
    // The last page stays.
    game.advance(10);
    game.settle();
    EXPECT_FLOAT_EQ(list.getContentLayer()->getPositionX(), start - 2 * page);
    EXPECT_FALSE(strip.isAutoAdvancing());
}

TEST_F(TopLooks, ATouchRestsTheStripForTwentyFiveSeconds)
{
    HotLookModuleLayout& strip = open();
    game.tap("HotLookModuleLayout.txt_name");
    EXPECT_FALSE(strip.isAutoAdvancing());
    // Checking at 24 and at 26 seconds after the touch brackets the rest of 25 seconds from both
    // sides.
    game.advance(24);
    EXPECT_FALSE(strip.isAutoAdvancing());
    game.advance(2);
    EXPECT_TRUE(strip.isAutoAdvancing());
}

TEST_F(TopLooks, TheHeartLikesAndUnlikesAndAFailureGivesItBack)
{
    HotLookModuleLayout& strip = open();
    const long long look = strip.getShownLooks().front();
    game.tap("HotLookModuleLayout.btn_like");
    game.settle();
    const auto liked = server.calls("LikeOutfit");
    ASSERT_EQ(liked.size(), 1u);
    EXPECT_EQ(liked[0]["outfit_id"], std::to_string(look));
    EXPECT_TRUE(hud().likes.looks.contains(look));
    EXPECT_EQ(game.text("HotLookModuleLayout.btn_like"), HudTopLayout::getFontSymbol("heart"));

    // The fault lasts until clearFaults(), so a repeated request would fail too. The look must
    // then still count as liked, both in the HUD's likes and in the heart's symbol.
    server.fault("UnLikeOutfit", test::TestServer::Fault::HttpError, test::TestServer::kAlways);
    game.tap("HotLookModuleLayout.btn_like");
    game.settle();
    EXPECT_TRUE(hud().likes.looks.contains(look));
    EXPECT_EQ(game.text("HotLookModuleLayout.btn_like"), HudTopLayout::getFontSymbol("heart"));
    server.clearFaults();

    // The heart takes touches again.
    game.tap("HotLookModuleLayout.btn_like");
    game.settle();
    EXPECT_FALSE(hud().likes.looks.contains(look));
    EXPECT_EQ(game.text("HotLookModuleLayout.btn_like"), HudTopLayout::getFontSymbol("heart_outline"));
}

TEST_F(TopLooks, ALookOpensItsPopupWithAPixelAndClosingItStartsTheStripAgain)
{
    HotLookModuleLayout& strip = open();
    game.tap("HotLookModuleLayout.avatar");
    game.waitForPopup("ModalLookPopupScene");
    EXPECT_FALSE(strip.isAutoAdvancing());
    bool tapped = false;
    // Other events are recorded under the same pixel name, so one match anywhere among them is
    // enough.
    for (const auto& pixel : server.pixels("Event"))
        tapped |=
            pixel["action_item"] == "TopLookTap" && pixel["outfit_id"] == std::to_string(strip.getShownLooks().front());
    EXPECT_TRUE(tapped);
    game.tap("btn_close");
    game.waitForNoPopup();
    EXPECT_TRUE(strip.isAutoAdvancing());
}

TEST_F(TopLooks, TheFilterOpensAndAnEventChosenInItShowsItsLooks)
{
    HotLookModuleLayout& strip = open();
    game.tap("HotLookModuleLayout.filter_header.btn");
    game.settle();
    EXPECT_TRUE(strip.getFilterOpen());
    EXPECT_FALSE(strip.isAutoAdvancing());
    game.screenshot("StageHotLookModuleLayoutFilter");

    // Cells follow the order of the events given to open(), so cell 0 is kOtherEvent, whose looks
    // are the fourth and fifth.
    game.tap("HotLookModuleLayout.filter_content.[#0].btn");
    game.settle();
    EXPECT_FALSE(strip.getFilterOpen());
    EXPECT_EQ(strip.getSelectedEventId(), kOtherEvent);
    EXPECT_EQ(strip.getShownLooks(), std::vector<long long>(looks.begin() + 3, looks.begin() + 5));
    EXPECT_TRUE(strip.isAutoAdvancing());
}

TEST_F(TopLooks, AnEventWhoseLooksANoticeRefusedIsAskedForAgainWhenChosenAgain)
{
    HotLookModuleLayout& strip = open({kOtherEvent, kShownEvent, kEventWithoutLooks});
    // The filter has to be opened and settled before its cell can be tapped. Cell 2 is
    // kEventWithoutLooks, the third event given to open().
    const auto choose = [this] {
        game.tap("HotLookModuleLayout.filter_header.btn");
        game.settle();
        game.tap("HotLookModuleLayout.filter_content.[#2].btn");
        game.settle();
    };
    server.order("GetLeaderboardsHeader", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    choose();
    ASSERT_EQ(server.calls("GetLeaderboardsHeader").size(), 1u);
    EXPECT_EQ(server.calls("GetLeaderboardsHeader")[0]["event_id"], std::to_string(kEventWithoutLooks));
    game.answerAlert("OK");
    game.settle();
    EXPECT_EQ(strip.getSelectedEventId(), kShownEvent) << "the refusal changes nothing";

    choose();
    // A second call shows that the refusal did not leave the event marked as already asked for;
    // otherwise the count would stay at 1.
    ASSERT_EQ(server.calls("GetLeaderboardsHeader").size(), 2u);
    EXPECT_EQ(server.calls("GetLeaderboardsHeader")[1]["event_id"], std::to_string(kEventWithoutLooks));
}

TEST_F(TopLooks, ARefusalThatComesAfterAnotherEventWasAskedForFreesItsOwnEvent)
{
    open({kOtherEvent, kShownEvent, kEventWithoutLooks, kSecondEventWithoutLooks});
    // Item 2 is kEventWithoutLooks and item 3 is kSecondEventWithoutLooks, as ordered in open().
    const auto choose = [this](int item) {
        game.tap("HotLookModuleLayout.filter_header.btn");
        game.settle();
        game.tap("HotLookModuleLayout.filter_content.[#" + std::to_string(item) + "].btn");
        game.settle();
    };
    // The first event's request is refused, but only once the second event has been asked for and answered.
    game.holdReply("GetLeaderboardsHeader", R"({"ResponseMetadata": {"status": 1}})");
    // The order of these two choices matters: the first takes the held refusal, and the second is
    // asked and answered while that refusal still waits.
    choose(2);
    choose(3);
    game.releaseReplies();
    game.settle();
    const auto asked = server.calls("GetLeaderboardsHeader");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0]["event_id"], std::to_string(kEventWithoutLooks));
    EXPECT_EQ(asked[1]["event_id"], std::to_string(kSecondEventWithoutLooks));

    choose(2);
    ASSERT_EQ(server.calls("GetLeaderboardsHeader").size(), 3u) << "the refused event is asked for again";
    EXPECT_EQ(server.calls("GetLeaderboardsHeader")[2]["event_id"], std::to_string(kEventWithoutLooks));
    // The answer for this event was kept, so choosing it again shows its looks without a fourth
    // request.
    choose(3);
    EXPECT_EQ(server.calls("GetLeaderboardsHeader").size(), 3u) << "the answered one is not";
}

TEST_F(TopLooks, TheServersTourPointsAtTheFilterOnceAndIsFinished)
{
    showsTheTourOnce();
}

TEST_F(TopLooks, TheTourReadFromTheServerRunsAlike)
{
    // Set before the launch inside showsTheTourOnce(), so that the script is read from the server
    // from the start of the game.
    server.setToggle("read_instruction_sets_from_server", true);
    showsTheTourOnce();
}

/// The hub may rebuild its list while the bubble is up (a refresh of the leaderboards): the strip that showed the
/// bubble is then gone, and the bubble's answer must still reach the tour.
TEST_F(TopLooks, TheBubbleAnswersTheTourAfterTheStripHasGone)
{
    server.setAccount(R"({"instruction_set_ids": [901]})");
    HotLookModuleLayout& strip = open();
    test::waitForPopupUnphotographed(game, "GenericTipPopup");
    // The strip may be destroyed by its removal, so the reference is not used after this. The
    // bubble has to stand on its own from here.
    strip.removeFromParent();
    game.settle();

    game.tap("footer.btn_set_1.btn");
    game.waitUntil([] { return GuidedFlowManager::singleton()->getGuidedFlows().empty(); }, "the tour to end");
    EXPECT_EQ(GuidedFlowManager::getUtil()->readStringData("sessionData.tutorial_901_finished"), "true");
    EXPECT_FALSE(sceneStack().currentPopup);
}

} // namespace
