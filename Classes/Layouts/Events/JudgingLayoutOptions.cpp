// The classic voting board: what the player can do with each look besides voting, and the voting help.
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Layouts/Events/JudgingLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/JudgeAlertPopupData.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shop/Details/LookLikes.h"
#include "Platform/LocalizationManager.h"
#include "Platform/UpdateHelper.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

namespace {

// This constant names both the popup that gets queued and the one tested for as current, so the
// checks that close an open alert before a new one depend on the two staying the same.
const char* const kJudgeAlertPopup = "JudgeAlertPopup";
const char* const kJudgeAlertLayout = "judge_alert";

// Reports and the voting help share one popup and one layout. The flags in `data` tell them apart,
// so a caller fills it in completely before handing it over.
void queueJudgeAlert(engine::Ref<JudgeAlertPopupData> data)
{
    sceneStack().queueNextPopup(kJudgeAlertPopup, kJudgeAlertLayout, data,
                                {.removePrevious = true, .hidePrevious = true, .animate = true});
}

} // namespace

// The buttons are looked up afresh on each call, and a path missing from the layout is skipped.
// Callers therefore get from none to four buttons and must not tie an index to a side.
std::vector<PlacableSprite*> JudgingLayout::likeButtons() const
{
    std::vector<PlacableSprite*> buttons;
    for (const char* path : {"avatar_left.options.like.btn", "avatar_right.options.like.btn",
                             "avatar_left.results.panel.btn_like", "avatar_right.results.panel.btn_like"}) {
        if (auto* button = findOptional<PlacableSprite>(path))
            buttons.push_back(button);
    }
    return buttons;
}

void JudgingLayout::setAllLikeButtonsTouch(bool enabled)
{
    for (PlacableSprite* button : likeButtons())
        button->setIsTouchEnabled(enabled);
}

// Likes

void JudgingLayout::activateLikeBtn(Node* sender)
{
    if (GameApplication::isUserInTutorial())
        return;
    if (closeOpenMenu())
        return;
    // Touch goes off before the request, so a second tap cannot send another toggle while the
    // first is unanswered. Both ways out of getSubmitLikeData turn it on again.
    setAllLikeButtonsTouch(false);
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->showActiveState();
    // Each look has two like buttons, one in its options and one in its results. A sender that is
    // neither of the right look's buttons, null included, counts as the left look.
    const bool right = sender && (sender == findOptional("avatar_right.options.like.btn") ||
                                  sender == findOptional("avatar_right.results.panel.btn_like"));
    toggleLookLike(this, right ? pair_.shown.right : pair_.shown.left, {this, &JudgingLayout::getSubmitLikeData});
}

void JudgingLayout::getSubmitLikeData(const GameJSONValue& data, bool success, bool)
{
    // Departure: a refused like or unlike leaves each look as the liked set has it and its buttons taking taps again.
    // Left as the tap made them, a look that the server would not like showed as liked, and its buttons took no tap
    // until the next pair.
    if (!success) {
        showLikesOfPair();
        setAllLikeButtonsTouch(true);
        return;
    }
    // Every button returns to its normal state first, since the loop further down marks just the
    // looks found in the liked set.
    for (PlacableSprite* sprite : likeButtons()) {
        if (auto* button = dynamic_cast<PlacableButton*>(sprite))
            button->showNormalState();
    }
    for (int side : {kLeft, kRight})
        setLocalizedText(sidePath(side, "results.panel.btn_like"), "like", Fit::Shrink);
    if (data.HasMember("UserLikes")) {
        // The reply's likes are taken before the set is read, so each side is judged by the
        // server's answer and not by the tap.
        takeLookLikes(data, 0);
        for (int side : {kLeft, kRight}) {
            const bool liked = hud().likes.looks.contains(lookOf(side));
            if (liked)
                setLikeButtons(side, true, true);
            else
                setLocalizedText(sidePath(side, "options.like.txt_label"), "like", Fit::Shrink);
        }
    }
    setAllLikeButtonsTouch(true);
}

// Repaints the button states alone and leaves the labels as they are, where showLikesOfPair goes
// through setLikeButtons with labels.
void JudgingLayout::reloadScene()
{
    for (int side : {kLeft, kRight}) {
        const bool liked = hud().likes.looks.contains(lookOf(side));
        for (const char* path : {"options.like.btn", "results.panel.btn_like"}) {
            if (auto* button = findOptional<PlacableButton>(sidePath(side, path)))
                liked ? button->showActiveState() : button->showNormalState();
        }
    }
}

void JudgingLayout::updateLikeAfterPopup()
{
    // The flag is cleared as it is read, so one opened look page leads to one refresh.
    if (std::exchange(lookPopupOpened_, false))
        showLikesOfPair();
}

void JudgingLayout::showLikesOfPair()
{
    // Both sides are cleared before either is marked, so a look that has left the liked set ends
    // up unmarked.
    for (int side : {kLeft, kRight})
        setLikeButtons(side, false, true);
    for (int side : {kLeft, kRight}) {
        if (hud().likes.looks.contains(lookOf(side)))
            setLikeButtons(side, true, true);
    }
}

// The look's page

void JudgingLayout::activateInfo(Node* sender)
{
    if (GameApplication::isUserInTutorial())
        return;
    if (closeOpenMenu())
        return;
    // Here the fallback is the right look, the opposite of activateLikeBtn: a sender other than
    // the left info button opens the right look's page.
    const bool left = sender && sender == findOptional("avatar_left.options.info.btn");
    openLookPage(left ? kLeft : kRight);
}

// Reporting

void JudgingLayout::activateReport(Node* sender)
{
    if (closeOpenMenu())
        return;
    if (!getBgLoadedInitially())
        return;
    auto data = engine::make<JudgeAlertPopupData>();
    data->eventId = shownEventId_;
    data->showExit = false;
    data->reportMode = true;
    // A sender that is neither report button leaves outfitId as the data object was created.
    if (sender && sender == findOptional("avatar_left.options.report.btn"))
        data->outfitId = pair_.shown.left;
    else if (sender && sender == findOptional("avatar_right.options.report.btn"))
        data->outfitId = pair_.shown.right;
    // An alert already showing is popped at once, so the report replaces it and does not stack on
    // it. The help puts the same pop off to the pre-update step.
    if (sceneStack().isCurrentPopup(kJudgeAlertPopup))
        sceneStack().popPopup(true);
    queueJudgeAlert(std::move(data));
}

// The help

void JudgingLayout::showJudgeInfo(Node*)
{
    if (closeOpenMenu())
        return;
    if (!infoReady_)
        return;
    noteTicketsIfCapped(ticketNote_);
    // The pop is registered ahead of the function that queues the new alert, and each has its own
    // name, so neither shares an entry with the other.
    if (sceneStack().isCurrentPopup(kJudgeAlertPopup))
        UpdateHelper::addPreUpdateFunc("JudgingLayout::showJudgeInfo1", [] { sceneStack().popPopup(true); });
    auto data = engine::make<JudgeAlertPopupData>();
    data->eventId = shownEventId_;
    data->showExit = true;
    data->reportMode = false;
    // The help concerns the event as a whole, so no look is named.
    data->outfitId = 0;
    // The lambda holds its own reference to the data, which keeps it alive after this method
    // returns.
    UpdateHelper::addPreUpdateFunc("JudgingLayout::showJudgeInfo2", [data] { queueJudgeAlert(data); });
}

} // namespace velloquin
