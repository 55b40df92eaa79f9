// The paged video tour as a guided flow opens it: its clips play once it has come in, its buttons move through the
// pages, a clip that fails makes the next step close it, and each step leaves its pixel.
#include "Data/Json/GameJSONDocument.h"
#include "Engine/Video/VideoPlayer.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SceneDataBase.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Tutorials/TourVideoPopup.h"
#include "Layouts/PopupScenes/Tutorials/VideoPlayerPopupData.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/Photographs.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <string>
#include <vector>

namespace velloquin {
namespace {

using testing::ElementsAre;

// The four lists run in parallel: entry i of each one describes page i, so a page added to one
// list must be added to the others. The last button text differs from the first three because its
// page closes the tour.
constexpr const char* kFourPages = R"({"type": "TourVideoPopupSceneData", "video_width": 720, "video_height": 480,
    "btn_text_lines": ["tour_video_next", "tour_video_next", "tour_video_next", "tour_video_done"],
    "title_text_lines": ["tour_video_runway_title", "tour_video_vote_title", "tour_video_closet_title",
                         "tour_video_clan_title"],
    "body_text_lines": ["tour_video_runway_body", "tour_video_vote_body", "tour_video_closet_body",
                        "tour_video_clan_body"],
    "video_file_names": ["tour_video_1.mp4", "tour_video_2.mp4", "tour_video_3.mp4", "tour_video_4.mp4"]})";

class VideoTourJourney : public test::Journey {
protected:
    // The "type" in the JSON selects the class of scene data that is made. The returned reference
    // points at the popup on top of the stack, so it may be used only until that popup closes.
    TourVideoPopup& open(const std::string& json)
    {
        auto data = SceneDataBase::createSceneDataFromJson(parseJson(json));
        EXPECT_TRUE(data);
        sceneStack().pushPopup("TourVideoPopup", "video_tour", data);
        game.waitForPopup("TourVideoPopup");
        return tour();
    }

    // The cast is dereferenced at once, so call this only while the tour is the current popup.
    static TourVideoPopup& tour() { return *sceneStack().currentPopupAs<TourVideoPopup>(); }

    /// The states of the tour's pixels, in the order sent.
    std::vector<std::string> states() const
    {
        std::vector<std::string> sent;
        for (const auto& pixel : server.pixels("Event")) {
            // Filtering by type keeps the game's other events out of the exact lists that the
            // tests compare. The item and the state are joined by a space: "video_popup" and
            // "closed" become "video_popup closed".
            if (pixel["type"] == "luxe_video_tour")
                sent.push_back(pixel["action_item"] + " " + pixel["state"]);
        }
        return sent;
    }

    /// Lets the clip on show play for a moment.
    void watch()
    {
        // Half a second is enough for frames to be shown, and short enough for the check further
        // down that a restarted clip is still under one second.
        game.advance(0.5);
        game.settle();
    }
};

struct Device {
    const char* name;
    desktop::DeviceProfile profile;
};

class VideoTourOnDevices : public VideoTourJourney, public testing::WithParamInterface<Device> {};

