#include "Tests/Support/EngineFixture.h"

#include "Desktop/Window/Window.h"
#include "Engine/Base/BackgroundWork.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Director.h"
#include "Engine/Base/ReleasePool.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Input/TextInput.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Text/Utf8.h"

#include <stdexcept>

namespace test {

using namespace engine;

namespace {

/// Where the monotonic clock stands at the first frame, in every run.
constexpr std::int64_t kFirstFrameSeconds = 1'000'000;

/// The game adds up the lengths of frames, and the last bits of each length hang on how far the clock stands from its
/// start: from the same start, a run that is repeated fires its timers on the same frames. The calendar stays.
void startTheClockAlike()
{
    const std::int64_t calendar = Clock::wallSeconds();
    Clock::advance(static_cast<double>(kFirstFrameSeconds * 1000 - Clock::milliseconds()) / 1000);
    Clock::setWallSeconds(calendar);
}

void waitForBackgroundWork()
{
    if (!BackgroundWork::waitUntilIdle())
        throw std::runtime_error("background work never finished");
}

} // namespace

HeldFrame::HeldFrame()
{
    BackgroundWork::frameBegins();
}

HeldFrame::~HeldFrame()
{
    BackgroundWork::frameEnds();
}

EngineDriver::EngineDriver(Size screen)
    : window_(std::make_unique<desktop::Window>(desktop::Window::Options{.deviceSize = screen, .offscreen = true}))
{
    Clock::freeze();
    startTheClockAlike();
    // The clock has just been set back to where every run starts, behind the last frame that an earlier driver ran in
    // this program: restarting the animation measures the next frame from here and not from that later time, which
    // gave it a length below zero that held every action back. The first driver finds the animation running and
    // leaves it so, as a fresh program does.
    director().startAnimation();
    BackgroundWork::runJobsInOrder();
    renderer().setScreenDrawingEnabled(false);
    fileUtils().setWritablePath(scratchDirectory());
    fileUtils().setSearchPaths({scratchDirectory(), buildFolder() / "package", buildFolder() / "package-tests"});
    setAssetProblemSink([this](AssetProblem problem, const std::string& detail) {
        const std::lock_guard lock(problemsMutex_);
        problems_.push_back(std::string(toString(problem)) + ": " + detail);
    });
}

EngineDriver::~EngineDriver()
{
    BackgroundWork::waitUntilIdle();
    setAssetProblemSink({});
    ReleasePool::current().drain();
    // Whatever the test left, the next driver starts the animation again from its own time.
    director().stopAnimation();
}

void EngineDriver::step(int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        waitForBackgroundWork();
        Clock::advance(kFrameTime);
        director().runFrame();
    }
}

void EngineDriver::stepSeconds(double seconds)
{
    step(static_cast<int>(std::ceil(seconds / kFrameTime - 1e-3)));
}

void EngineDriver::touch(TouchPhase phase, Vec2 point)
{
    eventDispatcher().dispatchTouch(phase, point);
}

void EngineDriver::tap(Vec2 point)
{
    touch(TouchPhase::Began, point);
    step();
    touch(TouchPhase::Ended, point);
    step();
}

void EngineDriver::tap(const Node& node)
{
    tap(node.getWorldBoundingBox().center());
}

void EngineDriver::drag(Vec2 from, Vec2 to, int frames)
{
    touch(TouchPhase::Began, from);
    for (int frame = 1; frame <= frames; ++frame) {
        step();
        touch(TouchPhase::Moved, from + (to - from) * (static_cast<float>(frame) / static_cast<float>(frames)));
    }
    touch(TouchPhase::Ended, to);
    step();
}

void EngineDriver::pressBack()
{
    eventDispatcher().dispatchKey(KeyCode::Back, true);
    eventDispatcher().dispatchKey(KeyCode::Back, false);
    step();
}

void EngineDriver::type(const std::string& text)
{
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        const char32_t character = utf8::next(text, position);
        if (character == U'\n')
            textInput().pressKey(EditingKey::Enter);
        else if (character == U'\b')
            textInput().pressKey(EditingKey::Backspace);
        else
            textInput().insertText(text.substr(start, position - start));
    }
}

Ref<Image> EngineDriver::screenshot()
{
    waitForBackgroundWork();
    return drawFrame();
}

Ref<Image> EngineDriver::drawFrame()
{
    const bool wasDrawing = renderer().isScreenDrawingEnabled();
    renderer().setScreenDrawingEnabled(true);
    {
        const HeldFrame held;
        director().runFrame();
    }
    renderer().setScreenDrawingEnabled(wasDrawing);
    Ref<Image> image = renderer().captureScreen();
    if (!image)
        throw std::runtime_error("no frame has been drawn");
    return image;
}

void EngineDriver::saveScreenshot(const std::filesystem::path& png)
{
    EXPECT_TRUE(screenshot()->saveToFile(png)) << png;
}

Color4 EngineDriver::pixelAt(Vec2 point)
{
    const Ref<Image> image = screenshot();
    return image->getPixel(static_cast<int>(point.x), image->getHeight() - 1 - static_cast<int>(point.y));
}

std::vector<std::string> EngineDriver::takeAssetProblems()
{
    const std::lock_guard lock(problemsMutex_);
    return std::exchange(problems_, {});
}

EngineFixture::EngineFixture(Size screen) : EngineDriver(screen), scene(make<Scene>())
{
    director().runScene(scene);
}

EngineFixture::~EngineFixture()
{
    BackgroundWork::waitUntilIdle();
    director().runScene(nullptr);
    scene.reset();
    ReleasePool::current().drain();
    director().setPreDrawCallback({});
    director().setPostDrawCallback({});
    eventDispatcher().setEnabled(true);
    for (const std::string& problem : takeAssetProblems())
        ADD_FAILURE() << problem;
}

} // namespace test

/// Keeps the GL driver loaded to the end of the test. Once unloaded it has no name for the sanitizers, which could
/// then not match it against their suppressions.
extern "C" int dlclose(void*)
{
    return 0;
}
