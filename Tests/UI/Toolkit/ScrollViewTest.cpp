/*
 * Drives a scrolling list through a real layout, mostly with simulated touches and frames, and
 * checks where cells stand, which are loaded and what a tap reaches. A fixture shows a page with
 * an 800 point high list, counts taps and requests, and records the indexes that the list reports
 * as loaded or unloaded. The tests add rows, drag, fling or scroll by program, let frames pass
 * until the list is still, and then compare positions. Window coordinates grow upwards, so content
 * that scrolls on moves to a higher y. Rows are mostly 100 points high, which lets expected
 * offsets be worked out by counting rows.
 */
#include "Tests/UI/Toolkit/ToolkitFixture.h"
#include "UI/Scroll/ActiveSlider.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/Quad.h"

namespace test {
namespace {

using namespace engine;
using namespace velloquin;
using testing::ElementsAre;
using testing::IsEmpty;

/// A list from y = 280 to y = 1080 on a white screen.
class Lists : public ToolkitFixture {
protected:
    Lists()
    {
        // Tests that need other behaviour replace these delegates, and then nothing is recorded
        // for that event.
        list->loadCellDelegate = [this](ScrollCell* cell) { loaded.push_back(cell->index); };
        list->unloadCellDelegate = [this](ScrollCell* cell) { unloaded.push_back(cell->index); };
    }

    /// A row that is one red button.
    PlacableLayout* tile(float width = 720, float height = 100)
    {
        // Each call overwrites the same layout file, so the row has to be parsed before the next
        // tile is written.
        writeLayout("tile", {button("btn", {0, 0, width, height})});
        PlacableLayout* row = PlacableLayout::createAndParseLayout("tile");
        row->onTap("btn", [this] { ++taps; });
        return row;
    }

    // A tile is as wide as the list by default, so each one takes a row of its own.
    void addRows(int count)
    {
        for (int row = 0; row < count; ++row)
            list->addData(tile());
    }

    /// Three pages of 300 points in the list's first row.
    PlacableScrollView* addCarousel()
    {
        PlacableScrollView* carousel = PlacableScrollView::create("carousel", {300, 200});
        carousel->setScrollDirection(PlacableScrollView::ScrollDirection::Horizontal);
        carousel->pagingEnabled = true;
        for (int page = 0; page < 3; ++page)
            carousel->addData(tile(300, 200));
        // The twenty rows below give the list itself room to scroll, so a test can tell which of
        // the two views a drag has moved.
        list->addRow(carousel);
        addRows(20);
        return carousel;
    }

    void installRefresh()
    {
        list->setRefreshcontainer(page->findLabel("txt"), page->find("arrow"), page->find("busy"));
        list->setRefreshDataCallback([this] { ++requests; });
    }

    // The content layer stands at y = 800 when the list is at its start. The result is positive
    // further down the list and negative while the start is pulled below the top edge.
    float scrolled() const { return list->getContentLayer()->getPositionY() - 800; }
    void dragBy(float dy)
    {
        // The finger starts near the edge it moves away from, which leaves room for long drags
        // inside the list. The pause in holdDrag keeps the lift from turning into a fling.
        const Vec2 from(400, dy > 0 ? 300 : 1060);
        holdDrag(from, from + Vec2(0, dy));
        lift(from + Vec2(0, dy));
        screen.step(2);
    }
    // The four frame drag is centred on y = 680, the middle of the list, and its speed at the lift
    // carries the list on.
    void fling(float dy) { screen.drag({400, 680 - dy / 2}, {400, 680 + dy / 2}, 4); }
    void comeToRest() { screen.stepSeconds(6); }

