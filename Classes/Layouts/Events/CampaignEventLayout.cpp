/*
 * Shows one event from the models cache and opens its details on a tap. The work is done in
 * onEnter(), and only in the InTier state; any other state leaves the bare layout. An event that
 * isn't cached is logged, and the box hides itself before a tap is bound.
 */
#include "Layouts/Events/CampaignEventLayout.h"

#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopupData.h"
#include "Network/ActionManager.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/RatingLayout.h"
#include "Utilities/StringUtil.h"

#include <optional>
#include <sstream>

namespace velloquin {

namespace {

constexpr float kRatingScale = 0.5f;

} // namespace

CampaignEventLayout::CampaignEventLayout(std::int64_t eventId, CampaignState state)
    : PlacableLayout("campaign_module"), eventId_(eventId), state_(state)
{}

void CampaignEventLayout::parseLayout()
{
    // Once there are children a further parse does nothing, so the elements aren't created twice.
    if (getChildrenCount() == 0)
        PlacableLayout::parseLayout();
}

void CampaignEventLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    if (state_ != CampaignState::InTier)
        return;

    // Holds a copy of the model, to which the status reference below points for the rest of the
    // method.
    std::optional<EventDataObject> event;
    if (const auto cached = readModel<EventDataObject>(eventId_))
        event = *cached;
    if (!event) {
        Pixlog::logAction("Event", {{"action_item", "Error"},
                                    {"event_type", localized("Event Data null in Campaign Event Layout!")}});
        setVisible(false);
        return;
    }

    const std::string& status = event->status;
    setChildVisible("progress", status == "vote" || status == "entered" || status == "coming_soon");
    std::ostringstream stars;
    // The stream's default format drops trailing zeros: a floating 3.5 comes out as "3.5", where
    // std::to_string would give "3.500000".
    stars << event->stars;
    setText("txt_score_num", HudTopLayout::getFontSymbol("jet") + " " + stars.str());
    setGlyph("txt_icn", "time");
    setText("txt_title", event->moduleHeaderTitle, Fit::Shrink);

    if (engine::Node* holder = findOptional("rating"))
        RatingLayout::addStill(*holder, event->stars, kRatingScale);

    if (auto* picture = findOptional<DynamicButton>("img"); picture && !event->imgUrl.empty()) {
        // These settings are made before startDownload(), so that they already hold when the
        // picture arrives.
        picture->showGrey = false;
        picture->cropToFill = true;
        picture->setURLAndVersion(event->imgUrl, event->version, false);
        picture->startDownload();
    }
    onTap("btn", &CampaignEventLayout::onActivateStoryBtn);

    if (status == "vote" || status == "entered") {
        // Seconds left, measured against the last known server time: an end at 5060 with the
        // server at 5000 leaves 60. At 0 or below, the label stands without a time. A status that
        // neither branch names keeps the subtitle of the layout.
        const std::int64_t left = event->votingEndDate - ActionManager::singleton()->getLastServerTime();
        if (left < 1)
            setLocalizedText("txt_subtitle", "localization_results_in", Fit::Shrink);
        else
            setText("txt_subtitle",
                    "Results In " +
                        StringUtil::secondsToDHMFormatted(static_cast<std::int32_t>(left), false, false, false),
                    Fit::Shrink);
    } else if (status == "available") {
        setLocalizedText("txt_subtitle", "localization_available_now", Fit::Shrink);
    }
}

void CampaignEventLayout::onActivateStoryBtn(engine::Node*)
{
    auto data = engine::make<EventDetailsPopupData>();
    data->eventId = eventId_;
    data->refreshClanCloset = true;
    sceneStack().pushPopup("EventDetailsPopup", "event_details", data, kReplacePrevious);
}

} // namespace velloquin
