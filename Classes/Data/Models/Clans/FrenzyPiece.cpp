/*
 * Defines how pieces are numbered and sorted into types; the ids are pure arithmetic on size and
 * index.
 */
#include "Data/Models/Clans/FrenzyPiece.h"

namespace velloquin {

std::int32_t FrenzyPiece::generatePieceId(Size size, std::int32_t index)
{
    // Small is 0, hence the + 1: medium with index 4 gives 2004. The index is not checked here.
    return (static_cast<std::int32_t>(size) + 1) * 1000 + index;
}

std::int32_t FrenzyPiece::getSizeMax(Size size)
{
    switch (size) {
    case Size::Small:
        return 3;
    case Size::Medium:
        return 6;
    case Size::Large:
        return 9;
    case Size::None:
        break;
    }
    return -1;
}

std::vector<std::int32_t> FrenzyPiece::getIDsForSize(Size size)
{
    std::vector<std::int32_t> ids;
    for (std::int32_t index = 1; index <= getSizeMax(size); ++index)
        ids.push_back(generatePieceId(size, index));
    return ids;
}

FrenzyPiece::PieceType FrenzyPiece::getPieceType() const
{
    // The order decides: a gift that is also a bonus counts as Gift, and a placeholder without an
    // event ends up as Plain.
    if (isGift)
        return PieceType::Gift;
    if (isBonus)
        return eventId > 0 ? PieceType::EventBonus : PieceType::Bonus;
    return isPlaceholder && eventId > 0 ? PieceType::EventPlaceholder : PieceType::Plain;
}

} // namespace velloquin