    // Layout boxes count y from the top: the list's 200 puts its upper edge at 1280 - 200 = 1080.
    // The page has to be declared before the list, which is looked up in it during initialization.
    PlacableLayout* const page =
        show({quad("paper", {0, 0, 720, 1280}, 0xFFFFFF), element("ScrollView", "content", {0, 200, 720, 800}),
              label("txt", {0, 0, 400, 40}, 20), quad("arrow", {0, 0, 9, 9}, 0), quad("busy", {0, 0, 9, 9}, 0),
              quad("scroller", {710, 0, 10, 100}, 0)});
    PlacableScrollView* const list = page->getScrollView();
    std::vector<int> loaded;
    std::vector<int> unloaded;
    int taps = 0;
    int requests = 0;
};

// Three tiles of 240 fill a row of 720, so the fourth tile starts row 1. The header takes row 2
// alone and the tile after it opens row 3, whose lower edge is 1080 - 400 = 680.
TEST_F(Lists, NodesArePackedIntoRows)
{
    Node* second = nullptr;
    list->addData(tile(240), false, {}, false, "a");
    list->addData(second = tile(240), false, {}, false, "b");
    list->addData(tile(240));
    list->addData(tile(240));
    list->addSectionHeader(tile(240));
    const ScrollCell* afterHeader = list->addData(tile(240));

    EXPECT_EQ(list->getRowCount(), 4);
    EXPECT_EQ(list->contentExtent, 400);
    EXPECT_EQ(second->getWorldBoundingBox(), Rect(240, 980, 240, 100));
    EXPECT_EQ(afterHeader->getCellData()->getWorldBoundingBox(), Rect(0, 680, 240, 100));
    EXPECT_EQ(list->findCellWithTag("b"), second);
    // A cell answers to the tags of its nodes, each followed by a comma, while a single tag finds
    // the node itself.
    EXPECT_EQ(list->findCellWithTag("a,b,"), list->getCellAtIndex(0));
    EXPECT_EQ(list->findCellWithTag("c"), nullptr);
}

TEST_F(Lists, AFlingLoadsPlaceholdersAsTheyArriveAndNeverShowsAGap)
{
    list->loadCellDelegate = [this](ScrollCell* cell) {
        EXPECT_EQ(cell->getCellData(), nullptr);
        cell->loadCellData(tile());
    };
    list->unloadCellDelegate = [](ScrollCell* cell) { cell->removeAllChildren(); };
    // Real rows are added until the view is full, and the placeholders after them have to be
    // loaded by scrolling.
    while (!list->isRowFull())
        list->addData(tile());
    while (list->getRowCount() < 300)
        list->addPlaceholder();

    // Rows come in at the lower edge, y = 280. A point 2 above it must be red at once, and one 2
    // below it must stay white because the list clips its rows.
    fling(600);
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(screen.pixelAt({400, 282}).rgb(), colors::kRed);
    EXPECT_EQ(screen.pixelAt({400, 278}).rgb(), colors::kWhite);
    comeToRest();

    EXPECT_GT(scrolled(), 3000);
    for (const ScrollCell* cell : list->getCells()) {
        const bool inView = cell->getWorldBoundingBox().intersects(list->getWorldBoundingBox());
        EXPECT_EQ(cell->isVisible(), inView) << cell->index;
        EXPECT_EQ(cell->getCellData() != nullptr, inView) << cell->index;
    }
    EXPECT_EQ(taps, 0);
}

TEST_F(Lists, ARowPlaceholderStandsWhereItsRowWouldAndLoadsOnceItComesIntoView)
{
    // Rows of mixed heights, from the start: the list fills with placeholders alone, as it would with the rows.
    const float heights[] = {130, 90, 250, 60, 170, 210, 80};
    float top = 0;
    // One round of heights adds up to 990, so three rounds give 2970. The running sum passes 800
    // with the sixth row (910), and only from then on may the list call itself full.
    for (int row = 0; row < 21; ++row) {
        const float height = heights[row % 7];
        const ScrollCell* cell = list->addRowPlaceholder({720, height});
        EXPECT_EQ(cell->getPositionY(), -top) << row;
        EXPECT_EQ(cell->getCellData(), nullptr);
        top += height;
        EXPECT_EQ(list->isRowFull(), top > 800) << row;
    }
    EXPECT_EQ(list->contentExtent, top);
    EXPECT_EQ(list->addRow(tile())->getPositionY(), -top) << "a row goes on below the placeholders";

    list->loadCellDelegate = [this](ScrollCell* cell) {
        loaded.push_back(cell->index);
        // The new row takes the height its placeholder reserved; another height would move the
        // cells below it.
        cell->loadCellData(tile(720, cell->getContentSize().height));
    };
    loaded.clear();
    list->moveCellToVisibility(list->getLastCell(), true, false);
    list->updateCells();
    for (const ScrollCell* cell : list->getCells()) {
        const bool inView = cell->getWorldBoundingBox().intersects(list->getWorldBoundingBox());
        // Cell 21 is the real row added last, so it has its data whether it is in view or not.
        EXPECT_EQ(cell->getCellData() != nullptr, inView || cell->index == 21) << cell->index;
    }
    EXPECT_FALSE(loaded.empty()) << "the placeholders that came into view were loaded";
    EXPECT_EQ(list->contentExtent, top + 100) << "rows of their placeholders' size move nothing";
}

// The first touch only stops the movement, even when it is held for 30 frames and lifted in the
// same place. Two frames later a tap works normally.
TEST_F(Lists, ATouchThatStopsAFlingTapsNothingButTheNextOneDoes)
{
    addRows(200);
    fling(600);
    screen.step(3);
    press({400, 650});
    screen.step(30);
    lift({400, 650});
    EXPECT_EQ(taps, 0);

    screen.step(2);
    screen.tap(*list->getVisibleCells()[3]);
    EXPECT_EQ(taps, 1);
}

TEST_F(Lists, AHalfHiddenButtonReactsOnlyWhereItShows)
{
    addRows(20);
    // The first row now spans 1030 to 1130 while the list ends at 1080. Both taps hit the same
    // button's box, but only 1060 lies in the part that shows.
    dragBy(50);
    screen.tap(Vec2(400, 1100));
    EXPECT_EQ(taps, 0);
    screen.tap(Vec2(400, 1060));
    EXPECT_EQ(taps, 1);
}

TEST_F(Lists, BothEndsStretchAndSpringBack)
{
    addRows(12);
    holdDrag({400, 1000}, {400, 800});
    // Past the end the content follows at a reduced rate: 200 points of finger movement give 60.
    EXPECT_NEAR(scrolled(), -60, 0.01);
    lift({400, 800});
    screen.step(3);
    // A tap during the spring back must not leave the list stuck halfway.
    screen.tap(Vec2(400, 800));
    comeToRest();
    EXPECT_EQ(scrolled(), 0);

    fling(600);
    comeToRest();
    // Twelve rows are 1200 high and the list shows 800, so 400 is the last resting place.
    EXPECT_EQ(scrolled(), 400);
}

// While the start is pulled down, the background's top has to move with the first row, or it would
// cover the refresh parts. At the other end it must still fill the view from 1080 down to 280.
TEST_F(Lists, TheBackgroundCoversTheListButLeavesThePulledAreaToTheRefreshParts)
{
    Quad* paper = Quad::createHorizontalSpacer(720, 800, {255, 255, 255, 255});
    list->setBgQuad(paper);
    addRows(12);
    const auto top = [](const Node* node) { return node->getWorldBoundingBox().maxY(); };

    holdDrag({400, 1000}, {400, 800});
    EXPECT_EQ(top(paper), top(list->getCellAtIndex(0))) << "nothing of it above the first row, nor a gap below it";
    EXPECT_EQ(top(paper), 1080 - 60);
    lift({400, 800});
    comeToRest();

    fling(600);
    comeToRest();
    EXPECT_EQ(scrolled(), 400);
    EXPECT_EQ(top(paper), 1080);
    EXPECT_LE(paper->getWorldBoundingBox().minY(), 280);
}

TEST_F(Lists, OnlyAPullPastTheThresholdRefreshesAndOnlyOnce)
{
    installRefresh();
    addRows(12);
    // This pull is 495 points long and the next one 510, so the threshold lies between what these
    // two reach.
    dragBy(-495);
    comeToRest();
    EXPECT_EQ(scrolled(), 0);
    EXPECT_EQ(requests, 0);

    holdDrag({400, 1060}, {400, 550});
    EXPECT_EQ(page->getText("txt"), "Release to refresh");
    lift({400, 550});
    comeToRest();
    EXPECT_EQ(page->getText("txt"), "Updating…");
    // The list rests 125 points down while the request is open, which keeps the refresh parts in
    // view.
    EXPECT_EQ(scrolled(), -125);
    // A further pull during an open request must not send a second one.
    dragBy(-400);
    comeToRest();
    EXPECT_EQ(requests, 1);

    // Clearing the data also ends the refresh, so the list goes back to its start without a call
    // to endRefresh.
    list->clearData();
    EXPECT_EQ(scrolled(), 0);
    EXPECT_FALSE(list->isRefreshRequested());
}

TEST_F(Lists, ARefreshThatEndsWithoutDataLetsGoOfThePullAndKeepsTheRows)
{
    installRefresh();
    addRows(12);
    holdDrag({400, 1060}, {400, 550});
    lift({400, 550});
    comeToRest();
    ASSERT_EQ(requests, 1);
    ASSERT_EQ(scrolled(), -125);

    // Ending the refresh without new data hides the refresh parts and gives back the 125 points,
    // but leaves the twelve rows alone.
    list->endRefresh();
    comeToRest();
    EXPECT_EQ(scrolled(), 0);
    EXPECT_EQ(list->getCellCount(), 12);
    EXPECT_FALSE(list->isRefreshRequested());
    EXPECT_FALSE(page->find("busy")->isVisible());
    EXPECT_FALSE(page->find("txt")->isVisible());

    // The next pull asks again.
    holdDrag({400, 1060}, {400, 550});
    lift({400, 550});
    comeToRest();
    EXPECT_EQ(requests, 2);
}

TEST_F(Lists, TheEndAsksForMoreAndHoldsRoomForTheWheel)
{
    list->loadMoreDelegate = [this] { ++requests; };
    addRows(30);
    fling(700);
    comeToRest();
    EXPECT_EQ(requests, 1);
    // Thirty rows end at 3000 - 800 = 2200, and the list rests 100 further to show the wheel.
    EXPECT_EQ(scrolled(), 2300);

    // No rows have come, so the extra 100 points are taken back.
    list->dataLoaded();
    EXPECT_EQ(scrolled(), 2200);

    dragBy(400);
    comeToRest();
    addRows(5);
    list->dataLoaded();
    // With 35 rows the end is at 2700. The list stays at 2300, and the first new row appears where
    // the wheel was.
    EXPECT_EQ(scrolled(), 2300);
    EXPECT_FALSE(list->loadingMore);
}

// The first list was left at its end. Clearing has to forget that place, or dataLoaded would move
// the refilled list there.
TEST_F(Lists, TheFirstLoadOfRefilledDataDoesNotJumpToAnOldEnd)
{
    addRows(12);
    fling(700);
    comeToRest();
    list->clearData();
    addRows(12);
    list->dataLoaded();
    EXPECT_EQ(scrolled(), 0);
}

TEST_F(Lists, AHeaderPinsStaysUsableShieldsTheRowsUnderItAndReturns)
{
    int headerTaps = 0;
    addRows(1);
    PlacableLayout* header = tile();
    // The tile's own handler counts into taps, so it is removed to keep header taps apart from row
    // taps.
    header->removeTapHandlers("btn");
    header->onTap("btn", [&] { ++headerTaps; });
    const ScrollCell* cell = list->addSectionHeader(header);
    addRows(30);

    dragBy(450);
    // Unpinned, the header's top would be at 980 + 450 = 1430. It is held at 1080 instead, and a
    // tap on it must not reach the row that has scrolled beneath.
    EXPECT_EQ(header->getWorldBoundingBox(), Rect(0, 980, 720, 100));
    screen.tap(*header);
    EXPECT_EQ(headerTaps, 1);
    EXPECT_EQ(taps, 0);

    dragBy(-400);
    // With 50 points left to scroll back, the header's own place is at 980 + 50 = 1030, below the
    // edge, so it returns to its cell.
    EXPECT_EQ(header->getParent(), cell);
    EXPECT_NEAR(header->getWorldBoundingBox().maxY(), 1030, 0.1);
    EXPECT_EQ(list->getVisibleSectionSize(), 0);

    dragBy(450);
    // The reference keeps the header alive after the clear, so the test can check that even a
    // pinned header was detached.
    const Ref kept = header;
    list->clearData();
    EXPECT_EQ(kept->getParent(), nullptr);
}

TEST_F(Lists, HeadersStackUnlessTheyAreSticky)
{
    Node* first = tile(720, 40);
    Node* second = tile(720, 40);
    list->addSectionHeader(first);
    addRows(2);
    list->addSectionHeader(second);
    addRows(30);

    dragBy(450);
    // The first header takes the top 40 points, so the second is pinned at 1080 - 40.
    EXPECT_EQ(second->getWorldBoundingBox().maxY(), 1040);
    list->moveCellToVisibility(6, true, true);
    // The cell stops below both headers, 40 + 40 points, with one more point between.
    EXPECT_EQ(list->getCellAtIndex(6)->getWorldBoundingBox().maxY(), 1080 - 81);

    dragBy(-700);
    comeToRest();
    // A sticky header replaces the one before it, so the second moves up to the edge and only its
    // 40 points count.
    list->stickySectionHeaders = true;
    screen.drag({400, 300}, {400, 900}, 60);
    EXPECT_EQ(second->getWorldBoundingBox().maxY(), 1080);
    EXPECT_EQ(list->getVisibleSectionSize(), 40);
}

// Headers with the same group number share one place, below the bar that belongs to no group.
// Pinned headers hang on the list and the others on their own cells, so the parent shows which one
// has the turn.
TEST_F(Lists, HeadersOfAGroupTakeTurnsBelowThoseThatStack)
{
    Node* bar = tile(720, 40);
    Node* first = tile(720, 40);
    Node* second = tile(720, 40);
    list->addSectionHeader(bar);
    list->addSectionHeader(first)->headerGroup = 1;
    addRows(3);
    list->addSectionHeader(second)->headerGroup = 1;
    addRows(30);

    dragBy(600);
    EXPECT_NEAR(bar->getWorldBoundingBox().maxY(), 1080, 1);
    EXPECT_NEAR(second->getWorldBoundingBox().maxY(), 1040, 1);
    EXPECT_NE(first->getParent(), list) << "replaced, not stacked";
    EXPECT_EQ(list->getVisibleSectionSize(), 80);

    dragBy(-500);
    // At a scroll of 100 the second header's own place is 1080 - 380 + 100 = 800, far below its
    // pinned place at 1040. It goes home and the first one takes over.
    EXPECT_EQ(second->getParent(), list->getCellAtIndex(5));
    EXPECT_EQ(first->getParent(), list) << "back when the later one has left";
    EXPECT_NEAR(first->getWorldBoundingBox().maxY(), 1040, 1);
    EXPECT_EQ(list->getVisibleSectionSize(), 80);

    // The target must allow for the bar and one group header, 80 points, and not for all three
    // headers.
    list->moveCellToVisibility(7, true, true);
    EXPECT_NEAR(list->getCellAtIndex(7)->getWorldBoundingBox().maxY(), 1080 - 80, 1) << "below one header of the group";
    EXPECT_NEAR(second->getWorldBoundingBox().maxY(), 1040, 1);

    dragBy(-600);
    comeToRest();
    // The target is itself a header. It ends pinned from 1040 to 1000, and the row after it starts
    // right there.
    list->moveCellToVisibility(5, true, true);
    comeToRest();
    EXPECT_NEAR(list->getCellAtIndex(6)->getWorldBoundingBox().maxY(), 1080 - 80, 1) << "a header takes its turn";
    EXPECT_EQ(second->getParent(), list);
}

// The content is only 580 high and fits in the view, so each scroll that shows cell 5 near the top
// goes past the end. The header's cell starts at 340 and the scroll goes to 341, just enough to
// pin it.
TEST_F(Lists, ScrollingToACellPastTheEndKeepsItsGroupHeaderPinnedUntilTheListScrollsBack)
{
    Node* first = tile(720, 40);
    Node* second = tile(720, 40);
    list->addSectionHeader(first)->headerGroup = 1;
    addRows(3);
    list->addSectionHeader(second)->headerGroup = 1;
    addRows(2);

    for (const bool move : {true, false}) {
        SCOPED_TRACE(move ? "jump" : "glide");
        list->moveCellToVisibility(5, move, true);
        comeToRest();
        EXPECT_EQ(list->getCellAtIndex(5)->getWorldBoundingBox().maxY(), 1080 - 40 + 1) << "past the end, as asked";
        EXPECT_EQ(second->getParent(), list);
        EXPECT_EQ(second->getWorldBoundingBox().maxY(), 1080);

        list->moveCellToVisibility(0, false, true);
        comeToRest();
        EXPECT_EQ(second->getParent(), list->getCellAtIndex(4)) << "a scroll by program unpins as a drag does";
    }
}

TEST_F(Lists, AClearFadesTheDroppedRowsBeforeItReports)
{
    list->dataClearedDelegate = [this] { ++requests; };
    addRows(5);
    const auto opacityOf = [this](int row) {
        return static_cast<PlacableLayout*>(list->getCellAtIndex(row)->getCellData())
            ->findButton("btn")
            ->getStateImage()
            ->getOpacity();
    };

    list->clearData(1);
    // A second clear during the fade changes nothing: one row is still kept, as the first call
    // asked.
    list->clearData(0);
    screen.step(10);
    // Ten frames take 250 off the full 255, and the next frame finishes the fade. Only then do the
    // rows go, the report arrive and scrolling work again.
    EXPECT_EQ(opacityOf(1), 5);
    EXPECT_FALSE(list->scrollEnabled);
    EXPECT_EQ(requests, 0);

    screen.step();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(list->getCellCount(), 1);
    EXPECT_EQ(opacityOf(0), 255);
    EXPECT_TRUE(list->scrollEnabled);
    EXPECT_EQ(list->addData(tile())->getWorldBoundingBox().maxY(), 980);
}

TEST_F(Lists, RemovingAndResizingCellsMovesTheLaterOnes)
{
    addRows(3);
    ScrollCell* last = list->addRow(tile(), "last");
    // An index past the last cell is ignored.
    list->removeCell(9);
    list->removeCell(1);
    EXPECT_EQ(last->index, 2);
    EXPECT_EQ(last->getWorldBoundingBox().maxY(), 880);
    EXPECT_EQ(list->findCellWithTag("last"), last);

    list->getCellAtIndex(0)->setCellContentSize({720, 160}, true);
    screen.stepSeconds(0.4);
    // The first cell grows by 60, so each later one moves down by 60, from 880 to 820 here, and
    // the next row is placed by the new heights.
    EXPECT_EQ(last->getWorldBoundingBox().maxY(), 820);
    EXPECT_EQ(list->addData(tile())->getWorldBoundingBox().maxY(), 720);
    EXPECT_EQ(list->contentExtent, 460);
}

TEST_F(Lists, ScrollingToACellGoesInStepsAndLoadsWhereItArrives)
{
    addRows(40);
    list->moveCellToVisibility(20, false, false);
    screen.step();
    // One frame covers only part of the way, so the list glides instead of jumping.
    EXPECT_EQ(scrolled(), 200);
    comeToRest();

    // Cell 20 ends at 2100, and 2100 - 800 = 1300 is the shortest scroll that shows all of it.
    EXPECT_EQ(scrolled(), 1300);
    EXPECT_TRUE(list->getCellAtIndex(20)->isVisible());
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), 20), 1);
    EXPECT_EQ(std::count(unloaded.begin(), unloaded.end(), 0), 1);

    // A position past the end is cut to the last valid one, 4000 - 800.
    list->moveScrollViewToPos({0, 99999}, true);
    EXPECT_EQ(scrolled(), 3200);
}

