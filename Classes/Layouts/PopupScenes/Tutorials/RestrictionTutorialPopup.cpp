/*
 * Builds a popup out of stacked rows that list what an event requires. Entering it reads the scene
 * data, looks the event up in the model cache and creates one small layout per row; each row is
 * registered with its place over, in or under the scroll view, and buildPopup runs once they are
 * all in. The footer either offers two answers, which close the popup and then run the flow's
 * delegates, or one button that just closes it.
 */
#include "Layouts/PopupScenes/Tutorials/RestrictionTutorialPopup.h"

#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Tutorials/RestrictionTutorialPopupData.h"
#include "UI/Widgets/PlacableLabel.h"

namespace velloquin {

using Placement = DynamicSizePopup::Placement;

REGISTER_SCENE(RestrictionTutorialPopup);

RestrictionTutorialPopup::RestrictionTutorialPopup()
{
    layoutName = "restriction_tutorial";
}

bool RestrictionTutorialPopup::init()
{
    // Data of another type makes init fail, and restrictionData relies on this when it
    // dereferences the pointer without a check.
    return sceneDataAs<RestrictionTutorialPopupData>() && DynamicSizePopup::init();
}

RestrictionTutorialPopupData& RestrictionTutorialPopup::restrictionData() const
{
    return *sceneDataAs<RestrictionTutorialPopupData>();
}

void RestrictionTutorialPopup::onEnter()
{
    // Parsing comes before the first look at the data, since eventId and the texts may still have
    // to be read.
    parseIfEmpty();
    DynamicSizePopup::onEnter();
    const RestrictionTutorialPopupData& data = restrictionData();
    // No event, nothing to explain: the popup goes at once.
    if (data.eventId < 1) {
        closePopup();
        return;
    }

    // The lock is held while the rows read the event; an event that is not cached lists no requirements.
    const auto event = readModel<EventDataObject>(data.eventId);
    registerModule(createSpacer(), Placement::OverScrollView);
    registerModule(createTitle(data.title), Placement::OverScrollView);
    // The subtitle scrolls with the requirements, while the title above it stays put.
    registerModule(createTitle(data.subTitle), Placement::InScrollView);
    registerModule(createSpacer(), Placement::InScrollView);
    registerModule(createDivider(), Placement::InScrollView);
    registerModule(createSpacer(), Placement::InScrollView);
    if (event) {
        // Each requirement adds four rows to the four already in the scroll view, so two
        // requirements make twelve. Every one ends with a divider between two spacers, the last
        // one too.
        for (const EventRestriction& restriction : event->restrictionFilters) {
            registerModule(createRequirement(restriction.displayText), Placement::InScrollView);
            registerModule(createSpacer(), Placement::InScrollView);
            registerModule(createDivider(), Placement::InScrollView);
            registerModule(createSpacer(), Placement::InScrollView);
        }
    }
    registerModule(createFooter(), Placement::UnderScrollView);
    buildPopup();
}

PlacableLayout* RestrictionTutorialPopup::createTitle(const std::string& text)
{
    PlacableLayout* row = createAndParseLayout("tip_title");
    row->setText("txt", text, Fit::GrowHeight, TextFlags::CenterVertically);
    return row;
}

PlacableLayout* RestrictionTutorialPopup::createSpacer()
{
    return createAndParseLayout("tip_spacer");
}

PlacableLayout* RestrictionTutorialPopup::createDivider()
{
    return createAndParseLayout("tip_divider");
}

PlacableLayout* RestrictionTutorialPopup::createRequirement(const std::string& text)
{
    PlacableLayout* row = createAndParseLayout("tip_requirement");
    row->setText("txt", text, Fit::GrowHeight, TextFlags::CenterVertically);
    row->setGlyph("txt_icn", "radio_empty", Fit::Shrink);
    if (PlacableLabel* icon = row->findLabel("txt_icn"))
        icon->setHorizontalAlignment(engine::TextHAlignment::Left);
    return row;
}

PlacableLayout* RestrictionTutorialPopup::createFooter()
{
    PlacableLayout* footer = createAndParseLayout("tip_footer");
    const RestrictionTutorialPopupData& data = restrictionData();
    // Two answers need both labels. With btnText1 set and btnText2 empty, the single button is
    // shown and btnText1 is not used.
    if (!data.btnText1.empty() && !data.btnText2.empty()) {
        footer->setChildVisible("btn_set_1", false);
        if (footer->hasPlacedElement("btn_set_2")) {
            footer->setText("btn_set_2.btn_1", data.btnText1, Fit::Shrink);
            footer->onTap("btn_set_2.btn_1", {this, &RestrictionTutorialPopup::btn1Handler});
            footer->setText("btn_set_2.btn_2", data.btnText2, Fit::Shrink);
            footer->onTap("btn_set_2.btn_2", {this, &RestrictionTutorialPopup::btn2Handler});
        }
    } else {
        // The footer as its file has it: one button, which only closes the popup.
        footer->setChildVisible("btn_set_2", false);
        footer->onTap("btn_set_1.btn_1", {this, &RestrictionTutorialPopup::closePopup});
    }
    return footer;
}

void RestrictionTutorialPopup::closePopup(Node*)
{
    sceneStack().popPopup(true);
}

void RestrictionTutorialPopup::btn1Handler(Node* node)
{
    // Closing may drop the last other reference to this popup, so one is held until the flow has
    // run. The delegate is copied out first for the same reason: the data can leave with the
    // popup. The flow starts after the pop, so a popup that it opens is not the one being closed.
    const engine::Ref<RestrictionTutorialPopup> keepAlive(this);
    const TapHandler flow = restrictionData().getBtn1Delegate();
    closePopup();
    flow(node);
}

void RestrictionTutorialPopup::btn2Handler(Node* node)
{
    const engine::Ref<RestrictionTutorialPopup> keepAlive(this);
    const TapHandler flow = restrictionData().getBtn2Delegate();
    closePopup();
    flow(node);
}

} // namespace velloquin
