/*
 * Fills the popup from its scene data on entry: each step becomes a section between two spacers,
 * built from the layout that the step itself names. createSection hides the parts a step leaves
 * empty and, for a picture with a link, stores the link under the picture's node. A tap goes to
 * activeSiteUrl, which finds the link again through that node, so the map must be filled before
 * the tap handler can be of use.
 */
#include "Layouts/PopupScenes/Store/DiamondRewardsProgramPopup.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/PopupScenes/Store/DiamondRewardsProgramPopupSceneData.h"
#include "Layouts/Store/RewardStepObject.h"
#include "Platform/Services/Web.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

REGISTER_SCENE(DiamondRewardsProgramPopup);

void DiamondRewardsProgramPopup::onEnter()
{
    parseIfEmpty();
    auto* data = sceneDataAs<DiamondRewardsProgramPopupSceneData>();
    // The title goes into the data before the base class enters, so that it is there for whatever
    // the base builds.
    if (data)
        data->setText("Diamond Rewards Program", {}, {});
    GenericPopup::onEnter();
    if (!data)
        return;
    for (size_t index = 0; index < data->steps.size(); ++index) {
        // Entries are used unchecked: whoever fills the steps must leave no null among them.
        const RewardStepObject& step = *data->steps[index];
        addRow(createSpacer());
        addRow(createSection(step.title, step.description, step.imageUrl, step.layout, step.linkUrl));
        addRow(createSpacer());
        // Dividers stand only between steps: of three steps, indexes 0 and 1 get one and index 2
        // does not.
        if (index + 1 < data->steps.size())
            addRow(createDivider());
    }
    resizePopupToContent();
}

PlacableLayout* DiamondRewardsProgramPopup::createSpacer()
{
    return createAndParseLayout("story_spacer");
}

PlacableLayout* DiamondRewardsProgramPopup::createDivider()
{
    return createAndParseLayout("story_divider");
}

PlacableLayout* DiamondRewardsProgramPopup::createSection(const std::string& title, const std::string& description,
                                                          const std::string& imageUrl, const std::string& layoutName,
                                                          const std::string& linkUrl)
{
    PlacableLayout* section = createAndParseLayout(layoutName);
    section->setText("txt_title", title, Fit::Shrink);
    section->setChildVisible("txt_title", !title.empty());
    section->setText("txt_description", description, Fit::GrowHeight);
    section->setChildVisible("txt_description", !description.empty());
    if (auto* picture = section->findOptional<DynamicButton>("img")) {
        if (imageUrl.empty()) {
            picture->setVisible(false);
        } else {
            picture->setURLAndVersion(imageUrl, 0);
            picture->startDownload();
            if (!linkUrl.empty()) {
                siteLinks_[picture] = linkUrl;
                section->onTap("img", {this, &DiamondRewardsProgramPopup::activeSiteUrl});
            }
        }
    }
    return section;
}

void DiamondRewardsProgramPopup::activeSiteUrl(engine::Node* sender)
{
    // The sender may be a node inside the picture, so the search climbs until an ancestor has a
    // link; with none, nothing opens.
    for (const engine::Node* node = sender; node; node = node->getParent()) {
        if (const auto link = siteLinks_.find(node); link != siteLinks_.end())
            return launchURL(link->second);
    }
}

} // namespace velloquin
