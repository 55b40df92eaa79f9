/*
 * Reads a player's claimed and pending pieces and picks the pending ones to show together. init()
 * needs the table's board id first, then the cached board, because a pending entry names a trunk
 * and a number that the board turns into a piece record. getPendingPiecesGroup() later works from
 * the types that the flags set here produce.
 */
#include "Data/Models/Clans/UserFrenzyBoardDataObject.h"

#include "Data/Models/Clans/FrenzyBoardDataObject.h"
#include "Data/Models/ModelField.h"
#include "Data/Models/ModelsCache.h"

#include <optional>
#include <utility>

namespace velloquin {

namespace {

// Accepts both forms of a flag, a JSON boolean or a number where anything but 0 counts as true.
bool readFlag(const GameJSONValue& value)
{
    return value.IsBool() ? value.GetBool() : value.GetInt() != 0;
}

} // namespace

std::span<const ModelField> UserFrenzyBoardDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"frenzy_board_id", &Self::frenzyBoardId},
        {"current_frenzy_id", &Self::currentFrenzyId},
        {"prizes_won", &Self::prizesWon},
    };
    return kFields;
}

void UserFrenzyBoardDataObject::init(const GameJSONValue& json, bool isNew)
{
    DataObject::init(json, isNew);
    const FrenzyBoardDataObject* played = board();
    piecesClaimed.read(json["pieces_claimed"], played);
    // Cleared before the check for the board, so pieces of an earlier reading do not remain when
    // no board is found.
    piecesPending.clear();
    if (!played)
        return;
    for (const GameJSONValue& pending : json["pieces_pending"].elements())
        addPendingPiece(pending, *played);
}

const FrenzyBoardDataObject* UserFrenzyBoardDataObject::board() const
{
    return ModelsCache::singleton()->get<FrenzyBoardDataObject>(frenzyBoardId);
}

void UserFrenzyBoardDataObject::addPendingPiece(const GameJSONValue& json, const FrenzyBoardDataObject& board)
{
    const auto size = valueNamed(FrenzyPiece::kSizeLetters, json["trunk_size"].GetString(), FrenzyPiece::Size::None);
    const std::int32_t index = json["piece_number"].GetInt();
    // Index 0 has to be refused here, because getNewPiece() would answer it with the trunk's
    // placeholder. An unknown trunk letter becomes Size::None, for which the board returns null.
    auto piece = index > 0 ? board.getNewPiece(size, index) : nullptr;
    if (!piece)
        return;

    piece->isBonus = readFlag(json["is_bonus"]);
    piece->isGift = readFlag(json["is_gift"]);
    piece->eventId = json["event_id"].GetInt();
    piece->isPlaceholder = readFlag(json["is_placeholder"]);
    piece->frenzyId = json["frenzy_id"].GetInt();
    piecesPending.push_back(std::move(piece));
}

void UserFrenzyBoardDataObject::getPendingPiecesGroup(std::vector<std::shared_ptr<FrenzyPiece>>& group,
                                                      FrenzyPiece::PieceType type) const
{
    using PieceType = FrenzyPiece::PieceType;

    // The group is then left as it was. Nothing below clears it either, so the caller's earlier
    // entries stay.
    if (!board() || piecesPending.empty())
        return;
    if (type == PieceType::FirstPending)
        type = piecesPending.front()->getPieceType();

    // The first match fixes the event for EventBonus: with bonus pieces of events 7, 9 and 7, the
    // two of event 7 are added. Other types ignore the event.
    std::optional<std::int32_t> eventId;
    for (const auto& piece : piecesPending) {
        if (piece->getPieceType() != type)
            continue;
        if (!eventId)
            eventId = piece->eventId;
        if (type != PieceType::EventBonus || piece->eventId == eventId)
            group.push_back(piece);
        // Event placeholders are handed out one at a time, the first in the list.
        if (type == PieceType::EventPlaceholder)
            return;
    }
}

} // namespace velloquin
