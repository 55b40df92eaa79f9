/*
 * Builds the rewards story as a scrolling list of headings, story lines, spacers and rows of
 * garment tiles. The add methods build real nodes until the list's visible area is full, then add
 * empty cells with the size of the last real row of that kind. In both modes they record the
 * cell's content in a map by cell index. The list's load delegate rebuilds a cell from that record
 * when it comes into view, and the unload delegate empties it again.
 */
#include "Layouts/Inbox/RewardsLayout.h"

#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Inbox/RewardsLevelTwoPopup.h"
#include "Layouts/Shop/StoreTypeLayout.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

namespace {

constexpr int kTilesPerRow = 4;
/// Level 1 needs no closet value.
constexpr int kFirstLevelWithValue = 2;

} // namespace

RewardsLayout::RewardsLayout(RewardsLevelTwoPopup* owner) : PlacableLayout("modal_story"), popup(owner) {}

void RewardsLayout::onEnter()
{
    // Must be read before parseIfEmpty, which gives the layout its children; the list is set up on
    // the first entry alone.
    const bool firstTime = getChildrenCount() == 0;
    parseIfEmpty();
    PlacableLayout::onEnter();
    if (!firstTime)
        return;
    if (PlacableScrollView* list = getScrollView()) {
        list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
        list->loadCellDelegate = {this, &RewardsLayout::loadCell};
        list->unloadCellDelegate = {this, &RewardsLayout::unloadCell};
        list->nodesPerCell = kTilesPerRow;
    }
}

// The mode is a flag on the popup, and this method sets it but does not clear it. Without a popup
// the rows are built for real.
bool RewardsLayout::usePlaceholders()
{
    PlacableScrollView* list = getScrollView();
    if (popup && !popup->placeholderMode && list && list->isRowFull())
        popup->placeholderMode = true;
    return popup && popup->placeholderMode;
}

// Files the row under the newest cell, so it must run after the cell has been added.
void RewardsLayout::storeRow(TRowData row)
{
    if (PlacableScrollView* list = getScrollView())
        rows[list->getCellCount() - 1] = std::move(row);
}

// A null node stands for a placeholder. The remembered size is refreshed by each real row and then
// reused for the empty cells, which keeps the scroll length right before they are built.
void RewardsLayout::addRow(engine::Node* node, engine::Size& remembered)
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    if (node) {
        remembered = node->getContentSize();
        list->addRow(node);
    } else {
        list->addData(nullptr, true, remembered, true);
    }
}

void RewardsLayout::addSpacer()
{
    addRow(usePlaceholders() ? nullptr : createSpacer(), spacerSize);
    storeRow({.type = TRowData::kSpacer});
}

void RewardsLayout::addStoryItem(const std::string& text)
{
    addRow(usePlaceholders() ? nullptr : createStoryItem(text), storySize);
    storeRow({.type = TRowData::kStory, .text = text});
    addSpacer();
}

void RewardsLayout::addHeader(int level, bool locked, int value)
{
    addRow(usePlaceholders() ? nullptr : createHeader(level, locked, value), headerSize);
    storeRow({.type = TRowData::kHeading, .unlockValue = value, .level = level, .locked = locked});
}

StoreTypeLayout* RewardsLayout::createGarmentModules(std::int64_t id, const std::string& name, int value)
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return nullptr;
    if (usePlaceholders()) {
        // A placeholder row collects up to four garments, to be built when it comes into view.
        if (rowModuleCount % kTilesPerRow == 0) {
            // With six garments from a count of 0, the first opens a row and the fourth brings the
            // count to 4; the fifth finds 4 % 4 == 0, opens a second row and restarts the count,
            // and the sixth makes it 2.
            list->addData(nullptr, true, moduleSize, true);
            rowModuleCount = 0;
            rows[list->getCellCount() - 1] = {.type = TRowData::kTiles};
        }
        ++rowModuleCount;
        TRowData& row = rows[list->getCellCount() - 1];
        row.ids.push_back(id);
        row.names.push_back(name);
        row.unlockValue = value;
        return nullptr;
    }
    StoreTypeLayout* tile = createModule(id, name);
    moduleSize = tile->getContentSize();
    list->addData(tile);
    // Real tiles are recorded too, since unloadCell may drop them and loadCell then needs their
    // ids and names.
    TRowData& row = rows[list->getCellCount() - 1];
    row.type = TRowData::kTiles;
    row.ids.push_back(id);
    row.names.push_back(name);
    row.unlockValue = value;
    return tile;
}

PlacableLayout* RewardsLayout::createSpacer()
{
    return createAndParseLayout("story_spacer");
}

PlacableLayout* RewardsLayout::createStoryItem(const std::string& text)
{
    PlacableLayout* row = createAndParseLayout("story_item");
    row->setText("txt", text, Fit::Shrink);
    return row;
}

StoreTypeLayout* RewardsLayout::createModule(std::int64_t id, const std::string& name)
{
    return createLayout<StoreTypeLayout>(static_cast<std::int32_t>(id), name, false);
}

PlacableLayout* RewardsLayout::createHeader(int level, bool locked, int value)
{
    PlacableLayout* row = createAndParseLayout("story_heading");
    // Locked and unlocked levels write their title into different labels, and the labels not used
    // are blanked.
    if (locked) {
        row->setText("txt_title", std::string(), Fit::Shrink);
        row->setText("txt_title_icn", localized("rewards_popup_level_locked", level), Fit::Shrink);
        row->setGlyph("txt_icn", "lock", Fit::Shrink);
    } else {
        row->setText("txt_title", localized("rewards_popup_level_rewards", level), Fit::Shrink);
        row->setText("txt_title_icn", std::string(), Fit::Shrink);
        row->setText("txt_icn", std::string(), Fit::Shrink);
    }
    const std::string valueLine = level < kFirstLevelWithValue ? std::string()
                                                               : HudTopLayout::getFontSymbol("hanger") + " " +
                                                                     StringUtil::FormatWithCommas(value);
    row->setText("txt_subtitle", valueLine, Fit::Shrink);
    return row;
}

void RewardsLayout::loadCell(ScrollCell* cell)
{
    // A cell that has children is left alone, so its content is not added twice. An index without
    // a record falls back to kNothing and stays empty.
    if (cell->getChildrenCount() > 0 || !popup || !popup->isReady)
        return;
    const auto found = rows.find(cell->index);
    const TRowData row = found == rows.end() ? TRowData() : found->second;
    switch (row.type) {
    case TRowData::kHeading:
        cell->loadCellData(createHeader(row.level, row.locked, row.unlockValue));
        break;
    case TRowData::kStory:
        cell->loadCellData(createStoryItem(row.text));
        break;
    case TRowData::kSpacer:
        cell->loadCellData(createSpacer());
        break;
    case TRowData::kTiles:
        for (std::size_t index = 0; index < row.ids.size(); ++index) {
            StoreTypeLayout* tile = createModule(row.ids[index], row.names[index]);
            cell->loadCellData(tile);
            // With a target index of 5, tiles in cell 5 stay open and those in cell 6 are locked
            // with the row's unlock value.
            if (cell->index > popup->scrollTargetIndex)
                tile->lock(row.unlockValue);
        }
        break;
    default:
        break;
    }
}

// Cell 0 keeps its content once built.
void RewardsLayout::unloadCell(ScrollCell* cell)
{
    if (cell->getChildrenCount() > 0 && cell->index != 0)
        cell->removeAllChildren();
}

} // namespace velloquin
