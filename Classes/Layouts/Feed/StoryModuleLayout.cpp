#include "Layouts/Feed/StoryModuleLayout.h"

#include "UI/Pictures/DynamicButton.h"
#include "Utilities/StringUtil.h"

#include <utility>

namespace velloquin {

StoryModuleLayout::StoryModuleLayout(StoryElementDataObject element, const std::string& layout, ArticleMode, bool)
    : PlacableLayout(layout), element_(std::move(element))
{}

void StoryModuleLayout::parseLayout()
{
    if (layoutName == "story_txt") {
        PlacableLayout::parseLayout();
        setText("txt", element_.text, Fit::GrowHeight);
    } else if (layoutName == "story_img_full") {
        PlacableLayout::parseLayout();
        showPicture();
    }
}

void StoryModuleLayout::showPicture()
{
    auto* picture = find<DynamicButton>("img");
    if (!picture || element_.elements.empty())
        return;
    auto& source = element_.elements.front();
    picture->cropToFill = true;
    picture->setURLAndVersion(source["url"], StringUtil::convert<int>(source["version"]));
}

} // namespace velloquin
