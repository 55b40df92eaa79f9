/*
 * Drives the engine frame by frame and switches scenes and views. A frame passes one measured time
 * step through the actions and the scheduler, visits the scene, has the renderer draw, and drains
 * the release pool last, so that autoreleased objects survive the post-draw hook. Setting a view
 * also moves the main-thread mark that `isMainThread` compares against.
 */
#include "Engine/Base/Director.h"

#include "Engine/Actions/ActionManager.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Immortal.h"
#include "Engine/Base/ReleasePool.h"
#include "Engine/Base/Scheduler.h"
#include "Engine/Base/View.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/GlyphAtlas.h"

#include <atomic>
#include <thread>

namespace engine {

namespace {

std::atomic<std::thread::id>& mainThread()
{
    static std::atomic<std::thread::id> id = std::this_thread::get_id();
    return id;
}

// Calls `isMainThread` during static initialization, so that the loading thread is recorded and
// not whichever thread happens to ask first later.
[[maybe_unused]] const bool loadingThreadNoted = isMainThread();

} // namespace

void Director::setView(View* view)
{
    if (view_) {
        spriteFrameCache().removeSpriteFrames();
        textureCache().removeAllTextures();
        glyphAtlas().clear();
        renderer().contextWillBeDestroyed();
    }
    view_ = view;
    if (!view)
        return;
    mainThread() = std::this_thread::get_id();
    winSize_ = view->getFrameSize();
    renderer().contextCreated();
}

void Director::runScene(Scene* scene)
{
    const Ref<Scene> next = scene;
    if (next == scene_)
        return;
    // The copy keeps the old scene alive through both calls, while `getRunningScene` still returns
    // it.
    if (const Ref<Scene> previous = scene_) {
        previous->onExit();
        previous->cleanup();
    }
    scene_ = next;
    if (next)
        next->onEnter();
}

void Director::runFrame()
{
    if (!animating_)
        return;
    scheduler().beginFrame();
    // The hook is told the previous frame's time.
    if (preDraw_)
        preDraw_(deltaTime_);
    measureDeltaTime();
    actionManager().update(deltaTime_);
    scheduler().update(deltaTime_);
    drawScene();
    if (postDraw_)
        postDraw_(deltaTime_);
    ReleasePool::current().drain();
    ++totalFrames_;
}

void Director::measureDeltaTime()
{
    const double now = Clock::seconds();
    // Without an earlier time (-1) the step is the nominal interval, 1/60 s by default; otherwise
    // 10.00 followed by 10.02 gives 0.02.
    deltaTime_ = static_cast<float>(lastFrameTime_ < 0 ? animationInterval_ : now - lastFrameTime_);
    lastFrameTime_ = now;
}

void Director::drawScene()
{
    if (const Ref<Scene> scene = scene_)
        scene->visit(renderer(), {});
    renderer().drawScreen(winSize_);
    if (view_)
        view_->present();
}

void Director::startAnimation()
{
    // Only a real restart resets the time: doing so while animating would cut the next frame's
    // step short.
    if (!animating_)
        lastFrameTime_ = Clock::seconds();
    animating_ = true;
}

void Director::purgeCachedData()
{
    spriteFrameCache().removeUnusedSpriteFrames();
    textureCache().removeUnusedTextures();
    glyphAtlas().clear();
}

Director& director()
{
    return immortal<Director>();
}

bool isMainThread()
{
    return mainThread().load() == std::this_thread::get_id();
}

} // namespace engine
