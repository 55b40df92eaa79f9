#pragma once

#include "Data/Models/Clans/FrenzyPiece.h"
#include "Data/Models/DataObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velloquin {

/// The board of a runway rally: three trunks of numbered pieces, and the prizes of each trunk.
class FrenzyBoardDataObject final : public Model<FrenzyBoardDataObject> {
public:
    static constexpr std::string_view kKind = "FrenzyBoardData";

    using Piece = FrenzyPiece;

    void init(const GameJSONValue& json, bool isNew) override;

    /// The board's own record of a piece, or null. Reading the board again replaces all records.
    std::shared_ptr<Piece> getNewPiece(std::int32_t pieceId) const;
    std::shared_ptr<Piece> getNewPiece(Piece::Size size, std::int32_t index) const;

    std::string title;
    std::int32_t startDate = 0;
    std::int32_t endDate = 0;
    std::int32_t minimumParticipantsRequired = 0;
    std::int32_t smallConsolationPrize = 0;
    std::int32_t mediumConsolationPrize = 0;
    std::int32_t largeConsolationPrize = 0;
    std::string fullSmallTrunkImage;
    std::string fullMediumTrunkImage;
    std::string fullLargeTrunkImage;

    // Ids of FrenzyBoardPrizeDataObject.
    std::vector<std::int32_t> smallPrizes;
    std::vector<std::int32_t> mediumPrizes;
    std::vector<std::int32_t> largePrizes;

private:
    std::span<const ModelField> fields() const override;

    void buildPieces(const GameJSONValue& trunkImages);
    void addPiece(Piece piece);

    std::map<std::int32_t, std::shared_ptr<Piece>> pieces_;
};

} // namespace velloquin
