/*
 * Carries a confirmation's texts and options from JSON or from code into the fields of
 * `Confirmation`. The JSON covers the texts, flags, fit, alignment and delay time; the handlers,
 * the event names, `delayNode` and `disableCloseButton` are not read here, so code has to set
 * them.
 */
#include "Layouts/PopupScenes/Framework/ConfirmationSceneData.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {

REGISTER_SCENE_DATA(ConfirmationSceneData);

void ConfirmationSceneData::parseJson(const GameJSONValue& json)
{
    readLocalizedIfPresent(json, "title", title);
    readLocalizedIfPresent(json, "body", body);
    readLocalizedIfPresent(json, "yes_label", yesLabel);
    readLocalizedIfPresent(json, "no_label", noLabel);
    readLocalizedIfPresent(json, "post_to_chat_label", postToChatLabel);
    readLocalizedIfPresent(json, "delay_body", delayBody);
    readLocalizedIfPresent(json, "delay_name", delayName);
    readIfPresent(json, "set_spinning_wheel", setSpinningWheel);
    readIfPresent(json, "use_new_lines", useNewLines);
    readIfPresent(json, "center_text", centerText);
    readIfPresent(json, "does_reload_game", doesReloadGame);
    readIfPresent(json, "body_fit_type", bodyFitType);
    readIfPresent(json, "body_horizontal_alignment", bodyHorizontalAlignment);
    readIfPresent(json, "delay_timer", delayTimer);
}

// Replaces all five texts at once. An argument left out arrives as an empty string and clears a
// label set before, so the dialog falls back to its default label.
void ConfirmationSceneData::setText(std::string titleText, std::string bodyText, std::string yesText,
                                    std::string noText, std::string postToChatText)
{
    title = std::move(titleText);
    body = std::move(bodyText);
    yesLabel = std::move(yesText);
    noLabel = std::move(noText);
    postToChatLabel = std::move(postToChatText);
}

// Sets only the words of the countdown; without a `delayTimer` above 0 no countdown runs.
void ConfirmationSceneData::setDelayText(std::string bodyFormat, std::string name)
{
    delayBody = std::move(bodyFormat);
    delayName = std::move(name);
}

} // namespace velloquin
