/*
 * Fills the rally header once, when the layout is parsed, which happens on the first entry if it
 * has no children yet. The player's rally is reached through the models cache, from user to board
 * to rally, and its counts go both into texts and into two meters. If a link of that chain is
 * missing, the parsed layout stays unfilled.
 */
#include "Layouts/Clans/RunwayProgressLayout.h"

#include "Data/Models/Clans/FrenzyDataObject.h"
#include "Data/Models/Clans/UserFrenzyBoardDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Platform/LocalizationManager.h"
#include "UI/UIHost.h"
#include "UI/Widgets/ProgressBar.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

namespace {

// The plural starts at 2, so a count of 0 uses the singular key.
std::string piecesText(int count)
{
    return localized(count > 1 ? "pieces" : "piece", count);
}

/// Done over target in single precision, at most full. A goal of nothing leaves the meter empty.
float progressOf(float done, float target)
{
    return target > 0 ? std::min(done / target, 1.0f) : 0.0f;
}

} // namespace

RunwayProgressLayout::RunwayProgressLayout() : PlacableLayout("runway_progress") {}

// Entering again with the parts in place does not parse again, so the figures stay as they were.
void RunwayProgressLayout::onEnter()
{
    if (getChildrenCount() == 0)
        parseLayout();
    PlacableLayout::onEnter();
}

void RunwayProgressLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    fillFromRally();
}

void RunwayProgressLayout::fillFromRally()
{
    // Held to the end of the function, because the rally is read straight from the cache while the
    // texts and meters are filled.
    const ModelsCacheReadLock lock;
    const auto* cache = ModelsCache::singleton();
    const auto* user = cache->get<UserDataObject>(UIHost::current().cachedUserId());
    const auto* board = user ? cache->get<UserFrenzyBoardDataObject>(user->currentUserFrenzyBoardId) : nullptr;
    const auto* rally = board ? cache->get<FrenzyDataObject>(board->currentFrenzyId) : nullptr;
    if (!rally)
        return;

    setLocalizedText("txt_goal_title", "goalTitleGoesHere", Fit::Shrink);
    setLocalizedText("txt_goal_reward_lbl", "runway_reward", Fit::Shrink);
    setLocalizedText("txt_stars_title", "starsTitleGoesHere", Fit::Shrink);
    setLocalizedText("txt_stars_reward_lbl", "bonusReward", Fit::Shrink);
    // The text is not capped as the meter is: 5 events won of 4 needed read "5/4" beside a full
    // meter.
    setText("txt_goal_num", StringUtil::format("%d/%d", rally->eventsWon, rally->eventsNeeded), Fit::Shrink);
    setText("txt_goal_reward", piecesText(rally->piecesForReward), Fit::Shrink);
    const std::string star = StringUtil::addTagToText(StringUtil::kTagGold, HudTopLayout::getFontSymbol("star_full"));
    setText("txt_stars_num", StringUtil::format("%s %.2f/%.2f", star, rally->starsEarned, rally->starsNeeded),
            Fit::Shrink);
    setText("txt_stars_reward", piecesText(rally->piecesForBonus), Fit::Shrink);

    // The bar's full width is taken from its background and set before the progress. A meter
    // without a bar is skipped.
    const auto fillMeter = [this](const char* meter, float progress) {
        auto* bar = findOptional<ProgressBar>(std::string(meter) + ".bar");
        if (!bar)
            return;
        bar->progressWidth = getChildSize(std::string(meter) + ".bg").width;
        bar->setCurrentProgress(progress, 0);
    };
    // With 3 events won of 4 needed the meter stands at 0.75.
    fillMeter("goal_meter", progressOf(static_cast<float>(rally->eventsWon), static_cast<float>(rally->eventsNeeded)));
    fillMeter("stars_meter", progressOf(rally->starsEarned, rally->starsNeeded));
}

} // namespace velloquin
