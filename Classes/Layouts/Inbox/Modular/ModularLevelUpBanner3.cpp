/*
 * Presents the reached level's picture and rewards, and hands the popup over to its final state.
 * Building the banner copies the reward amounts out of the tier and also has a lasting side
 * effect: the unlocked hair and makeup are recorded as new. The texts wait for the first timed
 * action, because they belong to sibling modules found through the popup. A later action marks the
 * final panel and readies the popup's button.
 */
#include "Layouts/Inbox/Modular/ModularLevelUpBanner3.h"

#include "Data/Models/Game/ClosetValueTierDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Inbox/LevelUpRules.h"
#include "Layouts/Inbox/Modular/ModularModules.h"
#include "Layouts/Inbox/NewHairMakeup.h"
#include "Layouts/PopupScenes/Inbox/ModularLevelUpPopup.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Platform/LocalizationManager.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <optional>

namespace velloquin {

namespace {

constexpr const char* kFooterButton = "btn_set_1.btn_1";

} // namespace

ModularBase* ModularLevelUpBanner3::create(const GameJSONValue&, ModularPopup*)
{
    auto* banner = engine::create<ModularLevelUpBanner3>();
    banner->parseLayout();
    std::optional<ClosetValueTierDataObject> tier;
    // Without a user or a tier, setUp is skipped: no unlocks are recorded, no picture is asked
    // for, and the amounts stay 0, which later hides the reward line.
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID()))
        tier = copyModel<ClosetValueTierDataObject>(user->closetLevel);
    if (tier)
        banner->setUp(*tier);
    return banner;
}

void ModularLevelUpBanner3::setUp(const ClosetValueTierDataObject& tier)
{
    diamondRewardAmount = tier.rewardPrizes.diamonds;
    cashRewardAmount = tier.rewardPrizes.cash;
    ticketRewardAmount = tier.rewardPrizes.tickets;
    // This runs for every banner built with a tier, whether or not its panel is ever reached.
    recordNewHairAndMakeup(tier);
    if (auto* picture = findOptional<DynamicButton>("img")) {
        picture->setURLAndVersion(tier.levelUpImg, DynamicButton::kNoVersion);
        picture->startDownload();
    }
}

void ModularLevelUpBanner3::recordNewHairAndMakeup(const ClosetValueTierDataObject& tier)
{
    // Makeup and hair ids go into one new list, makeup first, so the tier itself stays unchanged.
    std::vector<std::int32_t> unlocked = tier.makeup;
    unlocked.insert(unlocked.end(), tier.hair.begin(), tier.hair.end());
    new_hair_makeup::record(unlocked);
    new_hair_makeup::raiseTabAlerts();
    // The cast gives null unless a dressing scene is the current one, so other scenes are left
    // alone.
    if (auto* room = dynamic_cast<BaseDressScene*>(sceneStack().currentScene.get()))
        room->updateHairAndMakeup();
}

void ModularLevelUpBanner3::runAction(const ModularAction& action)
{
    if (action.name == "post_create_init") {
        if (auto* body = dynamic_cast<ModularText*>(findNamedModule("modular_level_up_banner_3_body")))
            body->setText(localized("modular_level_up_banner_3_body"));
        showRewardLine();
    } else if (action.name == "arrived_at_final_panel") {
        arriveAtFinalPanel();
    }
}

void ModularLevelUpBanner3::showRewardLine()
{
    auto* line = dynamic_cast<ModularText*>(findNamedModule("modular_level_up_banner_3_reward"));
    if (!line)
        return;
    // The line is hidden only when all three amounts are 0. With 5 diamonds, no cash and 2 tickets
    // it stays, and rewardAmounts leaves the cash out.
    if (diamondRewardAmount == 0 && cashRewardAmount == 0 && ticketRewardAmount == 0) {
        line->setVisible(false);
        return;
    }
    line->setText(localized("modular_level_up_banner_3_body_reward",
                            level_up::rewardAmounts(diamondRewardAmount, cashRewardAmount, ticketRewardAmount)));
}

void ModularLevelUpBanner3::arriveAtFinalPanel()
{
    auto* popup = dynamic_cast<ModularLevelUpPopup*>(getParentModularPopup());
    if (!popup)
        return;
    // The first banner sets this flag to false when it starts, so the popup counts as final only
    // from here on.
    popup->setIsFinalPanel(true);
    // The button is part of the popup's layout, not of this banner's, so the search starts at the
    // popup.
    if (PlacableButton* button = popup->findOptional<PlacableButton>(kFooterButton)) {
        button->setLabel(StringUtil::getUpperString(localized("level_up_show_rewards"), StringUtil::getLocale()),
                         Fit::Shrink);
        button->setEnabled(true, false, true);
    }
}

} // namespace velloquin
