#include "Engine/Base/Clock.h"
#include "Engine/Base/Director.h"
#include "Engine/Render/Renderer.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/Inbox/InboxModuleLayout.h"
#include "Network/WorkQueue.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <GLES2/gl2.h>
#include <fmt/format.h>

#include <algorithm>
#include <vector>

using namespace velloquin;

namespace {

/// A classic player on the phone, whose inbox holds only what the benchmark mails.
class Inbox {
public:
    Inbox() : game(&server)
    {
        game.launch({.account = R"({"is_classic_ui": true})"});
        server.control("clear_inbox");
    }

    /// Read notes, so that every row is of the same kind.
    void mail(int count)
    {
        server.control(
            "send_message",
            fmt::format(R"({{"message": {{"subject": "A note from the studio", "is_read": true}}, "count": {}}})",
                        count));
        messages += count;
    }

    void open()
    {
        SwitchSceneManager::switchScene(SceneType::Inbox);
        game.waitForScene("InboxLevelOne");
    }

    void leave()
    {
        SwitchSceneManager::switchScene(SceneType::Shop);
        game.settle();
    }

    PlacableScrollView& list() const { return *sceneStack().currentScene->getScrollView(); }

    test::TestServer server;
    test::GameDriver game;
    int messages = 0;
};

int liveRows(const PlacableScrollView& list)
{
    int rows = 0;
    for (const ScrollCell* cell : list.getCells()) {
        for (const engine::Node* child : cell->getChildren())
            rows += dynamic_cast<const InboxModuleLayout*>(child) ? 1 : 0;
    }
    return rows;
}

/// The first page's rows are built, one a work order, and the wheel is gone.
bool isListed(Inbox& inbox)
{
    return WorkQueue::getInstance()->isEmpty() && liveRows(inbox.list()) > 0;
}

struct Opening {
    double seconds = 0;
    double rows = 0;
};

/// The best of a few openings, from the switch to the first page built.
Opening openInbox(Inbox& inbox)
{
    constexpr int kOpenings = 5;
    Opening best;
    for (int opening = 0; opening < kOpenings; ++opening) {
        const double seconds = yardstick::seconds(
            [&] {
                inbox.open();
                inbox.game.waitUntil([&] { return isListed(inbox); }, "the inbox's rows");
            },
            1);
        best.seconds = opening == 0 ? seconds : std::min(best.seconds, seconds);
        inbox.game.settle();
        best.rows = liveRows(inbox.list());
        inbox.leave();
    }
    return best;
}

struct Fling {
    double slowestButOnePercent = 0;
    double mostRows = 0;
};

/// A frame of the game and then its drawing, as a window's swap waits for it (see ShopBenchmark.cpp). The clock runs
/// meanwhile, as on a device: the rows of a further page are built by work orders, which the work queue gives a share
/// of each frame by the clock, and a stopped clock would let them all run in one frame.
double timeShownFrame()
{
    const double work = yardstick::seconds([] { engine::director().runFrame(); }, 1);
    return work + yardstick::seconds([] { glFinish(); }, 1);
}

/// Flings down the inbox, with further pages coming in as it reaches their end, timing every frame.
Fling flingInbox(Inbox& inbox)
{
    constexpr int kFlings = 30;
    constexpr double kFlingSeconds = 1;
    inbox.open();
    inbox.game.settle();
    PlacableScrollView& list = inbox.list();
    std::vector<double> frames;
    int mostRows = 0;
    for (int fling = 0; fling < kFlings; ++fling) {
        inbox.game.fling("content", {0, 900});
        engine::Clock::unfreeze();
        engine::renderer().setScreenDrawingEnabled(true);
        glFinish(); // What was queued before is no frame's.
        for (const double start = engine::Clock::seconds(); engine::Clock::seconds() - start < kFlingSeconds;) {
            frames.push_back(timeShownFrame());
            mostRows = std::max(mostRows, liveRows(list));
        }
        engine::renderer().setScreenDrawingEnabled(false);
        engine::Clock::freeze();
        inbox.game.settle();
    }
    inbox.leave();
    std::ranges::sort(frames);
    return {frames[frames.size() * 99 / 100], static_cast<double>(mostRows)};
}

} // namespace

YARDSTICK(OpenInbox)
{
    Inbox inbox;
    inbox.mail(20);
    const Opening few = openInbox(inbox);
    inbox.mail(1'980);
    const Opening many = openInbox(inbox);
    yardstick::report("open_inbox_2000_messages", many.seconds, few.seconds, 3);
    yardstick::report("inbox_live_rows_2000_messages", many.rows, few.rows, 1, yardstick::Unit::Count);
}

YARDSTICK(FlingInbox)
{
    Inbox inbox;
    inbox.mail(20);
    const Fling few = flingInbox(inbox);
    inbox.mail(1'980);
    const Fling many = flingInbox(inbox);
    yardstick::report("inbox_fling_99th_percentile_frame", many.slowestButOnePercent, 1.0 / 60, 1);
    yardstick::report("inbox_fling_live_rows", many.mostRows, few.mostRows, 1, yardstick::Unit::Count);
}
