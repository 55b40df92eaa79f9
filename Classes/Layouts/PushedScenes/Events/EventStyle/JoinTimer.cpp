// The last minutes before an event closes for entries: a row of the list counts them down, and when they are up a
// dialog sends the player back to the events.
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PushedScenes/Events/EventStyle/EventStyle.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionManager.h"
#include "Network/Actions/BuyGarment.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {
namespace {

/// The timer shows in the last five minutes.
constexpr std::int64_t kJoinTimerSeconds = 300;
/// A popup closed this close to the end goes at once, so that the time-up dialog is not held up behind it.
constexpr std::int64_t kImmediatePopSeconds = 6;
/// While the first poll is unanswered, the check comes back this many frames later.
constexpr long kRetryFrames = 3;
/// The list has the tab bar and the jump bar before the timer's row.
constexpr int kLeastCellsWithTimer = 3;

bool opensTimer(const EventDataObject& event)
{
    return event.eventType != "instant" && event.eventQue != "nuf" && event.eventQue != "tour";
}

} // namespace

void EventStyle::checkIfOutOfTimeToJoin()
{
    if (joinCheckStopped)
        return;
    if (ActionDataManager::singleton()->isFirstPollPending()) {
        outOfTimeCounter -= kRetryFrames;
        return;
    }
    const auto event = copyModel<EventDataObject>(getSceneEventID());
    if (!event || event->eventQue == "fashion_fix")
        return;
    if (countDownEndTime == 0)
        countDownEndTime = event->entryEndDate;
    const std::int64_t remaining = countDownEndTime - ActionManager::singleton()->getServerTime();
    if (remaining > kJoinTimerSeconds || !opensTimer(*event))
        return;

    sceneEvent.showingJoinTimer = true;
    setChildVisible("alert_timer", true);
    const std::int64_t previous = countDownTime;
    countDownTime = remaining;
    if (countDownTime > 0 || timeUpShown || BuyGarment::bBuying) {
        if (remaining != previous || !countDownShown) {
            countDownShown = true;
            setTimerLabel(remaining < 1 ? "0:00"
                                        : StringUtil::getStringMinSecClockFromSeconds(static_cast<int>(remaining)));
        }
        return;
    }

    timeUpShown = true;
    if (submission.button)
        submission.button->setEnabled(false);
    showConfirmation({.title = localized("challenge_timer_confirm_title"),
                      .body = localized("challenge_timer_confirm_body"),
                      .yesLabel = localized("challenge_timer_confirm_ok"),
                      .yesHandler = {this, &EventStyle::challengeTimerExpired}},
                     kReplacePrevious);
}

void EventStyle::setTimerLabel(const std::string& text)
{
    PlacableScrollView* view = getScrollView();
    if (!view || view->getCellCount() < kLeastCellsWithTimer)
        return;
    for (ScrollCell* cell : view->getVisibleCells()) {
        if (cell->getTag() != kCountDownTimerTag)
            continue;
        if (auto* row = PlacableLayout::getChildOfType<PlacableLayout>(cell)) {
            row->setText("txt_time", text + " " + localized("challenge_timer_remains"));
            row->setGlyph("txt_icn", "time");
        }
    }
}

void EventStyle::timerSensitivePopPopup()
{
    const bool timerShown = findOptional("alert_timer") && findOptional("alert_timer")->isVisible();
    const std::int64_t left = countDownEndTime - ActionManager::singleton()->getServerTime();
    sceneStack().popPopup(timerShown && left <= kImmediatePopSeconds);
}

} // namespace velloquin
