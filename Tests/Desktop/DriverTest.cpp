// The test driver must fail when the game does, or no journey means anything.

#include "Engine/Base/Director.h"
#include "Engine/Http/HttpClient.h"
#include "Engine/Scene/Scene.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/Journey.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <gtest/gtest-spi.h>

using namespace velloquin;
using namespace testing;

namespace {

// Builds a page with a list of 30 rows whose buttons append their number to "tapped", so a test
// can compare which rows were hit and in what order.
struct DriverTest : test::DeviceFixture {
    DriverTest()
    {
        page = PlacableLayout::createAndParseLayout("driver_page");
        engine::director().getRunningScene()->addChild(page);
        auto* list = page->find<PlacableScrollView>("list");
        for (int number = 0; number < 30; ++number) {
            PlacableLayout* row = PlacableLayout::createAndParseLayout("driver_row");
            row->setText("btn", "Row " + std::to_string(number) + ".");
            row->onTap("btn", [this, number] { tapped.push_back(number); });
            list->addRow(row);
        }
        list->dataLoaded();
        // Rows need their final places before a test can aim at them.
        game.settle();
    }

    PlacableLayout* page;
    std::vector<int> tapped;
};

TEST_F(DriverTest, TapsWhatAPathNamesAndScrollsToIt)
{
    game.tap("list.[#1].btn");
    // The row's text is "Row 2.", so the capitals here show that case does not matter.
    game.tapText("ROW 2.");
    EXPECT_FALSE(game.isShown("list.[#20].btn"));
    for (const char* path : {"list.[#20].btn", "list.[#29].btn", "driver_page.list.[#0].btn"}) {
        game.scrollTo(path);
        game.tap(path);
    }
    // The last scroll went back to row 0, whose button answers to the bare name. With the tap
    // before it, this makes three zeros.
    game.doubleTap("btn");

    EXPECT_THAT(tapped, ElementsAre(1, 2, 20, 29, 0, 0, 0));
    EXPECT_EQ(game.text("list.[#1].btn"), "Row 1.");
}

TEST_F(DriverTest, ADragStopsWhereItLiftsAndAFlingGoesOn)
{
    // Both gestures move the finger by 200, and the travel is measured on the first row once the
    // list has come to rest. A drag ends near 200, a fling has to carry on past 300.
    const auto travelOf = [&](auto gesture) {
        const float before = game.find("list.[#0]")->getWorldBoundingBox().minY();
        (game.*gesture)("list", {0, 200});
        game.settle();
        return game.find("list.[#0]")->getWorldBoundingBox().minY() - before;
    };
    EXPECT_NEAR(travelOf(&test::GameDriver::drag), 200, 50);
    EXPECT_GT(travelOf(&test::GameDriver::fling), 300);
    EXPECT_THAT(tapped, IsEmpty());
}

TEST_F(DriverTest, FailsOnAHiddenWidgetARawKeyAndAMissingLayout)
{
    page->setChildVisible("btn_hidden", false);
    EXPECT_THAT([&] { game.tap("btn_hidden"); }, ThrowsMessage<std::runtime_error>(HasSubstr("btn_hidden")));

    // A key without a text comes back as itself, and the flag turns it into capitals. The driver
    // has to notice it in that form too.
    page->setText("txt_title", localized("no_such_key"), Fit::None, TextFlags::UpperCase);
    EXPECT_NONFATAL_FAILURE(game.settle(), "NO_SUCH_KEY");

    // A missing widget adds no asset problem: what is collected speaks of the missing layout
    // alone.
    page->setChildVisible("no_such_widget", true);
    PlacableLayout::createAndParseLayout("no_such_layout");
    EXPECT_THAT(game.takeAssetProblems(), AllOf(Not(IsEmpty()), Each(HasSubstr("no_such_layout"))));
}

TEST(DriverRuns, AFailureInAnEarlierRunFailsTheTest)
{
    test::GameDriver game;
    // A failed check does not throw by itself, so inEarlierRun has to turn it into an exception
    // for the calling test.
    EXPECT_THROW(game.inEarlierRun([] { ADD_FAILURE() << "on purpose"; }), std::runtime_error);
}

using DriverWithServer = test::Journey;

TEST_F(DriverWithServer, FramesGoOnWhileAReplyIsHeld)
{
    game.start();
    // The hold is set before the request goes out, so the reply can't slip through first.
    game.holdReply("slow.png");
    bool answered = false;
    auto request = std::make_shared<engine::HttpRequest>();
    request->url = server.settings().contentBase + "/slow.png";
    request->onCompleted = [&](const engine::HttpResponse&) { answered = true; };
    engine::HttpClient::instance().sendImmediate(request);

    // Half a second of frames passes without an answer; after the release a single step has to
    // deliver it.
    game.advance(0.5);
    EXPECT_FALSE(answered);
    game.releaseReplies();
    game.step();
    EXPECT_TRUE(answered);
}

} // namespace
