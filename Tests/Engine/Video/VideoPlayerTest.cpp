/*
 * Plays a real sample clip through the video player on the engine's stepped clock, then reads
 * clips with the decoder alone. The player tests compare pictures shown, clip time and the events
 * a listener collects, whose exact order is part of what is checked. The decoder tests need no
 * scene: they open a file and pull pictures one by one until something other than a picture comes
 * back.
 */
#include "Engine/Video/VideoPlayer.h"

#include "Engine/Render/Texture.h"
#include "Engine/Video/VideoDecoder.h"
#include "Tests/Support/EngineFixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;
using PlayerEvent = VideoPlayer::Event;

namespace {

/// The sample clip: two seconds at twelve pictures a second, 480 by 270.
constexpr int kClipFrames = 24;
// Follows from the count above: 24 pictures at twelve a second.
constexpr double kClipSeconds = 2;

std::filesystem::path sampleClip()
{
    return test::buildFolder() / "package" / "sample_clip.mp4";
}

class VideoPlayerTest : public test::EngineFixture {
protected:
    // The listener is set before the caller can start playback, so the first Playing event is
    // caught too.
    VideoPlayer* addPlayer(const std::string& file, bool looping)
    {
        auto* player = addToScene<VideoPlayer>(Size(320, 240));
        player->setFileName(file);
        player->setLooping(looping);
        player->setEventListener([this](PlayerEvent event) { events.push_back(event); });
        return player;
    }

    /// A copy of the sample clip with only the first part of its bytes.
    std::string cutClip(double fraction)
    {
        std::ifstream in(sampleClip(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::filesystem::path cut = scratchDirectory() / "cut.mp4";
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() * fraction));
        return cut.string();
    }

