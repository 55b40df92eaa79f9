// The new player's welcome clips and the image popup, as guided flows open them: the pages and their pixels, the
// flow's handler once whatever closes the welcome, and the image popup's picture, messages and buttons.
#include "Engine/Video/VideoPlayer.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Tutorials/NufLaunchPopup.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/GameDriver/Widgets.h"
#include "Tests/Support/Journey.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/GuidedFlowUtil.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "Utilities/StringUtil.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace velloquin {
namespace {

using testing::ElementsAre;

/// A flow of one step that opens `popup` with `sceneData`; each button counts its taps and gives touch back.
std::string flowOpening(const std::string& popup, const std::string& layout, const std::string& sceneData)
{
    // Doubled braces are fmt's escape for literal ones, and the single pairs take popup, layout
    // and sceneData in that order. The scene data goes in unquoted, so it must be valid JSON
    // itself. The index lists refer to positions in "actions": button 1 runs 1 and 4, which adds
    // one to sessionData.first and then enables touch. Reordering the actions would change what
    // each button does.
    return fmt::format(R"({{"mandatory_steps": [{{"type": "NAVIGATE", "popup": "{}", "layout": "{}",
        "scene_data": {},
        "btn_1_action_indecies": [1, 4], "btn_2_action_indecies": [2, 4], "btn_3_action_indecies": [3, 4],
        "observe": [{{"event": "OPEN", "eval": "*", "action_indecies": [0]}}],
        "actions": [{{"type": "ENTER_STATE"}},
            {{"type": "WRITE_DATA", "data_write_path": "sessionData.first", "data_type": "long", "increment": true}},
            {{"type": "WRITE_DATA", "data_write_path": "sessionData.second", "data_type": "long", "increment": true}},
            {{"type": "WRITE_DATA", "data_write_path": "sessionData.third", "data_type": "long", "increment": true}},
            {{"type": "ENABLE_TOUCH"}}]}}]}})",
                       popup, layout, sceneData);
}

// Only the clips vary; the texts stay at three pages. A shorter list of clips is accepted, as the
// test of the damaged clip uses two.
std::string launchPages(const std::vector<std::string>& clips)
{
    std::string names;
    // The first name opens with a quote and later ones with a comma as well, so a.mp4 and b.mp4
    // give "a.mp4", "b.mp4". Names are not escaped and must hold no quotes or backslashes.
    for (const std::string& clip : clips)
        names += (names.empty() ? "\"" : ", \"") + clip + "\"";
    return fmt::format(R"({{"type": "NufLaunchPopupSceneData", "video_width": 720, "video_height": 480,
        "btn_text_lines": ["nuf_launch_next", "nuf_launch_next", "nuf_launch_start"],
        "title_text_lines": ["nuf_launch_title_1", "nuf_launch_title_2", "nuf_launch_title_3"],
        "body_text_lines": ["nuf_launch_body_1", "nuf_launch_body_2", "nuf_launch_body_3"],
        "video_file_names": [{}]}})",
                       names);
}

const std::vector<std::string> kClips = {"nuf_launch_1.mp4", "nuf_launch_2.mp4", "nuf_launch_3.mp4"};

class WelcomeJourney : public test::Journey {
protected:
    // The order matters: the game has to run before the flow is set up, and the flow has to be set
    // up before OPEN is fired, because it is the flow's own observer that answers the event and
    // opens the popup.
    void open(const std::string& popup, const std::string& layout, const std::string& sceneData,
              desktop::DeviceProfile device = test::kPhone)
    {
        game.launch({.device = {.profile = device}});
        GuidedFlowManager::singleton()->initGuidedFlow(995, "welcome", flowOpening(popup, layout, sceneData), 0);
        GuidedFlowManager::fireEvent("OPEN", "*");
        game.waitForPopup(popup);
    }

