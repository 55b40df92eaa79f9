#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// One garment as a reply carries it. The bulk of them is in the binary catalogue, GarmentDataManager.
class GarmentDataObject final : public Model<GarmentDataObject> {
public:
    static constexpr std::string_view kKind = "GarmentData";

    void init(const GameJSONValue& json, bool isNew) override;

    std::string name;
    std::string secondaryTitle;
    std::string superType;
    std::string skinColor;
    std::string garmentTechType;
    std::string garmentTechSubtype;
    std::int32_t price = 0;
    std::string brandId;
    std::string externalUrl;
    std::string gameColor = "-";
    std::string gameColor2 = "-";
    std::string material = "-";
    std::string material2 = "-";
    std::string pattern = "-";
    std::string pattern2 = "-";
    std::string userFilterType = "-";
    std::string userSubFilterType = "-";
    std::int32_t silhouetteId = 0;
    std::int32_t year = 0;
    std::string collection;
    std::string outfitReference;
    std::string tags;
    std::int32_t version = 0;
    std::int32_t sortPriority = 0;
    std::int32_t storeStartDate = 0;
    bool useWebp = false;
    bool isDecent = false;
    bool isTuckable = true;
    bool isBodyTypeUrl = false;

    TextMap outputFilePaths;
    TextMap finalFileNameUrl;
    TextMap xYOffset;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