TEST_F(Lists, AnOwnerMayEmptyTheListWhileItIsLoadingCells)
{
    addRows(40);
    // The cells go away from inside the list's own load call, so the list has to cope with losing
    // them before that call returns.
    list->loadCellDelegate = [this] { list->clearData(); };
    fling(700);
    comeToRest();
    EXPECT_THAT(list->getVisibleCells(), IsEmpty());
}

TEST_F(Lists, ACarouselSnapsToPagesWhileItsListStays)
{
    PlacableScrollView* carousel = addCarousel();
    carousel->pageChangedDelegate = [&] { loaded.push_back(carousel->currentPage); };
    // The record now holds page numbers, so the list must not add its cell indexes to it.
    list->loadCellDelegate = nullptr;
    const float y = carousel->getWorldBoundingBox().center().y;
    const auto swipe = [&](float dx, int frames) {
        screen.drag({200, y}, {200 + dx, y + 15}, frames);
        screen.stepSeconds(1);
    };

    // Forty points in 9 frames turn the page, but in 15 frames they are too slow and too short. A
    // slow 160 is more than half a page of 300 and turns it. The next quick swipe stays on the
    // last page, and each swipe reports even when the page is unchanged.
    swipe(-40, 9);
    swipe(-40, 15);
    swipe(-160, 30);
    swipe(-40, 9);
    swipe(40, 9);
    EXPECT_THAT(loaded, ElementsAre(1, 1, 2, 2, 1));
    EXPECT_NEAR(carousel->getContentLayer()->getPositionX(), -300, 1);
    EXPECT_EQ(scrolled(), 0);
}

