/*
 * Reads which pieces a clan has claimed on one board. The table supplies the board id, and init()
 * uses it to look up the board that the claims are read against.
 */
#include "Data/Models/Clans/ClanFrenzyBoardDataObject.h"

#include "Data/Models/Clans/FrenzyBoardDataObject.h"
#include "Data/Models/ModelField.h"
#include "Data/Models/ModelsCache.h"

namespace velloquin {

std::span<const ModelField> ClanFrenzyBoardDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"frenzy_board_id", &Self::frenzyBoardId},
    };
    return kFields;
}

void ClanFrenzyBoardDataObject::init(const GameJSONValue& json, bool isNew)
{
    // This has to run first: it fills frenzyBoardId, which the lookup below needs.
    DataObject::init(json, isNew);
    piecesClaimed.read(json["pieces_claimed"], ModelsCache::singleton()->get<FrenzyBoardDataObject>(frenzyBoardId));
}

} // namespace velloquin
