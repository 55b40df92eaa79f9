/*
 * Turns the server's description of a board into piece records, keyed by the id that FrenzyPiece
 * derives from size and index. init() reads the table, rebuilds the pieces and then reads the
 * three prize lists. Both getNewPiece() overloads hand out the stored records themselves, so a
 * change made through a returned pointer shows in the board too.
 */
#include "Data/Models/Clans/FrenzyBoardDataObject.h"

#include "Data/Models/ModelField.h"
#include "Utilities/IntegerFormat.h"

namespace velloquin {

namespace {

// Elements that are not integers are skipped, so a position in the result may differ from the
// position in the JSON.
std::vector<std::int32_t> readPrizeIds(const GameJSONValue& list)
{
    std::vector<std::int32_t> ids;
    for (const GameJSONValue& element : list.elements()) {
        if (element.IsInt())
            ids.push_back(element.GetInt());
    }
    return ids;
}

} // namespace

std::span<const ModelField> FrenzyBoardDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"title", &Self::title},
        {"start_date", &Self::startDate},
        {"end_date", &Self::endDate},
        {"minimum_participants_required", &Self::minimumParticipantsRequired},
        {"small_consolation_prize", &Self::smallConsolationPrize},
        {"medium_consolation_prize", &Self::mediumConsolationPrize},
        {"large_consolation_prize", &Self::largeConsolationPrize},
        {"full_small_trunk_image", &Self::fullSmallTrunkImage},
        {"full_medium_trunk_image", &Self::fullMediumTrunkImage},
        {"full_large_trunk_image", &Self::fullLargeTrunkImage},
    };
    return kFields;
}

void FrenzyBoardDataObject::init(const GameJSONValue& json, bool isNew)
{
    DataObject::init(json, isNew);
    buildPieces(json["trunk_images"]);
    smallPrizes = readPrizeIds(json["small_prizes"]);
    mediumPrizes = readPrizeIds(json["medium_prizes"]);
    largePrizes = readPrizeIds(json["large_prizes"]);
}

void FrenzyBoardDataObject::buildPieces(const GameJSONValue& trunkImages)
{
    constexpr std::pair<Piece::Size, const char*> kTrunks[] = {
        {Piece::Size::Small, "small"}, {Piece::Size::Medium, "medium"}, {Piece::Size::Large, "large"}};

    // This drops the board's references alone. A piece that is still held elsewhere lives on,
    // detached from the new records.
    pieces_.clear();
    // A trunk without patterns of its own takes those of the trunk before it.
    std::string openPattern;
    std::string closedPattern;
    // The open and the closed pattern carry over separately, so a trunk may bring one and inherit
    // the other. The order small, medium, large therefore matters.
    for (const auto& [size, name] : kTrunks) {
        const GameJSONValue patterns = trunkImages[name];
        if (patterns[0].IsString())
            openPattern = patterns[0].GetString();
        if (patterns[1].IsString())
            closedPattern = patterns[1].GetString();

        // The small trunk gets indexes 1 to 3, that is ids 1001 to 1003, and each index is
        // formatted into both patterns.
        for (std::int32_t index = 1; index <= Piece::getSizeMax(size); ++index) {
            addPiece({.index = index,
                      .size = size,
                      .openImage = formatInteger(openPattern, index),
                      .closedImage = formatInteger(closedPattern, index)});
        }
        // The placeholder takes index 0, which is id 1000 in the small trunk, and has no images.
        addPiece({.index = 0, .size = size, .isPlaceholder = true});
    }
}

void FrenzyBoardDataObject::addPiece(Piece piece)
{
    piece.id = Piece::generatePieceId(piece.size, piece.index);
    pieces_[piece.id] = std::make_shared<Piece>(piece);
}

std::shared_ptr<FrenzyPiece> FrenzyBoardDataObject::getNewPiece(std::int32_t pieceId) const
{
    const auto found = pieces_.find(pieceId);
    return found == pieces_.end() ? nullptr : found->second;
}

std::shared_ptr<FrenzyPiece> FrenzyBoardDataObject::getNewPiece(Piece::Size size, std::int32_t index) const
{
    // The range is checked before the id is built, because ids of different trunks adjoin: small
    // with index 1000 would give 2000, the medium placeholder. For Size::None the maximum is -1,
    // so no index passes.
    const bool isInTrunk = index >= 0 && index <= Piece::getSizeMax(size);
    return isInTrunk ? getNewPiece(Piece::generatePieceId(size, index)) : nullptr;
}

} // namespace velloquin
