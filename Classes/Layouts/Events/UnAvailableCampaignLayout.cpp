/*
 * Builds the entry for a locked campaign tier while the object is constructed: the base class
 * parses the layout, then the cached tier model fills a picture block, the tier name and a reward
 * block. Without that model the entry gets no content and no tap handler. A tap passes the tier's
 * id on to the unlock popup.
 */
#include "Layouts/Events/UnAvailableCampaignLayout.h"

#include "Data/Models/Events/RecurringEventTierDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/CampaignUnlockSceneData.h"
#include "Platform/LocalizationManager.h"
#include "UI/Pictures/DynamicButton.h"

#include <optional>
#include <sstream>

namespace velloquin {

UnAvailableCampaignLayout::UnAvailableCampaignLayout(std::int64_t tierId) : CampaignTierLayout(tierId)
{
    parseLayout();
    setupContent();
}

void UnAvailableCampaignLayout::setupContent()
{
    const std::optional<RecurringEventTierDataObject> tier = readTier();
    if (!tier)
        return;

    PlacableLayout* picture = createAndParseLayout("campaign_img");
    picture->setChildVisible("lock_img", false);
    std::ostringstream stars;
    stars << tier->unlockValue;
    picture->setText("txt", localized("localization_unlock_at") + " " + HudTopLayout::getFontSymbol("jet") + " " +
                                stars.str());
    picture->setGlyph("txt_icn", "lock");
    // Greying depends on this returning true; otherwise the picture block is still added, with its
    // text and lock glyph but no grey shader.
    if (showTierPicture(*picture, tier->imgUrl, tier->version)) {
        if (auto* image = picture->findOptional<DynamicButton>("img")) {
            image->showGrey = true;
            image->applyGreyShader();
        }
        skipGreyProgram = false;
    }
    addChildLayout(picture);
    addSmallSpacer();

    addTierName(tier->name);
    PlacableLayout* reward = createAndParseLayout("feed_sub_dark");
    reward->setText("txt",
                    localized("unlock_reward") + " " + HudTopLayout::getFontSymbol("diamond") + " " +
                        std::to_string(tier->prizeValue),
                    Fit::Shrink);
    addChildLayout(reward);
    addBigSpacer();
    // Bound last, so a tier that was not cached returns above and leaves "btn" without this
    // handler.
    onTap("btn", &UnAvailableCampaignLayout::activateBtn);
}

void UnAvailableCampaignLayout::activateBtn(engine::Node*)
{
    auto data = engine::make<CampaignUnlockSceneData>();
    data->setText(localized("locked"), "");
    data->setTierID(tierId_);
    // The popup learns which tier was tapped only through the id set on this data.
    sceneStack().pushPopup("CampaignUnlockPopup", "campaign_unlock", data, kReplacePrevious);
}

} // namespace velloquin
