#include "Data/Models/Game/Feature.h"

#include "Data/Models/Game/FeatureTogglesDataObject.h"

namespace velloquin {

bool isFeatureOn(Feature feature)
{
    return FeatureTogglesDataObject::getFeatureAvailable(feature);
}

} // namespace velloquin
