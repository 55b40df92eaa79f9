/*
 * Counts a style score up from the level just left to the level reached. Both ends are read from
 * the closet tiers while the banner is built, and the starting score is shown at once, so the
 * label is filled before the tween begins. Each tween step then rewrites that label.
 */
#include "Layouts/Inbox/Modular/ModularLevelUpBanner2.h"

#include "Data/Models/Game/ClosetValueTierDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Actions/Actions.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Inbox/Modular/LevelUpEffectStrip.h"
#include "Layouts/Inbox/Modular/ModularModules.h"
#include "Platform/LocalizationManager.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

namespace {

constexpr const char* kScoreKey = "scale_in_level_progress";

} // namespace

ModularBase* ModularLevelUpBanner2::create(const GameJSONValue&, ModularPopup*)
{
    auto* banner = engine::create<ModularLevelUpBanner2>();
    banner->parseLayout();
    addLevelUpEffectStrip(banner->findOptional("fx"), {{"level_up_bokeh.plist", {0.5f, 0}}});
    banner->readScoreBoosts();
    banner->showScore(banner->scoreBoostFrom);
    return banner;
}

void ModularLevelUpBanner2::readScoreBoosts()
{
    const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID());
    if (!user)
        return;
    // The two tiers are looked up independently, and a missing one leaves its end at 0. For level
    // 7 the tiers are 6 and 7.
    if (const auto left = readModel<ClosetValueTierDataObject>(user->closetLevel - 1))
        scoreBoostFrom = left->minimumStyleScoreBoost;
    if (const auto reached = readModel<ClosetValueTierDataObject>(user->closetLevel))
        scoreBoostTo = reached->minimumStyleScoreBoost;
}

void ModularLevelUpBanner2::runAction(const ModularAction& action)
{
    if (action.name == "scale_in_level_progress") {
        // Named through the engine's class, since the runAction declared here hides the one that
        // takes an engine action.
        engine::Node::runAction(engine::actions::tween(action.length, kScoreKey, scoreBoostFrom, scoreBoostTo));
    } else if (action.name == "post_create_init") {
        if (auto* body = dynamic_cast<ModularText*>(findNamedModule("modular_level_up_banner_2_body")))
            body->setText(localized("modular_level_up_banner_2_body"));
    }
}

void ModularLevelUpBanner2::updateTweenAction(float value, const std::string& key)
{
    // Steps of a tween started under another key are ignored.
    if (key == kScoreKey)
        showScore(value);
}

void ModularLevelUpBanner2::showScore(float score)
{
    // Two decimals are kept through the count, so 1.256 shows as 1.26.
    setText("txt_score", StringUtil::format("%.2f", score), Fit::Shrink);
}

} // namespace velloquin
