#pragma once

#include "Data/Models/Clans/FrenzyPiece.h"

#include <cstdint>
#include <map>
#include <set>

namespace velloquin {

class FrenzyBoardDataObject;
class GameJSONValue;

/// The ids of the rally pieces that a clan or a player has claimed, by trunk.
class ClaimedPieces {
public:
    /// Replaces the claims. Those that the board has no piece for are dropped, and all when the board is null.
    void read(const GameJSONValue& claims, const FrenzyBoardDataObject* board);

    bool contains(std::int32_t pieceId) const;
    std::set<std::int32_t> ofSize(FrenzyPiece::Size size) const;

private:
    std::map<FrenzyPiece::Size, std::set<std::int32_t>> ids_;
};

} // namespace velloquin
