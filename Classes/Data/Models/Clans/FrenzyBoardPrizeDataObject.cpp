/*
 * Reads one prize: the table covers the plain fields, and init() maps the text of "prize_type" to
 * the enum.
 */
#include "Data/Models/Clans/FrenzyBoardPrizeDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> FrenzyBoardPrizeDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"prize_value", &Self::prizeValue},
        {"is_consolation", &Self::isConsolation, When::Present},
        {"garments_pack_value", &Self::garmentsPackValue},
        {"prize_pack_image", &Self::prizePackImage, When::Present},
    };
    return kFields;
}

void FrenzyBoardPrizeDataObject::init(const GameJSONValue& json, bool isNew)
{
    constexpr std::pair<std::string_view, PrizeType> kTypes[] = {
        {"cash", PrizeType::Cash},       {"diamonds", PrizeType::Diamonds},          {"tickets", PrizeType::Tickets},
        {"garment", PrizeType::Garment}, {"garments_pack", PrizeType::GarmentsPack},
    };

    DataObject::init(json, isNew);
    // Other is the fallback, so a type name that is not in the list does not pass for cash, the
    // field's default. Reading the prize again replaces the type and does not keep the earlier
    // one.
    prizeType = valueNamed(kTypes, json["prize_type"].GetString(), PrizeType::Other);
}

} // namespace velloquin
