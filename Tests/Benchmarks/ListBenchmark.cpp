/*
 * Compares the cost of a coasting frame in a list of 10,000 cells with one of 100, so that work
 * growing with the length of the list shows. Each list is filled with real cells for one screen
 * and placeholders for the rest, then dragged and left to coast while its frames are timed.
 */
#include "Engine/Base/Director.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

using namespace engine;
using namespace velloquin;

namespace {

// The page replaces whatever the running scene held, so the list of an earlier measurement is not
// stepped along with this one. The returned list belongs to that page and is of use only until the
// next call.
PlacableScrollView* showLazyList(int cells)
{
    PlacableLayout* page = PlacableLayout::createAndParseLayout("base_spacer");
    page->setScrollView(PlacableScrollView::create("content", director().getWinSize()));
    director().getRunningScene()->removeAllChildren();
    director().getRunningScene()->addChild(page);

    PlacableScrollView* list = page->getScrollView();
    list->loadCellDelegate = [](ScrollCell* cell) { cell->loadCellData(PlacableLayout::createBaseTitle("Dresses")); };
    list->unloadCellDelegate = [](ScrollCell* cell) { cell->removeAllChildren(); };
    while (!list->isRowFull())
        list->addData(PlacableLayout::createBaseTitle("Dresses"));
    // The real cells already count towards the total, so placeholders only make up the difference.
    while (list->getRowCount() < cells)
        list->addPlaceholder();
    return list;
}

/// The median time of a coasting frame. Nothing is drawn, since software GL would hide the list's own cost.
double flingFrameSeconds(test::EngineDriver& screen, int cells)
{
    constexpr int kFlings = 9;
    constexpr int kFrames = 40;
    PlacableScrollView* list = showLazyList(cells);

    std::vector<double> times;
    for (int fling = 0; fling < kFlings; ++fling) {
        list->stopScroll();
        // Each fling starts a quarter of the way down, at cell 25 of 100 or 2,500 of 10,000, and
        // so from the same place every time.
        list->moveCellToVisibility(cells / 4, true, true);
        screen.drag({360, 400}, {360, 700}, 4);
        times.push_back(yardstick::seconds([&] { screen.step(kFrames); }, 1) / kFrames);
        // Frames after the list came to rest would cost less and pull the mean of the 40 down, so
        // such a run is thrown away.
        if (!list->isScrolling)
            throw std::runtime_error("The list stopped before the measurement did");
    }
    std::sort(times.begin(), times.end());
    return times[kFlings / 2];
}

} // namespace

YARDSTICK(FlingLongList)
{
    test::GameDriver game;
    game.start();
    const double shortList = flingFrameSeconds(game.engine(), 100);
    const double longList = flingFrameSeconds(game.engine(), 10'000);
    yardstick::report("fling_10000_cells", longList, shortList, 2);
}
