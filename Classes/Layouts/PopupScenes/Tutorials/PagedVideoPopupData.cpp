/*
 * Reads a paged video popup from JSON into four parallel lists, which page() joins again by index:
 * entry n of each list belongs to page n. The first clip and title also go into the fields for a
 * single clip and title.
 */
#include "Layouts/PopupScenes/Tutorials/PagedVideoPopupData.h"

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {
namespace {

void appendStrings(const GameJSONValue& json, const char* key, std::vector<std::string>& list)
{
    // Adds to what the list already holds, so parsing twice into the same object would give each
    // page's entry twice.
    for (const GameJSONValue& element : json[key].elements())
        list.push_back(element.GetString());
}

std::string entryOf(const std::vector<std::string>& list, int index)
{
    // An index outside the list gives an empty string. The lists may therefore differ in length:
    // with three titles and two bodies, page(2) has a title and an empty body.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : std::string();
}

} // namespace

void PagedVideoPopupData::parseJson(const GameJSONValue& json)
{
    GenericPopupSceneData::parseJson(json);
    if (json.HasMember("video_width"))
        videoSize.width = static_cast<float>(json["video_width"].GetInt());
    if (json.HasMember("video_height"))
        videoSize.height = static_cast<float>(json["video_height"].GetInt());
    readIfPresent(json, "looping", looping);
    appendStrings(json, "btn_text_lines", btnTextLines);
    appendStrings(json, "title_text_lines", titleTextLines);
    appendStrings(json, "body_text_lines", bodyTextLines);
    appendStrings(json, "video_file_names", videoFileNames);
    if (!videoFileNames.empty())
        videoFileName = videoFileNames.front();
    if (!titleTextLines.empty())
        setText(titleTextLines.front(), "", "");
    setPopupSize(PopupHeight::Large);
}

PagedVideoPopupData::Page PagedVideoPopupData::page(int index) const
{
    return {.video = entryOf(videoFileNames, index),
            .title = entryOf(titleTextLines, index),
            .body = entryOf(bodyTextLines, index),
            .button = entryOf(btnTextLines, index)};
}

} // namespace velloquin
