#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Scene/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Sprite;
class Texture;

/// A view that plays a local video file, without sound, inside its content size: the pictures are decoded off the
/// main thread, one ahead of the one shown, and shown when the engine's clock reaches their time. Stepped by the
/// scheduler, so it stops with the frames while the application is in the background. The events reach the
/// listener on the main thread; a file that cannot be played gives `Error`, and the view then shows nothing.
class VideoPlayer : public Node {
public:
    enum class Event : int { Playing = 0, Paused = 1, Stopped = 2, Completed = 3, Error = 4 };

    explicit VideoPlayer(Size size);
    ~VideoPlayer() override;

    void setFileName(std::string path) { path_ = std::move(path); }
    void setLooping(bool looping) { looping_ = looping; }
    /// Fits the pictures inside the view with their proportions, else stretches them over it.
    void setKeepAspectRatio(bool keep) { keepAspectRatio_ = keep; }
    /// Plays over the whole window instead of the view's box.
    void setFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }
    void setEventListener(std::function<void(Event)> listener) { listener_ = std::move(listener); }

    /// From the start, or on after a pause.
    void play();
    void pause();
    void resume();
    /// Back to the start, showing nothing.
    void stop();
    bool isPlaying() const { return state_ == State::Playing; }

    /// How many pictures have been shown, and how often the clip began again: for tests and measurements.
    int framesShown() const { return framesShown_; }
    int loopsDone() const { return loopsDone_; }
    /// The time in the clip of the picture on show.
    double shownTime() const { return shownTime_; }
    /// The picture on show, or null.
    Texture* currentTexture() const;
    /// The decoded pictures that the view holds now: the one on show, the one waiting for its time and the one being
    /// decoded. For measurements.
    int picturesHeld() const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    struct Decoding;
    enum class State { Stopped, Playing, Paused, Failed };

    void requestNextFrame();
    void showFrame();
    void fail();
    void tell(Event event);
    void placePicture(int width, int height);

    std::string path_;
    bool looping_ = false;
    bool keepAspectRatio_ = true;
    bool fullScreen_ = false;
    std::function<void(Event)> listener_;
    State state_ = State::Stopped;
    std::shared_ptr<Decoding> decoding_;
    Ref<Sprite> picture_;
    Ref<Texture> texture_;
    /// Seconds of the clip that have played in the current pass.
    double clock_ = 0;
    double shownTime_ = 0;
    int framesShown_ = 0;
    int loopsDone_ = 0;
};

} // namespace engine
