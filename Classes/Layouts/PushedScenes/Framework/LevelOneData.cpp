/*
 * Reads the opening data of a tab scene from JSON, so that a scene can be told which tab to open,
 * what to go to and which of its parts to switch off.
 */
#include "Layouts/PushedScenes/Framework/LevelOneData.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {

REGISTER_SCENE_DATA(LevelOneData);

void LevelOneData::parseJson(const GameJSONValue& json)
{
    // A key that is absent leaves its field at the default from the header: JSON with only a
    // filter_mode of 2 opens tab 2 and keeps gotoId at -1.
    readIfPresent(json, "filter_mode", filterMode);
    readIfPresent(json, "gotoid", gotoId);
    readIfPresent(json, "goto_first_available_event_details", gotoFirstAvailableEventDetails);
    readIfPresent(json, "tour_popup_enabled", TourPopupEnabled);
    readIfPresent(json, "is_event_alerts_enabled", IsEventAlertsEnabled);
    readIfPresent(json, "load_more_button_enabled", LoadMoreButtonEnabled);
    readIfPresent(json, "show_nuf_module", ShowNufModule);
    readIfPresent(json, "is_section_headers_enabled", IsSectionHeadersEnabled);
    readIfPresent(json, "is_auto_close_enabled", IsAutoCloseEnabled);
    readIfPresent(json, "is_series_module_enabled", EnableSeriesModule);
    readIfPresent(json, "is_vote_options_enabled", IsVoteOptionsEnabled);
    readIfPresent(json, "is_vote_skip_enabled", IsVoteSkipEnabled);
}

} // namespace velloquin
