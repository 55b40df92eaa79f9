/*
 * Sends a JSON text through localization before storing it; an absent member leaves the field
 * untouched.
 */
#include "Layouts/Framework/SceneDataJson.h"

#include "Platform/LocalizationManager.h"

namespace velloquin {

void readLocalizedIfPresent(const GameJSONValue& json, std::string_view key, std::string& field)
{
    if (json.HasMember(key))
        field = localized(json[key].GetString());
}

} // namespace velloquin
