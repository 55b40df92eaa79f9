// Runs the engine for a test: no display, a frozen clock and an empty scene.
#pragma once

#include "Engine/Base/Diagnostics.h"
#include "Engine/Base/Ref.h"
#include "Engine/Input/Touch.h"
#include "Engine/Render/Image.h"
#include "Engine/Scene/Scene.h"
#include "Tests/Support/EnginePrinters.h"
#include "Tests/Support/Folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace desktop {
class Window;
}

namespace test {

/// Brackets one frame: what work off the main thread finishes meanwhile is handed over once the frame has ended, so
/// that a run finds it in the same frame every time.
class HeldFrame {
public:
    HeldFrame();
    ~HeldFrame();
    HeldFrame(const HeldFrame&) = delete;
    HeldFrame& operator=(const HeldFrame&) = delete;
};

/// Owns an offscreen GL context and the clock, and puts the package on the search path. Frames leave the screen undrawn
/// until a screenshot asks for it. All points are in world coordinates, y up.
class EngineDriver {
public:
    static constexpr double kFrameTime = 1.0 / 60;

    explicit EngineDriver(engine::Size screen = {720, 1280});
    ~EngineDriver();

    /// Waits for background work before each frame, so time stands still while anything is busy.
    void step(int frames = 1);
    void stepSeconds(double seconds);

    /// Sends one phase without running a frame.
    void touch(engine::TouchPhase phase, engine::Vec2 point);
    /// Presses, runs a frame, lifts and runs a frame.
    void tap(engine::Vec2 point);
    /// Taps the middle of the node's box.
    void tap(const engine::Node& node);
    /// Moves a little each frame and lifts at the end.
    void drag(engine::Vec2 from, engine::Vec2 to, int frames = 10);
    void pressBack();
    /// Types into the field being edited; "\n" is Enter and "\b" Backspace.
    void type(const std::string& text);

    /// Runs a frame in which no time passes and answers what it drew.
    engine::Ref<engine::Image> screenshot();
    /// The same without waiting for background work.
    engine::Ref<engine::Image> drawFrame();
    void saveScreenshot(const std::filesystem::path& png);
    engine::Color4 pixelAt(engine::Vec2 point);

    /// The reports since the last call, each like "missing frame: shop-hd:star".
    std::vector<std::string> takeAssetProblems();

    /// A fresh directory that is removed afterwards. It is the engine's writable path and on its search path.
    const std::filesystem::path& scratchDirectory() const { return scratch_.path(); }

private:
    std::unique_ptr<desktop::Window> window_;
    TemporaryFolder scratch_;
    std::mutex problemsMutex_;
    std::vector<std::string> problems_;
};

/// A driver with a running scene. An asset problem that the test has not taken fails it.
class EngineFixture : public ::testing::Test, public EngineDriver {
protected:
    explicit EngineFixture(engine::Size screen = {720, 1280});
    ~EngineFixture() override;

    /// Makes a node and adds it to the scene.
    template <class T, class... Args>
    T* addToScene(Args&&... args)
    {
        const auto node = engine::make<T>(std::forward<Args>(args)...);
        scene->addChild(node);
        return node;
    }

    engine::Ref<engine::Scene> scene;
};

} // namespace test
