#include "Data/Json/GameJSONDocument.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Director.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Video/VideoPlayer.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Inbox/Modular/ModularVideo.h"
#include "Layouts/PopupScenes/Inbox/ModularPopup.h"
#include "Layouts/PopupScenes/Inbox/ModularPopupData.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"

#include <GLES2/gl2.h>

#include <numeric>
#include <stdexcept>
#include <vector>

using namespace velloquin;

namespace {

/// A rich message of a title, a line and the packaged clip over its poster.
constexpr const char* kLayout = R"([
    {"element_name": "title", "text": "Behind the scenes", "size": 40},
    {"element_name": "body", "text": "Three looks from the studio, in motion."},
    {"element_name": "video", "name": "sample_clip.mp4", "unique_name": "clip"}
])";

engine::VideoPlayer& openClip(test::GameDriver& game)
{
    auto data = engine::make<ModularPopupData>();
    data->layoutData = parseJson(kLayout);
    sceneStack().pushPopup("ModularPopup", "generic", data);
    game.waitUntil(
        [] {
            const auto* popup = sceneStack().currentPopupAs<ModularPopup>();
            const auto* clip = popup ? dynamic_cast<ModularVideo*>(popup->findModule("clip")) : nullptr;
            return clip && clip->getVideoPlayer() && clip->getVideoPlayer()->framesShown() > 2;
        },
        "the clip to play after the popup's entrance");
    auto& clip = dynamic_cast<ModularVideo&>(*sceneStack().currentPopupAs<ModularPopup>()->findModule("clip"));
    return *clip.getVideoPlayer();
}

/// The mean time of so many frames of the game and their drawing, with the clock running as on a device, so that
/// the clip shows its pictures at their own pace (see ShopBenchmark.cpp for the drawing).
double meanShownFrame(int frames)
{
    std::vector<double> times;
    engine::Clock::unfreeze();
    glFinish(); // What was queued before is no frame's.
    for (int frame = 0; frame < frames; ++frame) {
        times.push_back(yardstick::seconds(
            [] {
                engine::director().runFrame();
                glFinish();
            },
            1));
    }
    engine::Clock::freeze();
    return std::accumulate(times.begin(), times.end(), 0.0) / frames;
}

/// Plays on until the clip has begun again so many times more, a picture a frame as fast as they are decoded.
void playLoops(engine::VideoPlayer& player, int loops)
{
    constexpr double kPicture = 1.0 / 12;
    constexpr int kMostFrames = 1'000'000;
    const int target = player.loopsDone() + loops;
    for (int frame = 0; player.loopsDone() < target; ++frame) {
        if (frame == kMostFrames || !player.isPlaying())
            throw std::runtime_error("the clip stopped looping");
        engine::Clock::advance(kPicture);
        engine::director().runFrame();
    }
}

struct Memory {
    double resident = 0;
    double textureBytes = 0;
};

Memory memoryNow(test::GameDriver& game)
{
    game.settle();
    engine::textureCache().removeUnusedTextures();
    return {yardstick::residentBytes(), engine::textureCache().getTotalBytes() + 1.0};
}

} // namespace

YARDSTICK(PlayVideo)
{
    constexpr int kRounds = 6;
    constexpr int kFramesARound = 60;
    test::TestServer server;
    test::GameDriver game(&server);
    game.launch({.account = R"({"is_classic_ui": true})"});
    engine::VideoPlayer& player = openClip(game);

    // Playing and stopped in turn, so that the load of the machine weighs on both alike. Stopped, the view shows
    // nothing and the poster beneath it shows.
    engine::renderer().setScreenDrawingEnabled(true);
    double playing = 0;
    double poster = 0;
    for (int round = 0; round < kRounds; ++round) {
        playing += meanShownFrame(kFramesARound) / kRounds;
        player.stop();
        poster += meanShownFrame(kFramesARound) / kRounds;
        player.play();
    }
    engine::renderer().setScreenDrawingEnabled(false);
    yardstick::report("video_frame_against_poster", playing, poster, 1.5);

    playLoops(player, 1);
    const Memory once = memoryNow(game);
    playLoops(player, 99);
    const Memory hundred = memoryNow(game);
    yardstick::report("video_memory_after_100_loops", hundred.resident, once.resident, 1.05, yardstick::Unit::Bytes);
    yardstick::report("video_textures_after_100_loops", hundred.textureBytes, once.textureBytes, 1,
                      yardstick::Unit::Bytes);
}
