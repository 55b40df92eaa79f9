/*
 * Reads a tip from JSON, or takes its texts from code through setters that pair headings with
 * messages. Title and message fields with the same number belong together, and the setters keep to
 * that pairing.
 */
#include "Layouts/PopupScenes/Tutorials/TipPopupData.h"

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {

REGISTER_SCENE_DATA(TipPopupData);

void TipPopupData::parseJson(const GameJSONValue& json)
{
    readLocalizedIfPresent(json, "title_1", title1);
    readLocalizedIfPresent(json, "title_2", title2);
    readLocalizedIfPresent(json, "title_3", title3);
    readLocalizedIfPresent(json, "title_4", title4);
    readLocalizedIfPresent(json, "event_text_title", eventTextTitle);
    readLocalizedIfPresent(json, "event_text_message", eventTextMessage);
    readLocalizedIfPresent(json, "text_message_1", textMessage1);
    readLocalizedIfPresent(json, "text_message_2", textMessage2);
    readLocalizedIfPresent(json, "text_message_3", textMessage3);
    readLocalizedIfPresent(json, "text_message_4", textMessage4);
    readIfPresent(json, "to_upper_case", toUpperCase);
    // An absent key leaves the id at -1.
    if (json.HasMember("event_id"))
        eventId = static_cast<std::int32_t>(json["event_id"].GetInt64());
    readIfPresent(json, "manual_close", manualClose);
    readIfPresent(json, "has_click_quad", hasClickQuad);
    readIfPresent(json, "version", version);
    readIfPresent(json, "image_file_path", imageFilePath);
    readLocalizedIfPresent(json, "button_1_text", button1Text);
}

// The steps start at the second pair: first and firstMessage become title2 and textMessage2. The
// heading takes title1, and its line, textMessage1, is not touched, so setText can supply it
// before or after this call.
void TipPopupData::setText2(std::string heading, std::string first, std::string firstMessage, std::string second,
                            std::string secondMessage)
{
    title1 = std::move(heading);
    title2 = std::move(first);
    textMessage2 = std::move(firstMessage);
    title3 = std::move(second);
    textMessage3 = std::move(secondMessage);
}

// Adds a third step, title4 with textMessage4, to what setText2 stores. A later setText2 call does
// not clear that step.
void TipPopupData::setText3(std::string heading, std::string first, std::string firstMessage, std::string second,
                            std::string secondMessage, std::string third, std::string thirdMessage)
{
    setText2(std::move(heading), std::move(first), std::move(firstMessage), std::move(second),
             std::move(secondMessage));
    title4 = std::move(third);
    textMessage4 = std::move(thirdMessage);
}

} // namespace velloquin