TEST_P(VideoTourOnDevices, TheButtonsWalkThePagesAndTheLastPageCloses)
{
    game.launch({.device = {.profile = GetParam().profile}});
    TourVideoPopup& popup = open(kFourPages);
    watch();
    ASSERT_NE(popup.getPlayer(), nullptr);
    EXPECT_GT(popup.getPlayer()->framesShown(), 0) << "the first clip plays once the popup has come in";
    EXPECT_EQ(game.text("header.txt_title"), localized("tour_video_runway_title"));
    game.screenshot("TourVideoPopup.page1");

    game.tap("footer.btn");
    watch();
    // Pages count from 0 but the navigation buttons from 1, so page 1 is the second page and
    // lights btn_nav_2.
    EXPECT_EQ(popup.getCurrentPage(), 1);
    EXPECT_EQ(game.text("footer.btn"), StringUtil::getUpperString(localized("tour_video_next")));
    EXPECT_TRUE(game.showsText(StringUtil::getUpperString(localized("tour_video_vote_title"))));
    EXPECT_TRUE(game.find<PlacableButton>("footer.btn_nav_2")->getIsInActiveState());
    EXPECT_FALSE(game.find<PlacableButton>("footer.btn_nav_1")->getIsInActiveState());
    // The page's cells replaced the last page's: the clip and five more.
    EXPECT_EQ(popup.getScrollView()->getCellCount(), 6);

    // Jumps from page 1 straight to page 3, passing over page 2. The pixel carries the button's
    // number, so it reads navigate4.
    game.tap("footer.btn_nav_4");
    watch();
    game.screenshot("TourVideoPopup.page4");
    // A second tap on the button of the page already shown must neither turn a page nor send a
    // pixel, which is why navigate4 stands only once in the list below.
    game.tap("footer.btn_nav_4");
    game.settle();
    EXPECT_EQ(popup.getCurrentPage(), 3) << "the page on show does not move";
    game.tap("footer.btn");
    game.waitForNoPopup();
    // ElementsAre checks order and number: the opening, the step onto the second page, the jump to
    // the fourth, and the close. The footer's steps are sent under video_popup, the opening and
    // the jump under video_tour_popup.
    EXPECT_THAT(states(), ElementsAre("video_tour_popup loaded", "video_popup continue2", "video_tour_popup navigate4",
                                      "video_popup closed"));
}

INSTANTIATE_TEST_SUITE_P(Devices, VideoTourOnDevices,
                         testing::Values(Device{"Phone", test::kPhone}, Device{"Tablet", test::kTablet}),
                         [](const auto& device) { return device.param.name; });

TEST_F(VideoTourJourney, APageButtonPastTheLastClipClosesTheTour)
{
    game.launch();
    // With three clips the last page has index 2, while btn_nav_4 asks for index 3. That request
    // closes the tour, and "closed" is sent in place of a navigate pixel.
    open(R"({"type": "TourVideoPopupSceneData", "video_file_names": ["tour_video_1.mp4", "tour_video_2.mp4",
        "tour_video_3.mp4"], "btn_text_lines": ["tour_video_next", "tour_video_next", "tour_video_done"],
        "title_text_lines": ["a", "b", "c"], "body_text_lines": ["a", "b", "c"]})");
    game.tap("footer.btn_nav_4");
    game.waitForNoPopup();
    EXPECT_THAT(states(), ElementsAre("video_tour_popup loaded", "video_popup closed"));
}

TEST_F(VideoTourJourney, AClipThatFailsLetsTheNextStepCloseTheTour)
{
    game.launch();
    // A damaged clip, and a name that points out of the package: neither plays.
    for (const char* clip : {"not_a_clip.mp4", "../tour_video_1.mp4"}) {
        SCOPED_TRACE(clip);
        // The second clip gives the tour a page to go on to, so the close after the tap comes from
        // the failure and not from the end of the list. Each pass waits for its popup to go before
        // the next one opens.
        TourVideoPopup& popup = open(std::string(R"({"type": "TourVideoPopupSceneData", "video_file_names": [")") +
                                     clip + R"(", "tour_video_2.mp4"]})");
        watch();
        EXPECT_TRUE(popup.hasVideoFailed());
        game.tap("footer.btn");
        game.waitForNoPopup();
    }
}

