/*
 * Turns a cached leaderboard into a run of list cells: addLeaderboard reads its texts, has the
 * static builders make the filler cells and adds them around the strip of rows. The one instance
 * is made by the first getInstance and lasts until tearDown.
 */
#include "Controllers/Feed/LeaderboardController.h"

#include "Data/Models/Feed/LeaderboardDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Feed/LeaderboardListLayout.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

namespace {

// Null before the first getInstance and again after tearDown, so a later getInstance makes a new
// instance instead of returning a deleted one.
LeaderboardController* controller = nullptr;

} // namespace

LeaderboardController* LeaderboardController::getInstance()
{
    if (!controller)
        controller = new LeaderboardController;
    return controller;
}

void LeaderboardController::tearDown()
{
    delete controller;
    controller = nullptr;
}

void LeaderboardController::addLeaderboard(PlacableScrollView* list, long id)
{
    if (!list)
        return;
    // The texts are copied out here because `board` ends with the block below, before the cells
    // are made.
    std::string title;
    std::string subtitle;
    {
        // A board that the reply named but did not send is left out.
        const auto board = readModel<LeaderboardDataObject>(id);
        if (!board || board->getItemValues().empty())
            return;
        title = board->getTitle();
        subtitle = board->getSubTitle();
    }
    // The braced list needs one element type, hence the cast on the strip. The six layouts are
    // made from left to right, which is also their order in the list, before the first is added.
    for (PlacableLayout* cell :
         {addSpacer(), addTitle(title), addSubTitle(subtitle),
          static_cast<PlacableLayout*>(createLayout<LeaderboardListLayout>(id)), addSpacer(), addDivider()})
        list->addData(cell, false, {}, false, {});
    GuidedFlowManager::fireEvent("CONTROLLER_LOADED", std::string("LeaderboardController"));
}

PlacableLayout* LeaderboardController::addSpacer()
{
    return createLayout<PlacableLayout>("story_spacer");
}

PlacableLayout* LeaderboardController::addTitle(const std::string& text)
{
    auto* title = createLayout<PlacableLayout>("story_header");
    title->setText("txt_title", text, Fit::Shrink);
    return title;
}

PlacableLayout* LeaderboardController::addSubTitle(const std::string& text)
{
    auto* subtitle = createLayout<PlacableLayout>("story_item");
    subtitle->setText("txt", text, Fit::Shrink);
    return subtitle;
}

PlacableLayout* LeaderboardController::addDivider()
{
    return createLayout<PlacableLayout>("story_divider_alt");
}

} // namespace velloquin
