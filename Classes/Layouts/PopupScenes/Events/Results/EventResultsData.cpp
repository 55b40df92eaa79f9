/*
 * Applies the JSON settings for an event results screen: a switch is overwritten only when its key
 * is present, so an absent key leaves the current value, which starts as true.
 */
#include "Layouts/PopupScenes/Events/Results/EventResultsData.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {

REGISTER_SCENE_DATA(EventResultsData);

EventResultsData::~EventResultsData() = default;

void EventResultsData::parseJson(const GameJSONValue& json)
{
    readIfPresent(json, "post_enabled", postEnabled_);
    readIfPresent(json, "style_score_enabled", styleScoreEnabled_);
    readIfPresent(json, "share_enabled", shareEnabled_);
    readIfPresent(json, "enable_rate_app_popup", rateAppPopupEnabled_);
    readIfPresent(json, "close_button_enabled", closeButtonEnabled_);
}

} // namespace velloquin