    // Valid only while the welcome is the current popup, since the cast is dereferenced unchecked.
    static NufLaunchPopup& launch() { return *sceneStack().currentPopupAs<NufLaunchPopup>(); }
    // The flow's counters are read as text: "1" after one increment, and an empty string for a
    // counter that was never written.
    static std::string stored(const std::string& key) { return GuidedFlowManager::getUtil()->sessionData()[key]; }

    std::vector<std::string> states() const
    {
        std::vector<std::string> sent;
        for (const auto& pixel : server.pixels("Event")) {
            // Both fields must match, and just the state is kept, so pixels sent under another
            // type do not show up in the expected lists.
            if (pixel["action_item"] == "video_popup" && pixel["type"] == "nuf_action")
                sent.push_back(pixel["state"]);
        }
        return sent;
    }

    /// The height of the body's row: the clip's cell, a spacer, then the body.
    static float bodyHeight() { return launch().getScrollView()->getCells().at(2)->getContentSize().height; }

    void watch()
    {
        game.advance(0.5);
        game.settle();
    }

    // The buttons show their texts in capitals, so a tap by text has to look for the capitalised
    // form of the localized string.
    static std::string label(const std::string& key) { return StringUtil::getUpperString(localized(key)); }
};

struct Device {
    const char* name;
    desktop::DeviceProfile profile;
};

class WelcomeOnDevices : public WelcomeJourney, public testing::WithParamInterface<Device> {};

TEST_P(WelcomeOnDevices, ThreeTapsWalkTheThreeClipsAndTheFlowHearsTheEndOnce)
{
    open("NufLaunchPopup", "nuf_launch", launchPages(kClips), GetParam().profile);
    NufLaunchPopup& popup = launch();
    watch();
    ASSERT_NE(popup.getPlayer(), nullptr);
    EXPECT_GT(popup.getPlayer()->framesShown(), 0);
    game.screenshot("NufLaunchPopup.page1");
    // Measured on the first page, before any tap, to be compared with the second page, whose text
    // is a different one.
    const float firstBody = bodyHeight();
    const engine::Node& body = game.waitFor("generic_msg_alt.txt_message");
    // The visible area is what remains after clipping. If its height equals that of the whole box,
    // no line of the text is cut off.
    EXPECT_EQ(test::widgets::visibleArea(body).size.height, body.getWorldBoundingBox().size.height)
        << "the page's words stand whole under its clip, within the panel";

    game.tapText(label("nuf_launch_next"));
    watch();
    EXPECT_EQ(popup.getCurrentPage(), 1);
    EXPECT_EQ(game.text("header.txt_title"), localized("nuf_launch_title_2"));
    EXPECT_FLOAT_EQ(bodyHeight(), firstBody) << "the body keeps the height of the longest";
    game.tapText(label("nuf_launch_next"));
    watch();
    EXPECT_TRUE(game.showsText(label("nuf_launch_start"))) << "the button follows the page";
    game.screenshot("NufLaunchPopup.page3");
    game.tapText(label("nuf_launch_start"));
    game.waitForNoPopup();
    // The number is that of the page being left, counted from 1. The third tap sends continue3 and
    // closes the popup as well.
    EXPECT_THAT(states(), ElementsAre("loaded", "continue1", "continue2", "continue3"));
    // Three taps were made but the counter stands at 1: the flow's first button handler runs when
    // the welcome ends, not at each page.
    EXPECT_EQ(stored("first"), "1");
}

INSTANTIATE_TEST_SUITE_P(Devices, WelcomeOnDevices,
                         testing::Values(Device{"Phone", test::kPhone}, Device{"Tablet", test::kTablet}),
                         [](const auto& device) { return device.param.name; });

TEST_F(WelcomeJourney, ADamagedClipClosesAtTheNextTapAndTheFlowIsToldOnce)
{
    // The second clip can play, so the close after one tap is due to the damaged first clip and
    // not to a lack of pages.
    open("NufLaunchPopup", "nuf_launch", launchPages({"not_a_clip.mp4", "nuf_launch_2.mp4"}));
    watch();
    EXPECT_TRUE(launch().hasVideoFailed());
    game.tapText(label("nuf_launch_next"));
    game.waitForNoPopup();
    // The tap still sends its continue pixel although no second page follows.
    EXPECT_THAT(states(), ElementsAre("loaded", "continue1"));
    EXPECT_EQ(stored("first"), "1");
}