    // Shared by all players of one test, so a test with several must clear it between them.
    std::vector<PlayerEvent> events;
};

TEST_F(VideoPlayerTest, ThePicturesFollowTheClockAndLoop)
{
    VideoPlayer* player = addPlayer(sampleClip().string(), true);
    player->play();
    step(3);
    ASSERT_TRUE(player->currentTexture());
    // The width limits the fit: 320 / 480 is less than 240 / 270, and 270 * 320 / 480 gives 180.
    EXPECT_EQ(player->currentTexture()->getPixelsWide(), 320); // fitted, proportions kept
    EXPECT_EQ(player->currentTexture()->getPixelsHigh(), 180);

    stepSeconds(1.0);
    const int afterASecond = player->framesShown();
    EXPECT_NEAR(afterASecond, kClipFrames / kClipSeconds, 2);
    EXPECT_NEAR(player->shownTime(), 1.0, 0.15);

    stepSeconds(kClipSeconds * 2);
    // About five seconds of a two-second clip make two full rounds and part of a third. The event
    // check below shows that looping itself sends nothing.
    EXPECT_GE(player->loopsDone(), 2);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_THAT(events, testing::ElementsAre(PlayerEvent::Playing));
}

TEST_F(VideoPlayerTest, APausedClipHoldsItsPictureUntilItResumes)
{
    VideoPlayer* player = addPlayer(sampleClip().string(), false);
    player->play();
    stepSeconds(0.5);
    player->pause();
    const int shown = player->framesShown();
    const double at = player->shownTime();
    stepSeconds(1.0);
    EXPECT_EQ(player->framesShown(), shown);
    EXPECT_EQ(player->shownTime(), at);
    EXPECT_FALSE(player->isPlaying());

    player->resume();
    // Longer than the second and a half that remains, so the clip reaches its end; the pause must
    // neither skip nor repeat a picture.
    stepSeconds(3.0);
    EXPECT_EQ(player->framesShown(), kClipFrames);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_THAT(events, testing::ElementsAre(PlayerEvent::Playing, PlayerEvent::Paused, PlayerEvent::Playing,
                                             PlayerEvent::Completed));
}

TEST_F(VideoPlayerTest, StoppingShowsNothingAndPlayingAgainStartsOver)
{
    VideoPlayer* player = addPlayer(sampleClip().string(), true);
    player->play();
    stepSeconds(1.0);
    player->stop();
    EXPECT_FALSE(player->currentTexture());
    player->play();
    step(3);
    // Three frames last less than the twelfth of a second a picture stands, so the first picture
    // must still be showing.
    EXPECT_EQ(player->shownTime(), 0);
    EXPECT_THAT(events, testing::ElementsAre(PlayerEvent::Playing, PlayerEvent::Stopped, PlayerEvent::Playing));
}

TEST_F(VideoPlayerTest, AMissingCutOrForeignFileReportsAnErrorAndShowsNothing)
{
    const std::filesystem::path notAClip = scratchDirectory() / "notes.mp4";
    std::ofstream(notAClip) << "not a video at all";
    // Three ways to fail: no such file, a clip that breaks off halfway, and a file that is no
    // video.
    for (const std::string& file : {std::string("missing.mp4"), cutClip(0.5), notAClip.string()}) {
        SCOPED_TRACE(file);
        events.clear();
        VideoPlayer* player = addPlayer(file, true);
        player->play();
        stepSeconds(0.5);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_FALSE(player->currentTexture());
        // Playing is announced before the file proves unusable, so the error follows it instead of
        // replacing it.
        EXPECT_THAT(events, testing::ElementsAre(PlayerEvent::Playing, PlayerEvent::Error));
        // The failed player leaves before the next file's turn, so it cannot add to the cleared
        // events.
        player->removeFromParent();
    }
}

TEST(VideoDecoderTest, ItReadsEveryPictureOnceAndBeginsAgainAfterARewind)
{
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(sampleClip().string()));
    VideoDecoder::Frame frame;
    std::vector<double> times;
    // The limit of 1000 by 1000 is larger than the clip, and the pictures must keep their own size
    // instead of growing to it.
    while (decoder.decodeNext(frame, 1000, 1000) == VideoDecoder::Result::Frame)
        times.push_back(frame.time);
    // The loop ends on an error as well as at the end of the clip; the count tells the two apart.
    ASSERT_EQ(times.size(), static_cast<std::size_t>(kClipFrames));
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    EXPECT_EQ((std::pair{frame.width, frame.height}), (std::pair{480, 270}));
    ASSERT_TRUE(decoder.rewind());
    ASSERT_EQ(decoder.decodeNext(frame, 1000, 1000), VideoDecoder::Result::Frame);
    EXPECT_EQ(frame.time, times.front());
}

TEST(VideoDecoderTest, APictureWhoseRowsAreNoWholeGroupOfSixteenComesOutWhole)
{
    // 14 by 10 pixels of one colour, decoded at that size: the converter then writes rows of 16 pixels.
    const std::filesystem::path clip = test::sourceFolder() / "Tests/Fuzz/Cases/VideoFuzzer/rows_of_fourteen.mp4";
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(clip.string()));
    VideoDecoder::Frame frame;
    ASSERT_EQ(decoder.decodeNext(frame, 64, 64), VideoDecoder::Result::Frame);
    ASSERT_EQ((std::pair{frame.width, frame.height}), (std::pair{14, 10}));
    // 14 * 10 * 4 is 560 bytes. Rows kept at 16 pixels would give 640, so the padding must be gone
    // from the result.
    ASSERT_EQ(frame.rgba.size(), std::size_t{14 * 10 * 4});
    constexpr int kTolerance = 16;
    for (std::size_t pixel = 0; pixel < frame.rgba.size(); pixel += 4) {
        // The colour may be off by up to 16 a channel after coding and conversion, but padding
        // left between rows would shift the pixels and show as a larger error. Alpha must be
        // exact.
        EXPECT_NEAR(frame.rgba[pixel], 0xC8, kTolerance) << pixel / 4;
        EXPECT_NEAR(frame.rgba[pixel + 1], 0x28, kTolerance) << pixel / 4;
        EXPECT_NEAR(frame.rgba[pixel + 2], 0x5A, kTolerance) << pixel / 4;
        EXPECT_EQ(frame.rgba[pixel + 3], 0xFF) << pixel / 4;
    }
}

} // namespace