// Switching paging on is not enough for the vertical list: it scrolls freely and stays on page 0.
// The carousel takes its page width from the first placeholder and keeps it when the next comes
// without a size.
TEST_F(Lists, PagingNeedsAPageWidth)
{
    list->pagingEnabled = true;
    addRows(20);
    dragBy(200);
    comeToRest();
    EXPECT_GT(scrolled(), 150);
    EXPECT_EQ(list->currentPage, 0);
    EXPECT_FALSE(list->snapping);

    PlacableScrollView* carousel = PlacableScrollView::create("carousel", {300, 200});
    carousel->setScrollDirection(PlacableScrollView::ScrollDirection::Horizontal);
    carousel->pagingEnabled = true;
    carousel->addPlaceholder({300, 200});
    EXPECT_EQ(carousel->pageWidth, 300);
    carousel->addPlaceholder();
    EXPECT_EQ(carousel->pageWidth, 300);
}

TEST_F(Lists, OneDragMovesOneThing)
{
    PlacableScrollView* carousel = addCarousel();
    const float y = carousel->getWorldBoundingBox().minY() + 20;
    const auto carouselX = [&] { return carousel->getContentLayer()->getPositionX(); };

    // On a tab scene a drag to the right from near the left edge is left alone by the carousel.
    host.onTabScene = true;
    holdDrag({100, y}, {200, y});
    EXPECT_EQ(carouselX(), 0);
    lift({200, y});

    ActiveSlider::currentActiveSlider = page;
    dragBy(100);
    // The active slider is global, so it has to be reset or it would block the drags that follow.
    ActiveSlider::currentActiveSlider = nullptr;
    EXPECT_EQ(scrolled(), 0);

    holdDrag({250, y}, {250, y + 40});
    // The upward movement has already given the drag to the list, so turning sideways moves
    // neither view.
    moveTo({160, y + 40});
    EXPECT_EQ(scrolled(), 40);
    EXPECT_EQ(carouselX(), 0);
    lift({160, y + 40});
    screen.stepSeconds(1);

    // From the tab scene's edge a finger going left keeps the menu shut, and moves nothing.
    const float listY = scrolled();
    // The list has scrolled by 40 and taken the carousel along, so its height is measured again.
    const float now = carousel->getWorldBoundingBox().minY() + 20;
    holdDrag({140, now}, {40, now});
    EXPECT_EQ(PlacableScrollView::getCurrentScrollingView(), carousel);
    EXPECT_EQ(carouselX(), 0);
    EXPECT_EQ(scrolled(), listY);
    lift({40, now});
    screen.stepSeconds(1);

    // Starting at x = 260, outside the edge zone, the same movement scrolls the carousel.
    holdDrag({260, now}, {160, now});
    EXPECT_LT(carouselX(), 0);
}

