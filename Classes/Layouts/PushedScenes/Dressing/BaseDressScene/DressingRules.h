#pragma once

// The dressing room's rules that need no widget.

#include "Avatar/Garment.h"
#include "Engine/Base/Ref.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/DressingTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace velloquin::dressing {

/// What the player's account says of the room's style.
struct StyleChoice {
    bool isClassicStyle = false;
    int styleScreenVersion = 0;
};

Presentation choosePresentation(std::optional<StyleChoice> choice, bool modernInterface, bool fakeGarments);
const char* layoutNameFor(const Presentation& presentation, bool modernInterface);

/// Ascending and without repeats, each followed by a comma: "7,9,40,".
std::string formatIdList(GarmentIds ids);
/// Takes the leading digits of each entry, and skips those that read as 0.
GarmentIds parseIdList(std::string_view text);

/// A look as the server takes it. A built-in garment leaves its entry empty, but for the hair.
std::string describeGarments(const std::vector<engine::Ref<Garment>>& garments);

/// Every id from the catalogue's lowest to its highest, both included.
GarmentIds catalogueIdRange();
/// Those of the candidates that are the same makeup look as `makeupId`, drawn for a skin other than `skin`.
GarmentIds makeupForOtherSkins(GarmentId makeupId, std::string_view skin, const GarmentIds& candidates);

/// Moves the first occurrence, if there is one.
void moveToFront(GarmentIds& ids, GarmentId id);

/// From 0 to 1; 0 for a meter without a scale.
float meterFill(float value, float cap);

/// Cuts the name of a colour or a brand to what the one-touch header has room for.
std::string shortenFilterName(std::string name, bool phone);

} // namespace velloquin::dressing
