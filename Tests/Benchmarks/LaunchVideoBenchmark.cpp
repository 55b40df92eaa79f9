/*
 * Times the frames of the welcome popup while its first clip plays, and counts the decoded
 * pictures its player holds meanwhile. A guided flow given as JSON opens the popup, and once the
 * clip has begun to run, 240 frames are drawn to the screen and timed one by one. The slow end of
 * those times is held against a sixtieth of a second, and the highest count of pictures against
 * three.
 */
#include "Engine/Render/Renderer.h"
#include "Engine/Video/VideoPlayer.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Tutorials/NufLaunchPopup.h"
#include "Tests/Benchmarks/FrameTimes.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "Tutorials/GuidedFlowManager.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

using namespace velloquin;

namespace {

/// The welcome as the main flow opens it for a new player: three pages, a packaged clip each.
constexpr const char* kWelcomeFlow = R"({"mandatory_steps": [{"type": "NAVIGATE", "popup": "NufLaunchPopup",
    "layout": "nuf_launch",
    "scene_data": {"type": "NufLaunchPopupSceneData", "video_width": 720, "video_height": 480,
        "btn_text_lines": ["nuf_launch_next", "nuf_launch_next", "nuf_launch_start"],
        "title_text_lines": ["nuf_launch_title_1", "nuf_launch_title_2", "nuf_launch_title_3"],
        "body_text_lines": ["nuf_launch_body_1", "nuf_launch_body_2", "nuf_launch_body_3"],
        "video_file_names": ["nuf_launch_1.mp4", "nuf_launch_2.mp4", "nuf_launch_3.mp4"]},
    "observe": [{"event": "OPEN", "eval": "*", "action_indecies": [0]}],
    "actions": [{"type": "ENTER_STATE"}]}]})";

/// Four seconds of the clip at a screen's pace.
constexpr int kFrames = 240;

} // namespace

YARDSTICK(PlayLaunchVideo)
{
    test::TestServer server;
    test::GameDriver game(&server);
    game.launch();
    GuidedFlowManager::singleton()->initGuidedFlow(995, "welcome", kWelcomeFlow, 0);
    // The flow's step observes this event, so the flow has to be set up before it is fired.
    GuidedFlowManager::fireEvent("OPEN", "*");
    game.waitForPopup("NufLaunchPopup");
    game.waitUntil(
        [] {
            // Popup and player are looked up anew at each poll, and a null one counts as not
            // playing yet.
            const auto* popup = sceneStack().currentPopupAs<NufLaunchPopup>();
            return popup && popup->getPlayer() && popup->getPlayer()->framesShown() > 2;
        },
        "the first page's clip to play after the popup's entrance");
    const engine::VideoPlayer& player = *sceneStack().currentPopupAs<NufLaunchPopup>()->getPlayer();

    engine::renderer().setScreenDrawingEnabled(true);
    glFinish(); // What was queued before is no frame's.
    std::vector<frame_times::Frame> frames;
    int mostHeld = 0;
    // A clip that stood still would give cheap frames and a flattering result, so this count is
    // compared after the loop and the run throws if it has not moved.
    const int shownBefore = player.framesShown();
    for (int frame = 0; frame < kFrames; ++frame) {
        frames.push_back(frame_times::timeShown());
        mostHeld = std::max(mostHeld, player.picturesHeld());
    }
    engine::renderer().setScreenDrawingEnabled(false);
    if (player.framesShown() == shownBefore)
        throw std::runtime_error("the clip showed no picture while it was timed");

    yardstick::report("launch_video_99th_percentile_frame",
                      frame_times::percentile(frame_times::shownTimes(frames), 0.99), 1.0 / 60, 1);
    yardstick::report("launch_video_decoded_pictures_held", mostHeld, 3, 1, yardstick::Unit::Count);
}
