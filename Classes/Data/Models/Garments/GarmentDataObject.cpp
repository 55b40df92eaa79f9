#include "Data/Models/Garments/GarmentDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

namespace {

/// The server sends an empty table as []. Any other value that is no object leaves the table alone.
void readTable(const GameJSONValue& json, TextMap& table)
{
    if (json.IsObject() || json.IsArray())
        table.clear();
    if (!json.IsObject())
        return;
    for (const auto& [name, value] : json.members())
        table.emplace(name, value.GetString());
}

} // namespace

std::span<const ModelField> GarmentDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"name", &Self::name},
        {"secondary_title", &Self::secondaryTitle},
        {"super_type", &Self::superType},
        {"skin_color", &Self::skinColor},
        {"garment_tech_type", &Self::garmentTechType},
        {"garment_tech_subtype", &Self::garmentTechSubtype},
        {"price", &Self::price},
        {"brand_id", &Self::brandId},
        {"external_url", &Self::externalUrl},
        {"game_color", &Self::gameColor, When::Present},
        {"game_color_2", &Self::gameColor2, When::Present},
        {"material", &Self::material, When::Present},
        {"material_2", &Self::material2, When::Present},
        {"pattern", &Self::pattern, When::Present},
        {"pattern_2", &Self::pattern2, When::Present},
        {"user_filter_type", &Self::userFilterType, When::Present},
        {"user_sub_filter_type", &Self::userSubFilterType, When::Present},
        {"silhouette_id", &Self::silhouetteId, When::Present},
        {"year", &Self::year},
        {"collection", &Self::collection},
        {"outfit_reference", &Self::outfitReference},
        {"tags", &Self::tags},
        {"version", &Self::version},
        {"sort_priority", &Self::sortPriority},
        {"store_start_date", &Self::storeStartDate, Via::Int64},
        {"use_webp", &Self::useWebp, When::NotNull},
        {"is_decent", &Self::isDecent, When::NotNull},
        {"is_tuckable", &Self::isTuckable, When::NotNull},
        {"is_body_type_url", &Self::isBodyTypeUrl, When::NotNull},
    };
    return kFields;
}

void GarmentDataObject::init(const GameJSONValue& json, bool isNew)
{
    DataObject::init(json, isNew);
    readTable(json["output_file_paths"], outputFilePaths);
    readTable(json["final_file_name_url"], finalFileNameUrl);
    readTable(json["x_y_offset"], xYOffset);
}

} // namespace velloquin
