#pragma once

#include "Data/Models/Clans/ClaimedPieces.h"
#include "Data/Models/DataObject.h"

#include <cstdint>
#include <set>

namespace velloquin {

/// The pieces that a clan has claimed. They resolve only against a board that is already cached.
class ClanFrenzyBoardDataObject final : public Model<ClanFrenzyBoardDataObject> {
public:
    static constexpr std::string_view kKind = "ClanFrenzyBoardData";

    void init(const GameJSONValue& json, bool isNew) override;

    bool isPieceClaimed(std::int32_t pieceId) const { return piecesClaimed.contains(pieceId); }
    std::set<std::int32_t> getPiecesClaimedBySize(FrenzyPiece::Size size) const { return piecesClaimed.ofSize(size); }

    std::int32_t frenzyBoardId = 0;

    ClaimedPieces piecesClaimed;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
