// Runs frames and owns the clock.

#include "Engine/Actions/ActionManager.h"
#include "Engine/Base/BackgroundWork.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Director.h"
#include "Engine/Http/HttpClient.h"
#include "Engine/Input/EventDispatcher.h"
#include "Network/NetworkManager.h"
#include "Network/WorkQueue.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/GameDriver/Widgets.h"
#include "Tests/Support/TestServer.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>
#include <cmath>

namespace test {
namespace {

using engine::BackgroundWork;
using namespace std::chrono_literals;

constexpr double kFrameTime = EngineDriver::kFrameTime;
/// Long enough for what is counted in frames and tells nobody, such as the fade of a list's cells.
constexpr int kQuietFrames = 20;
constexpr double kLongestSettling = 5;
/// Well within the window in which the server accepts a request's time stamp.
constexpr int kServerClockStep = 10;
constexpr auto kLongestBackgroundWork = 4min;

int framesIn(double seconds)
{
    return static_cast<int>(std::ceil(seconds / kFrameTime - 1e-6));
}

bool isAnyListMoving()
{
    bool moving = false;
    widgets::forEachVisible([&](engine::Node& node) {
        const auto* list = dynamic_cast<const velloquin::PlacableScrollView*>(&node);
        moving = moving || (list && (list->isScrolling || list->isClearing()));
    });
    return moving;
}

} // namespace

void GameDriver::step(int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        waitForBackgroundWork();
        engine::Clock::advance(kFrameTime);
        keepTheServerClockUp(kFrameTime);
        {
            const HeldFrame held;
            phone().tick();
            engine::director().runFrame();
        }
        if (afterEachFrame_)
            afterEachFrame_();
    }
    waitForBackgroundWork();
}

void GameDriver::waitForBackgroundWork()
{
    // A held request never ends, so it is left out of the count once the server has it. Calls go out one at a time,
    // so those behind a held one never end either.
    const auto hasArrived = [this](HeldReply& held) {
        if (!held.arrived) {
            const TestServer::CallsAndDownloads found = server().callsAndDownloads(held.target);
            held.arrived = found.calls.size() + found.downloads.size() > held.earlierRequests;
            held.blocksCalls = found.calls.size() > held.earlierRequests;
        }
        return held.arrived;
    };
    const auto blocksCalls = [](const HeldReply& held) { return held.blocksCalls; };
    const auto deadline = std::chrono::steady_clock::now() + kLongestBackgroundWork;
    while (!BackgroundWork::waitUntilIdle(heldReplies_.empty() ? 1s : 1ms)) {
        auto stuck = std::count_if(heldReplies_.begin(), heldReplies_.end(), hasArrived);
        if (std::any_of(heldReplies_.begin(), heldReplies_.end(), blocksCalls))
            stuck += engine::HttpClient::instance().waitingCount();
        if (stuck >= BackgroundWork::inFlight())
            return;
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("Background work never ended");
    }
}

size_t GameDriver::requestsTo(const std::string& target) const
{
    const TestServer::CallsAndDownloads found = server().callsAndDownloads(target);
    return found.calls.size() + found.downloads.size();
}

void GameDriver::holdReply(const std::string& target)
{
    waitForBackgroundWork();
    heldReplies_.push_back({target, requestsTo(target)});
    server().fault(target, TestServer::Fault::Hold);
}

void GameDriver::holdReply(const std::string& action, std::string_view replyDataJson)
{
    waitForBackgroundWork();
    heldReplies_.push_back({action, requestsTo(action)});
    server().holdWithReply(action, replyDataJson);
}

void GameDriver::releaseReplies()
{
    waitForBackgroundWork();
    server().release();
    heldReplies_.clear();
    // The replies let go, and the calls that waited behind them, end before the test goes on: a fault that it sets
    // next would meet those calls or not by their timing.
    waitForBackgroundWork();
}

void GameDriver::advance(double seconds)
{
    // A still clock keeps up with every frame, these frames too.
    const bool keptUpByFrames = server_ && server_->hasStillClock();
    for (; seconds >= kServerClockStep; seconds -= kServerClockStep) {
        step(framesIn(kServerClockStep));
        if (server_ && !keptUpByFrames)
            server_->advanceClock(kServerClockStep);
    }
    step(framesIn(seconds));
}

void GameDriver::keepTheServerClockUp(double seconds)
{
    // A still clock follows the game's in steps of whole seconds, counted in frames: the same in every run.
    if (!server_ || !server_->hasStillClock())
        return;
    stillClockBehind_ += seconds;
    if (stillClockBehind_ < kServerClockStep)
        return;
    const int whole = static_cast<int>(stillClockBehind_);
    stillClockBehind_ -= whole;
    server_->advanceClock(whole);
}

void GameDriver::skipTime(int seconds)
{
    waitForBackgroundWork();
    engine::Clock::advance(seconds);
    if (server_)
        server_->advanceClock(seconds);
}

bool GameDriver::isAtRest() const
{
    const bool transfersDone = !heldReplies_.empty() || velloquin::NetworkManager::GetInstance()->isIdle();
    return transfersDone && velloquin::WorkQueue::getInstance()->isEmpty() &&
           !engine::scheduler().hasPendingMainThreadWork() && !engine::actionManager().hasFiniteActionsRunning() &&
           engine::eventDispatcher().isEnabled() && !phone().isBusy() && !isAnyListMoving();
}

void GameDriver::settle()
{
    int quietFrames = 0;
    for (int frame = 0; frame < framesIn(kLongestSettling) && quietFrames < kQuietFrames; ++frame) {
        step();
        quietFrames = isAtRest() ? quietFrames + 1 : 0;
    }
    checkTexts();
}

void GameDriver::waitUntil(const std::function<bool()>& condition, const std::string& what, double patience)
{
    for (int frame = 0; !condition(); ++frame) {
        if (frame == framesIn(patience))
            fail("Waited in vain for " + what);
        step();
    }
}

void GameDriver::waitUntilInRealTime(const std::function<bool()>& condition, const std::string& what,
                                     double realSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            fail("Waited in vain for " + what);
        step();
    }
}

void GameDriver::waitForScene(const std::string& name)
{
    const auto isCurrent = [&] {
        const engine::Node* scene = widgets::find(name);
        return scene && widgets::isOfClass(*scene, name) && widgets::isOnScreen(*scene);
    };
    waitUntil(isCurrent, "the scene " + name);
    arriveAt(name, *widgets::find(name));
}

void GameDriver::waitForPopup(const std::string& name)
{
    const auto isOnTop = [&] {
        const engine::Node* popup = widgets::topPopup();
        return popup && widgets::isOfClass(*popup, name);
    };
    waitUntil(isOnTop, "the popup " + name);
    arriveAt(name, *widgets::topPopup());
}

void GameDriver::waitForNoPopup()
{
    waitUntil([] { return !widgets::topPopup(); }, "the popups to close");
    settle();
}

void GameDriver::arriveAt(const std::string& name, const engine::Node& screen)
{
    // A test's stand-in, for a screen that the game does not have yet, is no picture of the game. Asked before
    // settling, since the frames that settle the game may take the screen away.
    const bool isTheGames = widgets::isGameScreen(screen, name);
    settle();
    if (isTheGames && photographed_.insert(name).second)
        screenshot(name);
}

} // namespace test
