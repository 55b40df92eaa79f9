#pragma once

#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableSprite.h"

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velloquin {

class GameJSONValue;
class PlacableLabel;
class Quad;

/// The list widget: every feed, grid and carousel. It packs the nodes it is given into cells, scrolls them with
/// inertia, and tells its owner as cells come into and out of view.
///
///     if (list->isRowFull())
///         list->addPlaceholder(rowSize);      // filled by loadCellDelegate when it comes into view
///     else
///         list->addData(createLayout<Row>(id));
///
/// The content hangs from the top of a vertical list: at rest the content layer's y is the list's height, and it
/// rises to `contentExtent` at the end. Leaving the scene empties the list.
class PlacableScrollView : public PlacableSprite {
public:
    enum class ScrollDirection { Horizontal = 0, Vertical = 1 };
    /// The way the finger last went: forward is down or to the right, which is towards the start of the list.
    enum class MoveDirection { None = -1, Backward = 0, Forward = 1 };

    static inline int instanceCount = 0;
    /// The index from which the last clear dropped cells.
    static inline int removeIndex = 0;

    PlacableScrollView();
    ~PlacableScrollView() override;

    /// An autoreleased vertical list, anchored at its bottom-left corner, with its loading wheel showing.
    static PlacableScrollView* create(const std::string& name, engine::Size size);
    static PlacableScrollView* createWithJSON(engine::Node* parent, const GameJSONValue& element,
                                              const std::string& layoutName);

    /// The one node that owns the current drag, so that one touch moves one thing; null when nobody does.
    static engine::Node* getCurrentScrollingView() { return currentScrollingView; }
    static void setCurrentScrollingView(engine::Node* node, ScrollDirection direction = ScrollDirection::Vertical);

    // Filling.

    /// Appends a node: beside the previous one while the row has room and neither flag is set, else in a new cell.
    /// A null node gives an empty cell of `size`. Returns the cell.
    ScrollCell* addData(engine::Node* node, bool newCell = false, engine::Size size = {}, bool newRow = false,
                        const std::string& tag = {});
    /// Appends a node in a cell of its own.
    ScrollCell* addRow(engine::Node* node, const std::string& tag = {}) { return addData(node, false, {}, true, tag); }
    ScrollCell* addSectionHeader(engine::Node* node, const std::string& tag = {});
    /// Appends an empty cell. Once the list is full, a zero size means that of the last cell.
    ScrollCell* addPlaceholder(engine::Size size = {}, const std::string& tag = {});
    /// Appends an empty cell of a vertical list where a row of that size would go, for a row that the owner builds
    /// when the cell comes into view: the list is full, and the cell shown, just as they would be with the row in it.
    ScrollCell* addRowPlaceholder(engine::Size size, const std::string& tag = {});
    /// Whether the cells reach past the visible area and the last row is complete: the time to add placeholders.
    bool isRowFull() const { return rowFull; }

    void removeCell(int index);
    /// Drops the cells from that index on. With `dataClearedDelegate` bound they fade out first, and it is called
    /// when they are gone. Ignored while a clear is running.
    void clearData(int fromIndex = 0, bool resetPosition = true);
    void dataCleared();
    bool isClearing() const { return clearing_.running; }
    /// Forgets a clear that is running, so that the next clearData() starts over; its cells still fade.
    void cancelClearing() { clearing_.running = false; }
    /// Ends a load-more or the first load: hides the wheels and drops the room made for them.
    void dataLoaded();

    void setRowCount(int count);
    void setPrevAddedPosition(float x, float y) { prevAddedPosition_ = {x, y}; }
    engine::Vec2 getPrevAddedPosition() const { return prevAddedPosition_; }

    /// Opens and closes a gap below a cell.
    void addCellExpansionData(int index, float height);
    void removeCellExpansionData(int index, float height);
    /// Shifts the cells after `index` onward by `distance`.
    void adjustCellPositions(int index, float distance, bool animate);

    // Cells.

    int getRowCount() const { return rowCount_; }
    int getCellCount() const { return static_cast<int>(cells_.size()); }
    const std::vector<engine::Ref<ScrollCell>>& getCells() const { return cells_; }
    std::vector<ScrollCell*> getVisibleCells() const;
    /// The cell added last, or null.
    ScrollCell* getLastCell() const { return lastCell_; }
    ScrollCell* getCellAtIndex(int index) const;
    /// -1 for a cell that is not in this list.
    int getIndexAtCell(const ScrollCell* cell) const;
    /// The first cell with that node tag.
    ScrollCell* getCellWithTag(int tag) const;
    /// The cell added with that text tag; in a cell of several nodes, the node added with it.
    engine::Node* findCellWithTag(std::string_view tag) const;

    /// Shows the cells in view, hides the others, and tells the owner of each change.
    void updateCells();
    /// Calls `loadCellDelegate` for the cells in view.
    void loadCells();
    /// Calls `unloadCellDelegate` for every cell.
    void unloadCells();

    // Section headers.

    /// The height that pinned headers cover at the top.
    int getVisibleSectionSize() const;
    void updateSectionHeaders(float dy);
    /// Forgets that `node` is pinned.
    void removeSectionHeader(engine::Node* node);

    // Position and motion.

    /// Also returns to the start, so call it again after changing the list's height.
    void setScrollDirection(ScrollDirection direction);
    ScrollDirection getScrollDirection() const { return direction_; }
    bool isVertical() const { return direction_ == ScrollDirection::Vertical; }
    /// Moves the content there and makes that its start.
    void setScrollStartPosition(float x, float y);
    float getStartPosition() const { return start_; }
    engine::Node* getContentLayer() const { return contentLayer.get(); }
    engine::Vec2 getAbsolutePosition() const;

    void stopScroll();
    /// Scrolls by that much over the next frames.
    void scrollByValue(engine::Vec2 offset) { pendingScroll_ = offset; }
    void moveScrollViewToPos(engine::Vec2 position, bool immediate);
    /// Scrolls until the cell is wholly in view, or at the top: at once with `move`, else over the next frames.
    void moveCellToVisibility(ScrollCell* cell, bool move, bool alignToStart);
    void moveCellToVisibility(int index, bool move, bool alignToStart);

    /// Whether a finger is on the list.
    bool isTouching() const { return tapStillPossible; }
    /// Whether a finger is moving the content.
    bool isDragging() const { return isTouching() && isScrolling; }
    /// Points per frame.
    float getVelocity() const { return velocity_; }
    MoveDirection getLastMoveDirection() const { return lastMoveDirection_; }

    /// The area, in the list's own coordinates, within which cells count as visible.
    engine::Rect getBoundsCheckRect() const { return boundsCheckRect_; }
    void setBoundsCheckRect(const engine::Rect& rect) { boundsCheckRect_ = rect; }
    bool getSkipUpdatingNonVisibleCells() const { return skipUpdatingNonVisibleCells_; }
    void setSkipUpdatingNonVisibleCells(bool skip) { skipUpdatingNonVisibleCells_ = skip; }

    const FastDelegate0& getStopCallback() const { return stopCallback_; }
    void setStopCallback(FastDelegate0 callback) { stopCallback_ = std::move(callback); }
    void callStoppedCallback() { stopCallback_(); }

    // Pull to refresh, loading wheels and trimmings.

    void setRefreshcontainer(PlacableLabel* label, engine::Node* arrow, engine::Node* busySprite);
    void updateRefreshContainerPosY(float dy);
    void setRefreshDataCallback(FastDelegate0 callback) { refreshDataCallback = std::move(callback); }
    /// Calls the refresh callback, once until the data is next cleared.
    void reloadData();
    bool isRefreshRequested() const { return refresh_.requested; }
    /// For a refresh whose data is not coming: the list lets go of the content it held pulled down, which stays as it
    /// was, and may be pulled again.
    void endRefresh();

    void showSpinningWheel() { addSpinningWheel(true); }
    void hideSpinningWheel() { removeSpinningWheel(); }
    void addLoadMoreSpinningWheel(bool show);
    void removeLoadMoreSpinningWheel();
    /// A quad that is kept under the area uncovered by over-scrolling.
    void setBgQuad(Quad* quad);
    /// A scroll indicator, which starts beside row `startRow` (counted from 1).
    void setScroller(engine::Node* indicator, int startRow);

    void disableTouchofChildren(bool refreshLook);
    void enableTouchofChildren(bool refreshLook);
    void setOpacityofChildren(std::uint8_t opacity);
    /// Keeps the list alive until the start of the next frame.
    void addDelayedRelease();

    void setIsTouchEnabled(bool enabled) override;
    void setTouchAllowed(bool allowed, bool refreshLook) override;
    void setContentSize(engine::Size size) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(engine::Renderer& renderer, const engine::Transform& toWorld) override;

    // Set by the owner.

    bool scrollEnabled = true;
    /// Takes every drag that begins on it, in any direction and whoever else wants it.
    bool forceDragOwnership = false;
    bool clipToBounds = true;
    bool pagingEnabled = false;
    /// With paging: each cell in view fades with its distance from the middle of the list, so that the page being
    /// left and the one coming in show as fading into each other.
    bool pagingFade = false;
    /// A header that pins replaces the one before it, instead of stacking under it.
    bool stickySectionHeaders = false;
    /// How many nodes make a row complete.
    int nodesPerCell = 1;

    FastDelegate1<ScrollCell*> loadCellDelegate;
    FastDelegate1<ScrollCell*> unloadCellDelegate;
    FastDelegate0 dataClearedDelegate;
    FastDelegate0 refreshDataCallback;
    FastDelegate0 loadMoreDelegate;
    /// Called with the horizontal travel on each move of a drag, and with the velocity on each frame of motion.
    FastDelegate1<float> scrollDelegate;
    FastDelegate0 pageChangedDelegate;
    FastDelegate0 touchBeganDelegate;
    FastDelegate0 touchEndedDelegate;

    // Kept by the list; owners read these, and now and then reset one.

    /// The length of the content along the direction.
    float contentExtent = 0;
    bool rowFull = false;
    /// The content is being dragged or is moving.
    bool isScrolling = false;
    bool userScrolled = false;
    bool loadingMore = false;
    int pageWidth = 0;
    int currentPage = 0;
    bool snapping = false;

protected:
    bool followsDrags() const override { return true; }
    bool isBeingDragged() const override { return isScrolling; }
    bool keepsTouch(bool offered) const override { return offered; }

private:
    friend class ScrollCell;

    struct Drag {
        engine::Vec2 beganAt;
        engine::Vec2 lastAt;
        engine::Vec2 contentAtBegin;
        std::int64_t beganTime = 0;
        /// Positive when the last move took the content towards its start.
        float moveDelta = 0;
        bool tracking = false;
        /// The touch moved the content, or stopped it on its way back into bounds.
        bool needsSettling = false;
    };

    struct Bounce {
        enum class Phase { Idle, Overshoot, Settle };

        Phase phase = Phase::Idle;
        float velocity = 0;
        /// The offset at which the content comes to rest, kept while a refresh or load-more holds it elsewhere.
        std::optional<float> target;
        /// The content was already past its edge, as after a pull, rather than carried there by a fling.
        bool pulled = false;
        bool springBackRunning = false;
    };

    struct Refresh {
        engine::Ref<PlacableLabel> label;
        engine::Ref<engine::Node> arrow;
        engine::Ref<engine::Node> busySprite;
        /// Letting go now would refresh.
        bool armed = false;
        bool requested = false;

        bool isComplete() const { return label && arrow && busySprite; }
    };

    struct Indicator {
        engine::Ref<engine::Node> node;
        int startRow = -1;
        float baseY = 0;
    };

    struct Clearing {
        bool running = false;
        int fromIndex = 0;
        bool resetPosition = false;
        bool savedScrollEnabled = true;
    };

    struct PinnedNode {
        ScrollCell* cell;
        engine::Ref<engine::Node> node;
        float coveredHeight;
    };

    struct Headers {
        /// In row order.
        std::vector<engine::Ref<ScrollCell>> cells;
        std::vector<PinnedNode> pinned;
        float pinnedHeight = 0;
    };

    static constexpr int kContentZOrder = -10;

    // One arithmetic serves both directions: the offset is how far the list has scrolled from its start.
    float along(engine::Vec2 point) const { return isVertical() ? point.y : point.x; }
    float lengthOf(engine::Size size) const { return isVertical() ? size.height : size.width; }
    float viewLength() const { return lengthOf(getContentSize()); }
    /// The step, in the content layer, from a cell to a place `length` further on.
    engine::Vec2 onward(float length) const
    {
        return isVertical() ? engine::Vec2(0, -length) : engine::Vec2(length, 0);
    }
    /// By how much a move delta, velocity or pending scroll lessens the offset.
    float towardsStart(float delta) const { return isVertical() ? delta : -delta; }
    bool isPastEnd(float offset) const { return contentExtent < viewLength() + offset; }
    float offset() const;
    float endOffset() const;
    void setOffset(float offset);
    engine::Vec2 positionAtOffset(float offset) const;
    void assemble(bool showLoadingWheel);
    void showBackgroundQuad(bool show);

    // Touch and paging
    void touchBegan(engine::Touch* touch, engine::Event* event);
    void touchMoved(engine::Touch* touch, engine::Event* event);
    void touchEnded(engine::Touch* touch, engine::Event* event);
    void startTracking(engine::Vec2 location);
    void releaseDrag();
    bool isDragBlocked() const;
    bool mayFollowFinger() const;
    bool followsVerticalDrag(engine::Vec2 location);
    bool followsHorizontalDrag(engine::Vec2 location);
    void moveWithFinger(engine::Vec2 location);
    void snapToPage(engine::Vec2 liftedAt);
    int distanceToPage(float travel, bool isFlick, bool flickedLeft) const;
    void runSnap(engine::Action* move);
    void snapEnded();
    void updateCurrentPage();

    // Motion
    void stepInertia();
    void coast();
    void bounceIfOutOfBounds();
    void startBounce(float speed);
    void stopBouncing();
    void stepBounce();
    void stepOvershoot();
    void springBack();
    void springBackEnded(float restingOffset);
    bool stepPendingScroll();
    float distanceToReveal(const ScrollCell& cell, bool belowHeaders) const;

    // Loading
    bool showsRefresh() const { return refreshDataCallback && refresh_.isComplete(); }
    bool isPulledFarEnough() const;
    void showRefreshPrompt(bool show);
    void resetRefreshPrompt();
    void showPullProgress();
    void holdForRefresh();
    void turnBusySprite(float dt);
    void requestMore();
    void hideLoadingSigns();
    void placeLoadMoreWheel();

    // Indicator
    void placeIndicatorForNewRow();
    float indicatorRatio() const;
    void updateScrollerPosition();

    // Filling
    static float shadowHeightOf(const engine::Node& node);
    ScrollCell* appendCell(engine::Size size, engine::Vec2 position, const std::string& tag);
    ScrollCell* appendPlaceholder(engine::Size size, const std::string& tag);
    ScrollCell* packIntoRow(engine::Node& node, bool ownCell, const std::string& tag);
    ScrollCell* packIntoColumn(engine::Node& node, bool ownCell, const std::string& tag);
    std::span<const engine::Ref<ScrollCell>> cellsAfter(int index) const;
    void stepFades();
    void fadePagesByDistance();
    void keepFirstCells(int count);
    void resetPositionAfterClear();
    void forgetDisownedCells();
    void forgetCells();

    // Cells
    float leadingEdgeOf(const ScrollCell& cell) const;
    engine::Rect cullingWindow() const;
    std::set<int> loadRowsInView();
    std::optional<std::vector<engine::Ref<engine::Node>>> shownContent() const;
    void showUntilNextCulling(ScrollCell& cell, bool visible);

    // Headers
    void watchHeader(ScrollCell* cell);
    engine::Node* lastPinnedNode() const;
    void stepHeaders();
    bool shouldPin(const ScrollCell& cell) const;
    bool hasScrolledPast(const ScrollCell& cell) const;
    ScrollCell* pinnedHeaderOfGroup(int group) const;
    ScrollCell* lastHeaderScrolledPast(int group, int before) const;
    bool shouldUnpin(const ScrollCell& cell) const;
    void pinHeader(ScrollCell& cell);
    void unpinHeader(ScrollCell& cell);
    void dropPinnedHeader(ScrollCell& cell);
    std::vector<engine::Ref<engine::Node>> releasePinnedNodes(ScrollCell& cell);

    static inline engine::Node* currentScrollingView = nullptr;
    static inline ScrollDirection currentScrollingViewDirection = ScrollDirection::Vertical;

    engine::Ref<engine::Node> contentLayer;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    float start_ = 0;
    engine::Rect boundsCheckRect_;
    PlacableLayout* owningLayout_ = nullptr;

    Drag drag_;
    MoveDirection lastMoveDirection_ = MoveDirection::None;
    float velocity_ = 0;
    engine::Vec2 pendingScroll_;
    Bounce bounce_;
    FastDelegate0 stopCallback_;

    Refresh refresh_;
    bool cellsArrivedWhileLoading_ = false;
    engine::Ref<SpinningWheelLayout> loadMoreWheel_;
    engine::Ref<Quad> backgroundQuad_;
    Indicator indicator_;

    /// In row order, so that a cell's index is its position here and in `tags_`.
    std::vector<engine::Ref<ScrollCell>> cells_;
    std::vector<std::string> tags_;
    std::set<int> visibleRows_;
    /// Cells that need a look on the next frame or culling pass. With these, neither has to walk the whole list.
    std::vector<engine::Ref<ScrollCell>> fadingCells_;
    std::vector<engine::Ref<ScrollCell>> shownCells_;
    ScrollCell* lastCell_ = nullptr;
    /// No cell lies before an earlier one, so culling can search for the first in view.
    bool cellsInOrder_ = true;
    int rowCount_ = 0;
    engine::Size rowSize_;
    engine::Vec2 prevAddedPosition_;
    bool skipUpdatingNonVisibleCells_ = false;
    Headers headers_;
    Clearing clearing_;
};

} // namespace velloquin
