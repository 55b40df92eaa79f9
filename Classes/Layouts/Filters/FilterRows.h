// The rows that the dressing room's filter list and the refine flyouts have in common. What is created is autoreleased.
#pragma once

#include "Layouts/Filters/PlacableLayoutWithInfo.h"

#include <string>
#include <vector>

namespace velloquin {

class DynamicButton;

namespace filter_rows {

using Row = PlacableLayoutWithInfo;
using Names = std::vector<std::string>;

inline constexpr int kTilesPerLine = 3;
/// Between lines of tiles, and around titles.
inline constexpr float kSmallGap = 10;

/// The tags of the cells that form a block under one head.
enum BlockTag { kNoBlock = -1, kGroupValues = 1, kMoreTypes = 2, kSubTypes = 3 };

const Names& basicTypes(bool compact);
const Names& moreTypes();
/// A group's values in display order. The compact list repeats the house brand at the head of the brands.
Names valuesOfGroup(const std::string& group, bool compact);
/// Brands, seasons and "Other" are listed as lines of text, the rest as swatches.
bool isListedAsText(const std::string& group);
inline bool endsLine(std::size_t position, std::size_t count)
{
    return (position + 1) % kTilesPerLine == 0 || position + 1 == count;
}

Row* createRow(const std::string& layout, const std::string& info, int typeIndex = Row::kBasicType);
/// `onTap` is given the header's button, whose tag is `index`.
PlacableLayout* createGroupHeader(const std::string& title, int index, bool open, const TapHandler& onTap);
/// A tile with a garment type's glyph. This and the next two show the value as the model has it.
Row* createTypeTile(const std::string& type, int typeIndex, const TapHandler& onTap);
Row* createSwatchTile(const std::string& value, const std::string& group, int groupIndex, const TapHandler& onTap);
Row* createTextRow(const std::string& value, const std::string& group, int groupIndex, bool isFirst,
                   const TapHandler& onTap);
Row* createSubTypeRow(const std::string& info, const std::string& label, bool selected, const TapHandler& onTap);
/// A switch, at first off.
Row* createToggle(const std::string& layout, const std::string& info, const std::string& label,
                  const TapHandler& onTap);
/// The switch of a value of "Other", as the model has it.
Row* createValueToggle(const std::string& value, const TapHandler& onTap);
/// Shows a lock on the switch, and takes its taps away.
void lockToggle(Row& row);
/// Puts a packaged picture into the button as a circle; a missing file leaves the button as it is.
void showSwatch(DynamicButton* button, const std::string& file);
/// `name` in lower case, with "_" for its blanks.
std::string swatchFile(const std::string& group, const std::string& name);

/// A gap of `height` on phones and twice that elsewhere; 0 stands for the usual one.
void addSpacer(PlacableScrollView& list, float height = 0, int blockTag = kNoBlock);
void addToBlock(PlacableScrollView& list, PlacableLayout* row, int blockTag, const std::string& cellName = {});
/// Lets go of the open group's header, which would otherwise outlive the list's clearing.
void releaseKeptHeader(engine::Ref<PlacableLayout>& header);

/// Shows the count in the header's one-digit or two-digit badge, and neither for 0.
void updateNumber(PlacableLayout& header, int count);
/// The rows now in the list's cells.
std::vector<engine::Ref<Row>> rowsIn(const PlacableScrollView& list);
/// Shows every season row as the model has it, and lets `seasonOn` follow the event's toggle.
void refreshSeasonRows(const PlacableScrollView& list, bool& seasonOn);

/// Notes the first cell in view or, inside a block, the block's head.
void noteTopCell(const PlacableScrollView& list, int blockTag, int& topCellIndex);
/// Brings that cell to the top at once; a negative index does nothing.
void scrollToCell(PlacableScrollView& list, int index);

} // namespace filter_rows
} // namespace velloquin
