#pragma once

#include "Data/Models/Clans/ClaimedPieces.h"
#include "Data/Models/DataObject.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace velloquin {

class FrenzyBoardDataObject;

/// The player's claimed and pending pieces. They resolve only against a board that is already cached.
class UserFrenzyBoardDataObject final : public Model<UserFrenzyBoardDataObject> {
public:
    static constexpr std::string_view kKind = "UserFrenzyBoardData";

    void init(const GameJSONValue& json, bool isNew) override;

    bool isPieceClaimed(std::int32_t pieceId) const { return piecesClaimed.contains(pieceId); }
    std::set<std::int32_t> getPiecesClaimedBySize(FrenzyPiece::Size size) const { return piecesClaimed.ofSize(size); }

    /// Appends the pending pieces of a type that are revealed together. The caller holds the cache's lock.
    void getPendingPiecesGroup(std::vector<std::shared_ptr<FrenzyPiece>>& group, FrenzyPiece::PieceType type) const;

    std::int32_t frenzyBoardId = 0;
    std::int32_t currentFrenzyId = 0;
    std::set<std::int32_t> prizesWon;

    ClaimedPieces piecesClaimed;
    /// Shared with the board, so they keep their attributes when the board is read again.
    std::vector<std::shared_ptr<FrenzyPiece>> piecesPending;

private:
    std::span<const ModelField> fields() const override;

    const FrenzyBoardDataObject* board() const;
    void addPendingPiece(const GameJSONValue& json, const FrenzyBoardDataObject& board);
};

} // namespace velloquin
