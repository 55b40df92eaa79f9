/*
 * Reads the JSON shared by paged video popups and picks out what the popup shows first. The page
 * texts and file names go into lists owned by the caller, and the first video and first title are
 * then copied into the popup's own fields.
 */
#include "Layouts/PopupScenes/Tutorials/VideoPlayerPopupData.h"

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {
namespace {

// Appends without clearing, so parsing twice into the same lists would repeat the pages.
void appendStrings(const GameJSONValue& json, const char* key, std::vector<std::string>& list)
{
    for (const GameJSONValue& element : json[key].elements())
        list.push_back(element.GetString());
}

} // namespace

void VideoPlayerPopupData::parsePages(const GameJSONValue& json, const PageLists& pages)
{
    GenericPopupSceneData::parseJson(json);
    // Both sides are needed for the proportions. If one is missing, the player falls back to a
    // square.
    if (json.HasMember("video_width"))
        videoSize.width = static_cast<float>(json["video_width"].GetInt());
    if (json.HasMember("video_height"))
        videoSize.height = static_cast<float>(json["video_height"].GetInt());
    readIfPresent(json, "looping", looping);
    appendStrings(json, "btn_text_lines", pages.buttons);
    appendStrings(json, "title_text_lines", pages.titles);
    appendStrings(json, "body_text_lines", pages.bodies);
    appendStrings(json, "video_file_names", pages.videos);
    if (!pages.videos.empty())
        videoFileName = pages.videos.front();
    if (!pages.titles.empty())
        setText(pages.titles.front(), "", "");
    // Comes after the base class has parsed, so this size replaces one set there.
    setPopupSize(PopupHeight::Large);
}

} // namespace velloquin