TEST_F(VideoTourJourney, TheFirstBackPressActsAsTheButtonAndTheForegroundRestartsThePage)
{
    game.launch();
    TourVideoPopup& popup = open(kFourPages);
    watch();
    // Both presses come before any time is advanced. If each one counted, the tour would stand on
    // page 2 instead of page 1.
    game.back();
    game.back();
    watch();
    EXPECT_EQ(popup.getCurrentPage(), 1) << "only the first back press counts";

    // Held, so that the new player cannot be given the old one's address.
    const engine::Ref<engine::VideoPlayer> before(popup.getPlayer());
    game.background();
    game.foreground();
    watch();
    ASSERT_NE(popup.getPlayer(), nullptr);
    EXPECT_NE(popup.getPlayer(), before.get());
    // The reference held above also keeps the old player alive here, so that it can still be asked
    // for its parent after the popup has let it go.
    EXPECT_FALSE(before->getParent()) << "the old player leaves the popup";
    EXPECT_TRUE(popup.getPlayer()->isPlaying());
    // This page has been watched twice, for half a second each time. A clip that went on from
    // where it was would be near 1.0, while one that began again is near 0.5.
    EXPECT_LT(popup.getPlayer()->shownTime(), 1.0) << "from the start of the page's clip";
    EXPECT_EQ(popup.getCurrentPage(), 1);
}

TEST_F(VideoTourJourney, AClipOfUnknownProportionsGetsASquareAsWideAsTheList)
{
    game.launch();
    // A width of 0 leaves no ratio to work out, even though a height is given. The height of 400
    // must then be ignored in favour of a square.
    TourVideoPopup& popup = open(R"({"type": "TourVideoPopupSceneData", "video_width": 0, "video_height": 400,
        "video_file_names": ["tour_video_1.mp4"]})");
    watch();
    ASSERT_NE(popup.getPlayer(), nullptr);
    const engine::Size container = popup.getPlayer()->getParent()->getContentSize();
    EXPECT_FLOAT_EQ(container.width, popup.getScrollView()->getContentSize().width);
    EXPECT_FLOAT_EQ(container.height, container.width);
}

} // namespace
} // namespace velloquin

namespace velloquin {
namespace {

TEST_F(VideoTourJourney, ThePlainVideoPopupPlaysWhatItIsGivenHidesUnderAnotherPopupAndClosesOnTheBackKey)
{
    game.launch();
    auto data = engine::make<VideoPlayerPopupData>();
    data->setText("tour_video_runway_title");
    data->videoFileName = "tour_video_1.mp4";
    data->videoSize = {720, 480};
    data->looping = true;
    sceneStack().pushPopup("VideoPlayerPopup", "nuf_launch", data);
    // Photographed once its clip plays: it is blank until then.
    test::waitForPopupUnphotographed(game, "VideoPlayerPopup");
    auto& popup = *sceneStack().currentPopupAs<VideoPlayerPopup>();
    // The fields of the data are passed again by hand and the clip is started explicitly, whereas
    // the tour above starts its clips by itself.
    popup.init(data->videoFileName, data->videoSize, data->looping);
    popup.playVideo();
    watch();
    ASSERT_NE(popup.getPlayer(), nullptr);
    EXPECT_GT(popup.getPlayer()->framesShown(), 0);
    const engine::Size container = popup.getPlayer()->getParent()->getContentSize();
    // Multiplying the float width first keeps the division from being done in integers. A
    // container 600 wide should be 400 high, give or take one unit for rounding.
    EXPECT_NEAR(container.height, container.width * 480 / 720, 1) << "the clip's proportions";
    game.screenshot("VideoPlayerPopup");

    // Keeping the previous popup on the stack is what lets `popup` be used below while the
    // confirmation covers it. Hiding it is the behaviour under test.
    showConfirmation({.title = "ONE MOMENT", .body = "A question on top."},
                     {.removePrevious = false, .hidePrevious = true});
    game.waitForPopup("ConfirmationPopup");
    EXPECT_FALSE(popup.getPlayer()->isVisible());
    // Takes away the confirmation only. The video popup becomes current again and its player must
    // be visible without another init or playVideo.
    sceneStack().popPopup(true);
    test::waitForPopupUnphotographed(game, "VideoPlayerPopup");
    EXPECT_TRUE(popup.getPlayer()->isVisible());

    game.back();
    game.waitForNoPopup();
}

} // namespace
} // namespace velloquin
