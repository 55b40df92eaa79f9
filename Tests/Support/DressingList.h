#pragma once

#include <cstdint>
#include <vector>

namespace velloquin {
class BaseDressScene;
class GarmentIconLayout;
} // namespace velloquin

namespace test {

class GameDriver;

/// The garment list of a dressing room, as the player scrolls it and picks from it.
struct DressingList {
    /// The list's garments, in order.
    static std::vector<std::int32_t> listed(const velloquin::BaseDressScene& room);
    /// Brings the first tile of the garment into view; throws when the list has none.
    static velloquin::GarmentIconLayout& showTile(GameDriver& game, velloquin::BaseDressScene& room,
                                                  std::int32_t garmentId);
    /// Taps the upper half of the garment's tile, where its picture is.
    static void tapGarment(GameDriver& game, velloquin::BaseDressScene& room, std::int32_t garmentId);
};

} // namespace test