TEST_F(WelcomeJourney, OnlyTheFirstBackPressCountsAndTheForegroundRestartsThePage)
{
    open("NufLaunchPopup", "nuf_launch", launchPages(kClips));
    NufLaunchPopup& popup = launch();
    watch();
    game.back();
    // Sent before any time passes, so a press that was not ignored would take the welcome to page
    // 2.
    game.back();
    watch();
    EXPECT_EQ(popup.getCurrentPage(), 1);

    // Holding the old player keeps its address in use. Otherwise the new one might be created at
    // the same address and the comparison below would fail by chance.
    const engine::Ref<engine::VideoPlayer> before(popup.getPlayer());
    game.background();
    game.foreground();
    watch();
    ASSERT_NE(popup.getPlayer(), nullptr);
    EXPECT_NE(popup.getPlayer(), before.get());
    EXPECT_TRUE(popup.getPlayer()->isPlaying());

    // Closed by the framework, the welcome still tells the flow, once.
    sceneStack().popAllPopup(false, true);
    game.waitForNoPopup();
    // Neither the back presses nor the restart of the page may have run the handler, or the
    // counter would be above 1.
    EXPECT_EQ(stored("first"), "1");
}

TEST_F(WelcomeJourney, TheImagePopupShowsItsPictureAndMessagesAndEachButtonClosesIt)
{
    open("NufQuenbryPopup", "generic", R"({"type": "NufQuenbryPopupSceneData", "title": "nuf_front_row_title",
        "img_path": "/_misc/nuf_front_row.jpg", "text": "nuf_front_row_text",
        "description": "nuf_front_row_description", "btn_text_1": "nuf_front_row_later",
        "btn_text_2": "nuf_front_row_claim"})");
    auto* picture = game.find<DynamicButton>("img");
    ASSERT_NE(picture, nullptr);
    // The picture may not be there as soon as the popup is, so the test waits for it before it
    // takes the screenshot.
    game.waitUntil([&] { return picture->isDisplayingContent(); }, "the picture");
    EXPECT_TRUE(game.showsText(localized("nuf_front_row_text")));
    EXPECT_TRUE(game.showsText(localized("nuf_front_row_description")));
    // The picture, a spacer, and each message with its spacer.
    EXPECT_EQ(sceneStack().currentPopup->getScrollView()->getCellCount(), 6);
    game.screenshot("NufQuenbryPopup.loaded");

    game.tapText(label("nuf_front_row_claim"));
    game.waitForNoPopup();
    EXPECT_EQ(stored("second"), "1");
    // An empty string means that the first button's handler never ran: closing by the second
    // button must not report the first one too.
    EXPECT_EQ(stored("first"), "");
}

TEST_F(WelcomeJourney, TheImagePopupWithoutAPictureKeepsItsFirstSpacerAndTheBackKeyIsItsFirstButtonOnce)
{
    open("NufQuenbryPopup", "generic", R"({"type": "NufQuenbryPopupSceneData", "title": "nuf_front_row_title",
        "text": "nuf_front_row_text", "btn_text_1": "nuf_front_row_later"})");
    // One spacer stays where the picture would have been, then come the single message and its
    // spacer: 1 + 2 = 3. With a picture and a description the count was 6.
    EXPECT_EQ(sceneStack().currentPopup->getScrollView()->getCellCount(), 3);
    game.back();
    game.back();
    // The back key stands in for button 1. The second press falls on a popup that is already
    // closing and must not raise the counter to 2.
    game.waitForNoPopup();
    EXPECT_EQ(stored("first"), "1");
}

} // namespace
} // namespace velloquin
