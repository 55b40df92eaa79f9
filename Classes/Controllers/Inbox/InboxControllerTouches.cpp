// How a leftward swipe on a read row of the inbox opens its delete mode.

#include "Controllers/Inbox/InboxController.h"
#include "Engine/Input/Touch.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Inbox/InboxModuleLayout.h"
#include "Layouts/PushedScenes/Inbox/InboxLevelOne.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

namespace {

/// How far, in points, a finger must go left on a read row before the row shows its trash button.
constexpr float kSwipeDistance = 50.0f;

/// The cell's box in world coordinates.
engine::Rect worldBoxOf(const ScrollCell& cell)
{
    // The box is in the parent's coordinates, so two opposite corners are converted and the size
    // is taken from their difference, which carries the parent's scale along. With a parent at
    // (10, 0) scaled by 2, a box at (5, 5) of 20 by 10 becomes corners (20, 10) and (60, 30),
    // hence 40 by 20.
    const engine::Rect box = cell.getBoundingBox();
    const engine::Node* parent = cell.getParent();
    if (!parent)
        return box;
    const engine::Vec2 corner = parent->convertToWorldSpace(box.origin);
    const engine::Vec2 opposite =
        parent->convertToWorldSpace(box.origin + engine::Vec2(box.size.width, box.size.height));
    return {corner, engine::Size(opposite.x - corner.x, opposite.y - corner.y)};
}

} // namespace

bool InboxController::isReloading()
{
    const PlacableScrollView* list = getScrollView();
    return list && list->isClearing();
}

void InboxController::touchBegin(engine::Touch* touch)
{
    const engine::Node* dragOwner = PlacableScrollView::getCurrentScrollingView();
    if (isReloading() || (dragOwner && dragOwner != inboxLevelOne))
        return;
    swipeCandidateRow = nullptr;
    PlacableScrollView* list = getScrollView();
    if (!list || !touch)
        return;
    const engine::Vec2 point = touch->getLocation();
    for (const engine::Ref<ScrollCell>& cell : list->getCells()) {
        if (!worldBoxOf(*cell).contains(point))
            continue;
        // Only a row showing its read layout becomes the candidate; a touch on any other row
        // leaves none, and the later moves then open nothing.
        for (engine::Node* child : cell->getChildren()) {
            auto* row = dynamic_cast<InboxModuleLayout*>(child);
            if (row && row->layoutName == InboxModuleLayout::kReadLayout) {
                swipeCandidateRow = row;
                return;
            }
        }
    }
}

void InboxController::touchMovedCB(float distanceLeft, float)
{
    // Lowered first and raised only at the end, so that a popup, a list being cleared or a drag
    // owned by another view leaves it false.
    touchMovedSuccess = false;
    if (sceneStack().currentPopup || isReloading())
        return;
    const engine::Node* dragOwner = PlacableScrollView::getCurrentScrollingView();
    if (dragOwner && dragOwner != inboxLevelOne) {
        swipeCandidateRow = nullptr;
        return;
    }
    // The swipe opens a row only while no view owns the drag, so a list that already scrolls
    // cannot open one. The distance must exceed the limit: 50 does nothing, 51 opens the row.
    if (!dragOwner && swipeCandidateRow && distanceLeft > kSwipeDistance) {
        // Taking the drag for the scene makes the condition above false for the rest of this
        // touch; touchEndedCB releases it and unlocks the menu.
        PlacableScrollView::setCurrentScrollingView(inboxLevelOne, PlacableScrollView::ScrollDirection::Vertical);
        setMenuDragLocked(true);
        // Closing the other rows comes before opening this one, or the new delete mode would be
        // reset as well. At most one row is thus left open.
        resetReadLayouts();
        // The reference outlasts the row's place in the list: a row taken out of its cell since
        // the touch began has no parent and is left alone.
        if (swipeCandidateRow->getParent())
            reloadRowAsRead(*swipeCandidateRow, true);
        swipeCandidateRow = nullptr;
    }
    touchMovedSuccess = true;
}

void InboxController::touchEndedCB(float)
{
    touchEndedSuccess = false;
    // The drag and the menu are released even while the list is being cleared; only the success
    // flag depends on that.
    PlacableScrollView::setCurrentScrollingView(nullptr, PlacableScrollView::ScrollDirection::Vertical);
    setMenuDragLocked(false);
    touchEndedSuccess = !isReloading();
}

void InboxController::setMenuDragLocked(bool locked)
{
    LevelOne* scene = inboxLevelOne;
    // The classic interface locks the inbox scene itself, any other the current scene. If that is
    // no LevelOne, the cast gives null and nothing is locked.
    if (HudTopLayout::getUserUIVersion() != HudTopLayout::kClassicVersion)
        scene = dynamic_cast<LevelOne*>(sceneStack().currentScene.get());
    if (scene)
        scene->menuDragLocked = locked;
}

bool InboxController::resetReadLayouts()
{
    bool anyReset = false;
    for (InboxModuleLayout* row : rows()) {
        if (row->getIsDeleteModeActive()) {
            reloadRowAsRead(*row, false);
            anyReset = true;
        }
    }
    return anyReset;
}

void InboxController::reloadRowAsRead(InboxModuleLayout& row, bool deleteMode)
{
    // The row object and its place in the cell stay; only its content is replaced, so the old
    // children must go before the layout is loaded again.
    row.removeAllChildren();
    row.loadLayout(InboxModuleLayout::kReadLayout, deleteMode);
}

} // namespace velloquin
