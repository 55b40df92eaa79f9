#pragma once

#include "Data/Models/DataObject.h"
#include "Data/Models/Game/Feature.h"

#include <cstdint>
#include <map>

namespace velloquin {

/// The server's feature switches. Most code just asks isFeatureOn().
class FeatureTogglesDataObject final : public Model<FeatureTogglesDataObject> {
public:
    static constexpr std::string_view kKind = "FeatureToggles";
    static constexpr std::int64_t kFixedId = 1;

    using featureList = Feature;

    void init(const GameJSONValue& json, bool isNew) override;

    bool isFeatureAvailable(Feature feature) const;
    /// Asks the cached model under the read lock; false when there is none.
    static bool getFeatureAvailable(Feature feature);

private:
    std::span<const ModelField> fields() const override;

    std::map<Feature, bool> availability_;
};

} // namespace velloquin
