/*
 * Binds the JSON keys of a home page theme to its members.
 */
#include "Data/Models/Feed/HomePageThemeDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> HomePageThemeDataObject::fields() const
{
    // The key "typeId" is in camel case while its neighbours use underscores; keys must match the
    // JSON letter for letter. The table is static so the span stays valid.
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"typeId", &Self::typeId},
        {"title", &Self::title},
        {"slot_number", &Self::slotNumber},
        {"weight", &Self::weight},
        {"number_of_rows", &Self::numberOfRows},
        {"start_date", &Self::startDate},
        {"end_date", &Self::endDate},
    };
    return kFields;
}

} // namespace velloquin
