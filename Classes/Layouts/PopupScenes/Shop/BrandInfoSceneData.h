#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// What the brand page is opened with.
class BrandInfoSceneData : public SceneDataBase {
public:
    explicit BrandInfoSceneData(std::int32_t brand = 0) : brandId(brand) {}

    std::string getObjectType() const { return "BrandInfoSceneData"; }

    std::int32_t brandId;
};

} // namespace velloquin
