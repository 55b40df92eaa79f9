/*
 * Builds the module of an open tier in its constructor, from the cached model. The rows are added
 * from top to bottom, because each new one goes beneath those already stacked.
 */
#include "Layouts/Events/AvailableCampaignLayout.h"

#include "Data/Models/Events/RecurringEventTierDataObject.h"
#include "Layouts/Events/CampaignEventLayout.h"
#include "Platform/LocalizationManager.h"

#include <optional>

namespace velloquin {

AvailableCampaignLayout::AvailableCampaignLayout(std::int64_t tierId) : CampaignTierLayout(tierId)
{
    // Must come first: addChildLayout() looks up "content" and "btn", which the parse creates.
    parseLayout();
    setupContent();
}

void AvailableCampaignLayout::setupContent()
{
    const std::optional<RecurringEventTierDataObject> tier = readTier();
    // An uncached tier leaves a module without rows.
    if (!tier)
        return;

    PlacableLayout* picture = createAndParseLayout("campaign_img");
    picture->setChildVisible("lock", false);
    showTierPicture(*picture, tier->imgUrl, tier->version);
    addChildLayout(picture);
    addSmallSpacer();

    addTierName(tier->name);
    PlacableLayout* info = createAndParseLayout("feed_info");
    // The text goes in before the row is stacked, as addChildLayout() reads the row's height just
    // once.
    info->setText("txt", tier->description, Fit::GrowHeight);
    addChildLayout(info);
    addSmallSpacer();

    PlacableLayout* includes = createAndParseLayout("feed_sub_dark");
    includes->setLocalizedText("txt", "this_destination_includes", Fit::Shrink);
    addChildLayout(includes);
    addSmallSpacer();

    PlacableLayout* box = createAndParseLayout("campaign_module_container");
    const std::int32_t events[] = {tier->event1, tier->event2, tier->event3};
    for (int slot = 0; slot < 3; ++slot) {
        // event1 goes into "content_1" and event3 into "content_3"; a place that the layout lacks
        // is skipped together with its event.
        if (engine::Node* place = box->findOptional("content_" + std::to_string(slot + 1)))
            place->addChild(
                createLayout<CampaignEventLayout>(events[slot], CampaignEventLayout::CampaignState::InTier));
    }
    addChildLayout(box);
    addBigSpacer();
}

} // namespace velloquin
