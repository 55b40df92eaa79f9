/*
 * Shows one leaderboard as a horizontal strip of entries and builds an entry's layout only when
 * its cell needs one. On entering, the strip gets its delegates first and then the rows the board
 * model already holds. When it asks for more, a server call goes out, and a successful reply runs
 * the same append step again, which picks up from the count of rows already added. That count also
 * ties cells to board rows, so cells can be emptied and rebuilt from the model later. Each entry
 * fills its own texts, picture and tap handler from a copy of its row.
 */
#include "Layouts/Feed/LeaderboardListLayout.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Feed/LeaderboardRequest.h"
#include "Layouts/Feed/LocationSelectorLayout.h"
#include "Layouts/Feed/WhatsHotInviteLayout.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Network/ServerCall.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"

#include <optional>

namespace velloquin {

LeaderboardListLayout::LeaderboardListLayout(long id) : PlacableLayout("leaderboard_list"), leaderboardId_(id) {}

void LeaderboardListLayout::onEnter()
{
    PlacableLayout::onEnter();
    parseIfEmpty();
    if (auto* strip = findOptional<PlacableScrollView>("content")) {
        strip->setScrollDirection(PlacableScrollView::ScrollDirection::Horizontal);
        // The delegates are in place before addModules runs, because the cells it leaves empty
        // depend on loadCell to be filled.
        strip->loadCellDelegate = {this, &LeaderboardListLayout::loadCell};
        strip->unloadCellDelegate = {this, &LeaderboardListLayout::unloadCell};
        strip->loadMoreDelegate = {this, &LeaderboardListLayout::getLeaderboardData};
    }
    addModules();
}

void LeaderboardListLayout::onExit()
{
    cancelServerCalls(this);
    PlacableLayout::onExit();
}

PlacableLayout* LeaderboardListLayout::addSpacer()
{
    return createLayout<PlacableLayout>("leaderboard_list_spacer");
}

// Appends only the rows past rowsAdded_, so it can run on entering and again after a reply without
// repeating a row. With 20 rows added and a board of 30, rows 20 to 29 are appended.
void LeaderboardListLayout::addModules()
{
    auto* strip = findOptional<PlacableScrollView>("content");
    if (!strip)
        return;
    bool isFriendBoard = false;
    std::vector<LeaderboardDataObject::LeaderBoardItem> rows;
    {
        const auto board = readModel<LeaderboardDataObject>(leaderboardId_);
        // A board shorter than rowsAdded_ must stop here, or begin() + rowsAdded_ would lie past
        // its end. An equal size passes and gives an empty range.
        if (!board || board->getItemValues().size() < rowsAdded_)
            return;
        isFriendBoard = board->isFriendLeaderboard;
        // The rows are copied out so that the model handle is gone before any layout is created.
        rows.assign(board->getItemValues().begin() + rowsAdded_, board->getItemValues().end());
    }
    for (const LeaderboardDataObject::LeaderBoardItem& row : rows) {
        strip->addData(addSpacer(), false, {}, true, {});
        ScrollCell* cell = nullptr;
        if (!strip->isRowFull()) {
            auto* item = createLayout<LeaderboardItemLayout>(row);
            cell = strip->addData(item, false, {}, false, {});
            rowSize_ = item->getContentSize();
        } else {
            // Once the row is full, a cell gets no layout, just the size of the last item built,
            // so the strip keeps its length while loadCell supplies the content later.
            cell = strip->addData(nullptr, false, rowSize_, true, {});
        }
        // Spacers and invite cards are added as cells too, so a cell's index is not its row number
        // and the map has to keep the pair.
        cellRows_[cell->index] = rowsAdded_;
        ++rowsAdded_;
    }
    // Every run appends an invite card, also one that added no row.
    if (isFriendBoard) {
        strip->addData(addSpacer(), false, {}, true, {});
        strip->addData(createLayout<WhatsHotInviteLayout>(), false, {}, false, {});
    }
}

void LeaderboardListLayout::loadCell(ScrollCell* cell)
{
    if (cell->getCellData())
        return;
    // Spacers and invite cards have no entry in the map and are left alone.
    const auto row = cellRows_.find(cell->index);
    if (row == cellRows_.end())
        return;
    std::optional<LeaderboardDataObject::LeaderBoardItem> item;
    {
        const auto board = readModel<LeaderboardDataObject>(leaderboardId_);
        // A later reply may have shortened the board: a row past its end stays empty.
        if (!board || row->second >= board->getItemValues().size())
            return;
        item = board->getItemValues()[row->second];
    }
    cell->loadCellData(createLayout<LeaderboardItemLayout>(*item));
}

void LeaderboardListLayout::unloadCell(ScrollCell* cell)
{
    // Only cells in cellRows_ are emptied, since loadCell can rebuild just those. A spacer or
    // invite card removed here would not come back.
    if (cellRows_.contains(cell->index) && cell->getCellData())
        cell->removeAllChildren();
}

void LeaderboardListLayout::getLeaderboardData()
{
    if (done_) {
        // The strip has had its one further page. The list has put up its wheel all the same, and waits for an
        // answer that no request will bring: it is given at once.
        if (auto* strip = findOptional<PlacableScrollView>("content"))
            strip->dataLoaded();
        return;
    }
    ActionParams params = leaderboardScopeParameters(LocationSelectorLayout::instance);
    // The rows already shown serve as the offset: with 20 added, the request carries "20".
    params["previous_pagination_count"] = std::to_string(rowsAdded_);
    params["leader_board_id"] = std::to_string(leaderboardId_);
    callServer(this, "GetLeaderboards", params, &LeaderboardListLayout::getLeaderboardsCallback);
}

// The reply's body is not read here. The new rows come from the board model, which addModules
// reads again.
void LeaderboardListLayout::getLeaderboardsCallback(const GameJSONValue&, bool success, bool)
{
    auto* strip = findOptional<PlacableScrollView>("content");
    // A refusal adds nothing and leaves the strip not done, so that its end asks again; either way the list's
    // loading ends here, which takes its wheel away and lets its end ask at all.
    if (success) {
        done_ = true;
        addModules();
    }
    if (strip)
        strip->dataLoaded();
}

// The item keeps its own copy of the row, so later changes to the board do not reach it.
LeaderboardItemLayout::LeaderboardItemLayout(LeaderBoardItem item)
    : PlacableLayout("leaderboard_list_item"), item_(std::move(item))
{}

void LeaderboardItemLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    setText("txt_optional", item_.getOptionalText(), Fit::Shrink);
    setText("txt_title", item_.getText(), Fit::Shrink);
    setText("txt_subtitle", item_.getSubTitle(), Fit::Shrink);
    // The glyph and the amount with no space between them.
    setText("txt_stat", HudTopLayout::getFontSymbol(item_.getIconFormat()) + item_.getAmount(), Fit::Shrink);
    if (item_.getRank().empty())
        setChildVisible("rank", false);
    else
        setText("txt_rank", item_.getRank(), Fit::Shrink);
    // The level's text sits inside the "level" child, hence the dotted path, which keeps it apart
    // from the entry's own "txt_rank".
    if (item_.getLevel().empty())
        setChildVisible("level", false);
    else
        setText("level.txt_rank", item_.getLevel(), Fit::Shrink);
    setGlyph("txt_icn", "person");

