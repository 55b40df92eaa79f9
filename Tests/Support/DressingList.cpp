/*
 * Finds garments in a dressing room's list by id and taps them as a player would. tapGarment()
 * relies on showTile() to scroll the tile into view, because a tile can be looked up only while it
 * is visible.
 */
#include "Tests/Support/DressingList.h"

#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Tests/Support/GameDriver.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace test {

using namespace velloquin;

std::vector<std::int32_t> DressingList::listed(const BaseDressScene& room)
{
    std::vector<std::int32_t> all;
    for (const auto& [row, ids] : room.list.rowGarmentIds)
        all.insert(all.end(), ids.begin(), ids.end());
    return all;
}

GarmentIconLayout& DressingList::showTile(GameDriver& game, BaseDressScene& room, std::int32_t garmentId)
{
    const auto& rows = room.list.rowGarmentIds;
    // Picks the first row that holds the garment, if several do.
    const auto row =
        std::ranges::find_if(rows, [&](const auto& entry) { return std::ranges::count(entry.second, garmentId) > 0; });
    if (row == rows.end())
        throw std::runtime_error("the list has no garment " + std::to_string(garmentId));

    // With the row before it at the top, no pinned header covers it.
    room.getScrollView()->moveCellToVisibility(std::max(row->first - 1, 0), true, true);
    // Lets the scrolling take effect before the tile is looked up.
    game.settle();
    GarmentIconLayout* tile = room.getVisibleGarmentIconLayout(garmentId);
    if (!tile)
        throw std::runtime_error("no tile shows garment " + std::to_string(garmentId));
    return *tile;
}

void DressingList::tapGarment(GameDriver& game, BaseDressScene& room, std::int32_t garmentId)
{
    const engine::Rect box = showTile(game, room, garmentId).getWorldBoundingBox();
    // Aims a quarter of the height below the top edge, as y grows upwards: a tile from 100 to 180
    // is tapped at 160, above its middle at 140.
    game.tapAt({box.minX() + box.size.width / 2, box.maxY() - box.size.height / 4});
    game.settle();
}

} // namespace test
