/*
 * Turns claims, which name a piece by size letter and number, into the board's piece ids, kept by
 * size for the lookups.
 */
#include "Data/Models/Clans/ClaimedPieces.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Clans/FrenzyBoardDataObject.h"

#include <algorithm>

namespace velloquin {

void ClaimedPieces::read(const GameJSONValue& claims, const FrenzyBoardDataObject* board)
{
    ids_.clear();
    if (!board)
        return;
    for (const auto& [letter, size] : FrenzyPiece::kSizeLetters) {
        for (const GameJSONValue& claim : claims[letter].elements()) {
            // A size gets its entry only with its first known piece, so ofSize() must cope with a
            // missing one; a repeated claim changes nothing in the set.
            if (const auto piece = board->getNewPiece(size, claim["piece_number"].GetInt()))
                ids_[size].insert(piece->id);
        }
    }
}

bool ClaimedPieces::contains(std::int32_t pieceId) const
{
    return std::ranges::any_of(ids_, [pieceId](const auto& trunk) { return trunk.second.contains(pieceId); });
}

std::set<std::int32_t> ClaimedPieces::ofSize(FrenzyPiece::Size size) const
{
    const auto found = ids_.find(size);
    return found == ids_.end() ? std::set<std::int32_t>() : found->second;
}

} // namespace velloquin