    if (auto* picture = findOptional<DynamicButton>("img")) {
        // The picture stays hidden until profileImageLoaded shows it, and for good when the row
        // has no image URL.
        picture->setVisible(false);
        if (!item_.getImgUrl().empty()) {
            picture->setURLAndVersion(item_.getImgUrl(), DynamicButton::kNoVersion);
            picture->cropToFill = true;
            picture->fadeInOnLoad = false;
            // Set before startDownload, so that an image that is ready at once still finds its
            // handler.
            picture->onImageReady = {this, &LeaderboardItemLayout::profileImageLoaded};
            picture->startDownload();
        }
    }
    // Without a deep link no tap handler is attached, so activateBtn can rely on a non-empty link.
    if (!item_.getDeepLink().empty())
        onTap("btn", &LeaderboardItemLayout::activateBtn);
}

void LeaderboardItemLayout::onExit()
{
    // The delegate points at this layout, so it is cleared on leaving, and a download that ends
    // later does not call back into it.
    if (auto* picture = findOptional<DynamicButton>("img"))
        picture->onImageReady = {};
    PlacableLayout::onExit();
}

void LeaderboardItemLayout::profileImageLoaded(DynamicButton* picture)
{
    // The circle shader is applied before the picture becomes visible, so the uncropped square is
    // not shown first.
    picture->createCircleShader();
    picture->setVisible(true);
}

void LeaderboardItemLayout::activateBtn(engine::Node*)
{
    DeepLinkManager::singleton()->pushDeepLink(LinkRecord(item_.getDeepLink()), true);
}

} // namespace velloquin
