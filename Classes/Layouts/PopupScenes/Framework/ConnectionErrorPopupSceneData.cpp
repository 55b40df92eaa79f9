/*
 * Reads the dialog's five texts from JSON. The two times, the error type, `goesWhenOnline` and the
 * delegates are not read here and come from the code that opens the dialog.
 */
#include "Layouts/PopupScenes/Framework/ConnectionErrorPopupSceneData.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {

REGISTER_SCENE_DATA(ConnectionErrorPopupSceneData);

void ConnectionErrorPopupSceneData::parseJson(const GameJSONValue& json)
{
    readLocalizedIfPresent(json, "title", title);
    readLocalizedIfPresent(json, "body", body);
    readLocalizedIfPresent(json, "timeout_body", timeoutBody);
    readLocalizedIfPresent(json, "retry_label", retryLabel);
    readLocalizedIfPresent(json, "restart_label", restartLabel);
}

} // namespace velloquin
