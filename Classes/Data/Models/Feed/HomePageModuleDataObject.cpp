/*
 * Binds the JSON keys of a home page module to its members. A new value needs both a member in the
 * class and a row in this table, since a member without a row is not filled from here.
 */
#include "Data/Models/Feed/HomePageModuleDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> HomePageModuleDataObject::fields() const
{
    // The compiler checks the member pointers but not the key texts, so a mistyped key still
    // builds. The table is static because the returned span refers to it without owning it.
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"module_type", &Self::moduleType},
        {"module_theme", &Self::moduleTheme},
        {"module_block_size", &Self::moduleBlockSize},
        {"img_url", &Self::imgUrl},
        {"module_header_title", &Self::moduleHeaderTitle},
        {"module_header_text", &Self::moduleHeaderText},
        {"module_expansion_title", &Self::moduleExpansionTitle},
        {"module_expansion_text", &Self::moduleExpansionText},
        {"module_expansion_items", &Self::moduleExpansionItems},
        {"final_destination_external_url", &Self::finalDestinationExternalUrl},
        {"final_destination", &Self::finalDestination},
        {"final_destination_button_text", &Self::finalDestinationButtonText},
        {"final_destination_items", &Self::finalDestinationItems},
        {"always_show", &Self::alwaysShow},
        {"start_date", &Self::startDate},
        {"end_date", &Self::endDate},
        {"feature_in_store", &Self::featureInStore},
        {"version", &Self::version},
    };
    return kFields;
}

} // namespace velloquin