// Disabling during a drag must release the finger's hold on the list, and the later lift must not
// count as a tap. Red instead of the disabled blue shows that the buttons are back in their normal
// state.
TEST_F(Lists, AListDisabledInMidDragLetsGoAndItsButtonsComeBackAsTheyWere)
{
    addRows(20);
    holdDrag({400, 400}, {400, 600});
    PlacableContainer::disableTouchofChildren(page, true);
    EXPECT_EQ(PlacableScrollView::getCurrentScrollingView(), nullptr);
    lift({400, 600});
    PlacableContainer::enableTouchofChildren(page, true);

    EXPECT_EQ(screen.pixelAt({400, 650}).rgb(), colors::kRed);
    screen.tap(Vec2(400, 650));
    EXPECT_EQ(taps, 1);
}

TEST_F(Lists, AClipInsideTheListKeepsTheListsClipOnlyForAPicture)
{
    addRows(12);
    dragBy(50);
    auto* row = dynamic_cast<PlacableLayout*>(list->getCellAtIndex(0)->getCellData());
    auto* picture = row->find<PlacableSprite>("btn");
    const auto plain = make<PlacableContainer>();
    row->addChild(plain);
    // After the drag one row spans 330 to 230, so this point is red unless the list's clip holds
    // at 280.
    const Vec2 belowTheList(400, 250);

    picture->scissorRect = picture->getWorldBoundingBox();
    screen.step();
    EXPECT_EQ(screen.pixelAt(belowTheList).rgb(), colors::kWhite);

    picture->scissorRect = {};
    // A plain container's clip does not bring back the list's own, so the row that crosses the
    // lower edge shows below it.
    plain->scissorRect = picture->getWorldBoundingBox();
    screen.step();
    EXPECT_EQ(screen.pixelAt(belowTheList).rgb(), colors::kRed);
}

TEST_F(Lists, TheIndicatorFollowsAndSurvivesContentThatExactlyFits)
{
    Node* indicator = page->find("scroller");
    list->setScroller(indicator, 1);
    // Eight rows are exactly 800 high, so there is no distance to scroll, and the indicator's
    // place must not be worked out by dividing by it.
    addRows(8);
    screen.tap(Vec2(400, 650));
    const float top = indicator->getBoundingBox().maxY();
    EXPECT_EQ(top, 900);

    addRows(7);
    dragBy(350);
    // Fifteen rows leave 700 to scroll, and a 100 point indicator has 700 to travel in the list.
    // Half of one is half of the other, 350.
    EXPECT_EQ(indicator->getBoundingBox().maxY(), top - 350);
}

} // namespace
} // namespace test
