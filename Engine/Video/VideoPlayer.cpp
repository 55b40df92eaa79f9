/*
 * Plays a clip by passing one `Decoding` object back and forth between the frame update and a
 * background job. `play` starts the first job; the job leaves its outcome under the mutex, and
 * `update` collects it, waits until the picture is due, shows it and starts the next job. At most
 * one job runs per `Decoding`, and none starts while a picture is still waiting. Stopping, failing
 * or completing drops the player's share of the object, so the next `play` begins with a new
 * decoder.
 */
#include "Engine/Video/VideoPlayer.h"

#include "Engine/Base/BackgroundWork.h"
#include "Engine/Base/Director.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Video/VideoDecoder.h"

#include <algorithm>
#include <mutex>

namespace engine {

/// What the player shares with the job that decodes its next picture. The job owns the decoder while `busy`.
struct VideoPlayer::Decoding {
    enum class Outcome { None, Frame, Finished, Error };

    std::string path;
    bool looping = false;
    int maxWidth = 0;
    int maxHeight = 0;
    VideoDecoder decoder;
    /// Pictures decoded since the clip last began: a pass without any is a broken file, not a loop.
    int framesInPass = 0;

    // Guards the four fields below. The fields above need no lock: `play` fills them before the
    // first job starts, and after that only the running job touches them.
    std::mutex mutex;
    bool busy = false;
    Outcome outcome = Outcome::None;
    VideoDecoder::Frame frame;
    /// The picture waiting is the first of a new pass.
    bool looped = false;

