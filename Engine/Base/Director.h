// Owns the running scene and runs the frames.
#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Forward.h"
#include "Engine/Math/Geometry.h"

#include <cstdint>
#include <functional>

namespace engine {

class Director {
public:
    using FrameHook = std::function<void(float dt)>;

    /// Installs the platform's view (not owned) and takes its size; null detaches it and gives up all GL objects.
    /// The calling thread becomes the main thread.
    void setView(View* view);
    View* getView() const { return view_; }

    /// The screen in points, origin at the bottom left. 720 x 1280 until a view or a size is set.
    Size getWinSize() const { return winSize_; }
    Size getVisibleSize() const { return winSize_; }
    /// For running without a view: frames then visit the scene but draw nothing.
    void setWinSize(Size size) { winSize_ = size; }

    /// Exits and cleans up the running scene, if any, and enters the new one (may be null) at once.
    void runScene(Scene* scene);
    Scene* getRunningScene() const { return scene_; }

    /// One frame: the pre-draw hook, actions, the scheduler, the scene's visit and drawing, the post-draw hook and the
    /// release pool. Does nothing while animation is stopped.
    void runFrame();
    void setPreDrawCallback(FrameHook hook) { preDraw_ = std::move(hook); }
    void setPostDrawCallback(FrameHook hook) { postDraw_ = std::move(hook); }

    void stopAnimation() { animating_ = false; }
    /// The time spent stopped does not count as frame time.
    void startAnimation();
    bool isAnimating() const { return animating_; }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    float getDeltaTime() const { return deltaTime_; }
    std::uint64_t getTotalFrames() const { return totalFrames_; }

    /// Drops the sprite frames, textures and glyphs that nothing uses.
    void purgeCachedData();

private:
    void measureDeltaTime();
    void drawScene();

    View* view_ = nullptr;
    Size winSize_{720, 1280};
    Ref<Scene> scene_;
    FrameHook preDraw_;
    FrameHook postDraw_;
    bool animating_ = true;
    double animationInterval_ = 1.0 / 60;
    double lastFrameTime_ = -1;
    float deltaTime_ = 0;
    std::uint64_t totalFrames_ = 0;
};

Director& director();

/// Whether this is the thread that runs the frames (until a view is set: the one that loaded the engine).
bool isMainThread();

} // namespace engine