    // Runs on the background thread. The slow decoding happens without the lock, so `update` never
    // waits for it; only the hand-over of the result is locked. With a clip of three pictures that
    // does not loop, three calls give `Frame` and the fourth gives `Finished`, while a clip that
    // ends on the first call gives `Error`.
    void decodeOne()
    {
        VideoDecoder::Frame next;
        bool beganAgain = false;
        Outcome result = Outcome::Error;
        if (decoder.isOpen() || decoder.open(path)) {
            VideoDecoder::Result decoded = decoder.decodeNext(next, maxWidth, maxHeight);
            // If the rewind fails, `decoded` stays `End` and `framesInPass` stays above zero, so
            // the clip counts as finished, not as broken.
            if (decoded == VideoDecoder::Result::End && looping && framesInPass > 0 && decoder.rewind()) {
                framesInPass = 0;
                beganAgain = true;
                decoded = decoder.decodeNext(next, maxWidth, maxHeight);
            }
            if (decoded == VideoDecoder::Result::Frame) {
                ++framesInPass;
                result = Outcome::Frame;
            } else if (decoded == VideoDecoder::Result::End && framesInPass > 0 && !beganAgain) {
                result = Outcome::Finished;
            }
        }
        const std::scoped_lock lock(mutex);
        frame = std::move(next);
        looped = beganAgain;
        outcome = result;
        // Cleared in the same locked step that stores the outcome, so `update` cannot see an idle
        // job without its result.
        busy = false;
    }
};

VideoPlayer::VideoPlayer(Size size) : picture_(make<Sprite>())
{
    setContentSize(size);
    picture_->setAnchorPoint({0.5f, 0.5f});
    picture_->setVisible(false);
    addChild(picture_);
}

// A job still running holds its own share of `Decoding` and touches nothing of the player, so it
// may outlive it.
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void VideoPlayer::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

// Visibility decides, because `texture_` is kept after a stop for the next clip.
Texture* VideoPlayer::currentTexture() const
{
    return picture_->isVisible() ? texture_.get() : nullptr;
}

// The result is 2 at most: a job starts only when no outcome waits, so a decoder at work and a
// waiting picture are never counted together.
int VideoPlayer::picturesHeld() const
{
    int held = currentTexture() ? 1 : 0;
    if (decoding_) {
        const std::scoped_lock lock(decoding_->mutex);
        held += (decoding_->busy ? 1 : 0) + (decoding_->outcome == Decoding::Outcome::Frame ? 1 : 0);
    }
    return held;
}

void VideoPlayer::play()
{
    if (state_ == State::Playing)
        return;
    if (state_ == State::Paused) {
        resume();
        return;
    }
    if (!decoding_) {
        decoding_ = std::make_shared<Decoding>();
        decoding_->path = path_;
        decoding_->looping = looping_;
        // The path, looping and size are read here once; changing them later does not reach a
        // `Decoding` that already exists.
        const Size room = fullScreen_ ? director().getWinSize() : getContentSize();
        // The cast drops fractions, and a view without area still asks for a picture of 1 by 1.
        decoding_->maxWidth = std::max(1, static_cast<int>(room.width));
        decoding_->maxHeight = std::max(1, static_cast<int>(room.height));
    }
    state_ = State::Playing;
    tell(Event::Playing);
    requestNextFrame();
}

void VideoPlayer::pause()
{
    if (state_ != State::Playing)
        return;
    state_ = State::Paused;
    tell(Event::Paused);
}

// Requests no picture: the `Decoding` was kept through the pause, and `update` goes on from
// whatever outcome it holds.
void VideoPlayer::resume()
{
    if (state_ != State::Paused)
        return;
    state_ = State::Playing;
    tell(Event::Playing);
}

void VideoPlayer::stop()
{
    if (state_ == State::Stopped)
        return;
    // A job still decoding keeps the old decoder to itself, and nobody reads what it finds.
    decoding_.reset();
    clock_ = 0;
    picture_->setVisible(false);
    state_ = State::Stopped;
    tell(Event::Stopped);
}

void VideoPlayer::fail()
{
    decoding_.reset();
    picture_->setVisible(false);
    state_ = State::Failed;
    tell(Event::Error);
}

// Callers set the new state first, so a listener that calls back into the player meets it already
// changed.
void VideoPlayer::tell(Event event)
{
    if (listener_)
        listener_(event);
}

void VideoPlayer::requestNextFrame()
{
    // The listener may have stopped the player just before this, hence the null check. The copy
    // captured below keeps the object alive until the job ends.
    const std::shared_ptr<Decoding> decoding = decoding_;
    if (!decoding)
        return;
    {
        const std::scoped_lock lock(decoding->mutex);
        if (decoding->busy || decoding->outcome != Decoding::Outcome::None)
            return;
        // Set before the job is spawned, so that a second call returns above instead of starting
        // another job on the same decoder.
        decoding->busy = true;
    }
    BackgroundWork::spawn([decoding] { decoding->decodeOne(); });
}

void VideoPlayer::update(float dt)
{
    if (state_ != State::Playing || !decoding_)
        return;
    // The clock also advances while a job is busy, so a picture that arrives late is shown at the
    // next update.
    clock_ += dt;
    Decoding::Outcome outcome;
    {
        const std::scoped_lock lock(decoding_->mutex);
        if (decoding_->busy)
            return;
        outcome = decoding_->outcome;
        if (outcome == Decoding::Outcome::Frame && decoding_->looped) {
            // Cleared at once, since this block is met again in each update until the picture is
            // due, and the clock must restart only once per pass.
            decoding_->looped = false;
            clock_ = 0;
            ++loopsDone_;
        }
        if (outcome == Decoding::Outcome::Frame && decoding_->frame.time > clock_)
            return; // not due yet
    }
    // Handled after the lock is released: `showFrame` and `requestNextFrame` lock the same mutex
    // again, and `fail` may destroy it.
    switch (outcome) {
    case Decoding::Outcome::None:
        requestNextFrame();
        break;
    case Decoding::Outcome::Error:
        fail();
        break;
    case Decoding::Outcome::Finished:
        // The sprite stays visible, so the last picture remains on show after completion, unlike
        // after `stop`.
        decoding_.reset();
        clock_ = 0;
        state_ = State::Stopped;
        tell(Event::Completed);
        break;
    case Decoding::Outcome::Frame:
        showFrame();
        requestNextFrame();
        break;
    }
}

void VideoPlayer::showFrame()
{
    VideoDecoder::Frame frame;
    {
        const std::scoped_lock lock(decoding_->mutex);
        frame = std::move(decoding_->frame);
        // Frees the slot; until the outcome is `None` again, `requestNextFrame` refuses to start a
        // job.
        decoding_->outcome = Decoding::Outcome::None;
    }
    // Pictures of an unchanged size reuse the texture, and the sprite is placed again only when
    // the size changes.
    if (!texture_ || texture_->getPixelsWide() != frame.width || texture_->getPixelsHigh() != frame.height) {
        texture_ = make<Texture>(frame.width, frame.height);
        picture_->setTexture(texture_);
        picture_->setTextureRect({0, 0, frame.width, frame.height});
        placePicture(frame.width, frame.height);
    }
    const int width = frame.width;
    const int height = frame.height;
    texture_->replacePixels(0, 0, *make<Image>(width, height, std::move(frame.rgba)));
    shownTime_ = frame.time;
    picture_->setVisible(true);
    ++framesShown_;
}

void VideoPlayer::placePicture(int width, int height)
{
    const Size room = fullScreen_ ? director().getWinSize() : getContentSize();
    const float scaleX = room.width / static_cast<float>(width);
    const float scaleY = room.height / static_cast<float>(height);
    if (keepAspectRatio_) {
        // A picture of 640 by 360 in a room of 320 by 320 has scales of 0.5 and about 0.89; the
        // smaller one gives 320 by 180, which fits.
        const float scale = std::min(scaleX, scaleY);
        picture_->setScale(scale, scale);
    } else {
        picture_->setScale(scaleX, scaleY);
    }
    const Vec2 middle{room.width / 2, room.height / 2};
    picture_->setPosition(fullScreen_ ? convertToNodeSpace(middle) : middle);
}

} // namespace engine
