// The modern voting board: likes and the look's page, and the banner and ticket notice that open a batch.
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Events/JudgingLayoutUltra.h"
#include "Layouts/Events/VoteAlertLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopup/EventDetailsPopup.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/Shop/Details/LookLikes.h"
#include "Network/ActionManager.h"
#include "Platform/LocalizationManager.h"
#include "Platform/UpdateHelper.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/TabbedLayout.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

namespace {

// Both layers are children of alert_container, so the larger number keeps the ticket notice drawn
// over the vote alert wherever they overlap.
constexpr int kNoticeZOrder = 3000;
constexpr int kAlertZOrder = 2000;

/// The height of the tab bar of the events hub that is on screen, or 0.
float eventsTabBarHeight()
{
    if (sceneStack().currentSceneName != "EventsScene" || !sceneStack().currentScene)
        return 0;
    float height = 0;
    // The walk goes on after a match, so the test on height keeps the first tabbed layout's height
    // and later ones do not replace it.
    PlacableLayout::runForEachChild(sceneStack().currentScene.get(), [&height](Node* node) {
        if (height == 0 && dynamic_cast<TabbedLayout*>(node))
            height = node->getContentSize().height;
    });
    return height;
}

/// Events that end entry on a clock of their own, and so never show the challenge timer.
bool hasOwnEntryClock(const EventDataObject& event)
{
    return event.eventType == "instant" || event.eventQue == "nuf" || event.eventQue == "tour" ||
           event.eventQue == "fashion_fix";
}

} // namespace

// Likes

void JudgingLayoutUltra::setLikeButtonsTouch(bool enabled)
{
    for (const char* path : {"avatar_left.options.btn_1", "avatar_right.options.btn_1"}) {
        if (auto* button = findOptional<PlacableSprite>(path))
            button->setIsTouchEnabled(enabled);
    }
}

// A tap while a menu is open is spent on closing that menu. Otherwise both hearts stop taking taps
// until getSubmitLikeData turns them on again, so these buttons cannot start a second request
// while one is on its way.
void JudgingLayoutUltra::activateLikeBtn(Node* sender)
{
    if (closeOpenMenu())
        return;
    setLikeButtonsTouch(false);
    // The null test matters: without a right button findOptional gives null as well, and a null
    // sender would then match it. Any sender other than the right button counts as the left look.
    const bool right = sender && sender == findOptional("avatar_right.options.btn_1");
    // The heart is filled before the server answers, even when the tap takes a like back. The
    // reply then redraws it.
    setGlyph(sidePath(right ? kRight : kLeft, "options.btn_1"), "heart");
    toggleLookLike(this, right ? pair_.shown.right : pair_.shown.left, {this, &JudgingLayoutUltra::getSubmitLikeData});
}

void JudgingLayoutUltra::getSubmitLikeData(const GameJSONValue& data, bool success, bool)
{
    // Departure: a refused like or unlike gives back the hearts that the liked set has and the like buttons' taps.
    // Left as the tap made them, a look that the server would not like showed a full heart, and neither heart took a
    // tap until the next pair.
    if (!success) {
        labelLikeButtons();
        setLikeButtonsTouch(true);
        return;
    }
    // Both hearts are emptied first. The liked set must be taken from the reply before
    // labelLikeButtons runs, because the labels are drawn from that set.
    setGlyph("avatar_left.options.btn_1", "heart_outline");
    setGlyph("avatar_right.options.btn_1", "heart_outline");
    if (data.HasMember("UserLikes")) {
        takeLookLikes(data, 0);
        labelLikeButtons();
    }
    setLikeButtonsTouch(true);
}

void JudgingLayoutUltra::reloadScene()
{
    labelLikeButtons();
}

// The flag is read and cleared in one step, so an opened look page leads to one redraw of the
// hearts and later returns of focus skip it.
void JudgingLayoutUltra::updateLikeAfterPopup()
{
    if (std::exchange(lookPopupOpened_, false))
        labelLikeButtons();
}

void JudgingLayoutUltra::sceneRegainedFocus()
{
    if (voteAlert_)
        voteAlert_->sceneRegainedFocus();
    updateLikeAfterPopup();
}

// The look's page

void JudgingLayoutUltra::activateInfo(Node* sender)
{
    if (closeOpenMenu())
        return;
    // The fallback is the reverse of the one in activateLikeBtn: a null or unknown sender opens
    // the right look here.
    const bool left = sender && sender == findOptional("avatar_left.options.btn_2");
    openLookPage(left ? kLeft : kRight);
}

// The banner and the ticket notice

void JudgingLayoutUltra::showJudgeInfo(Node*)
{
    if (closeOpenMenu())
        return;
    if (!infoReady_)
        return;
    noteTicketsIfCapped(ticketNote_);
    engine::Ref<JudgingLayoutUltra> self(this);
    // The alert is built before a coming update and not inside the tap. The captured reference
    // keeps this layout alive until then, and shownEventId_ is read when the function runs, not at
    // the moment of the tap.
    UpdateHelper::addPreUpdateFunc("JudgingLayoutUltra::showJudgeInfo2",
                                   [self] { self->showVoteAlert(self->shownEventId_, true, false, 0); });
}

// Rebuilds the contents of alert_container, with the ticket notice at the top when there is one
// and the alert right below it. Voting stays off from here until voteAlertClosed turns it on
// again.
void JudgingLayoutUltra::showVoteAlert(std::int64_t eventId, bool showExit, bool report, std::int64_t outfitId)
{
    const float tabBar = eventsTabBarHeight();
    setChildVisible("header", false);
    Node* container = find("alert_container");
    if (!container)
        return;
    container->removeAllChildren();
    // The old notice has just left the container. If its pointer stayed, a call that adds no new
    // notice would still leave room for the old one below.
    ticketNotice_ = nullptr;
    const float height = hostListHeight();
    container->setContentSize({container->getContentSize().width, height});
    container->setPositionY(listTop() - tabBar);
    const float top = height;

    // A board event of -1 stands for no event, and then there are no tickets to speak of.
    if (boardEventId_ != -1)
        addTicketNotice(*container, top);

    voteAlert_ = engine::make<VoteAlertLayout>();
    voteAlert_->setEventId(eventId);
    voteAlert_->setShowExitButton(showExit);
    voteAlert_->setReportTheme(report);
    voteAlert_->setOutfitValue(outfitId);
    voteAlert_->setJudgingLayoutUltra(this);
    // The setters come first so that the alert knows its event, theme and outfit when it is
    // parsed, and the parse comes before the placing because the content size is needed there.
    voteAlert_->parseIfEmpty();
    container->addChild(voteAlert_, kAlertZOrder);
    const float noticeHeight = ticketNotice_ ? ticketNotice_->getContentSize().height : 0;
    // Positions count upwards from the container's bottom. With a height of 800, a notice of 60
    // and an alert of 500, the notice sits at 740 and the alert at 240, so the alert's top edge
    // meets the notice's lower edge.
    voteAlert_->setPositionY(top - noticeHeight - voteAlert_->getContentSize().height);
    setVotingEnabled(false);
}

// Gives the upper edge of the host's list in this layout's coordinates, going through world space
// so that it holds whatever nodes lie between the two. Without a host or a list, the layout's own
// height stands in.
float JudgingLayoutUltra::listTop() const
{
    const PlacableScrollView* list = host_ ? host_->getScrollView() : nullptr;
    if (!list)
        return getContentSize().height;
    return convertToNodeSpace(list->convertToWorldSpace({0, list->getContentSize().height})).y;
}

void JudgingLayoutUltra::addTicketNotice(Node& container, float top)
{
    const int tickets = hud().getTickets();
    int cost = 0;
    std::string title;
    // If the event is not cached, the cost stays 0 and the title empty, which leads to the text
    // for enough tickets.
    if (const auto event = readModel<EventDataObject>(boardEventId_)) {
        cost = event->ticketCost;
        title = event->moduleHeaderTitle;
    }
    ticketNotice_ = createLayout<PlacableLayout>("vote_notification");
    container.addChild(ticketNotice_, kNoticeZOrder);
    ticketNotice_->setPositionY(top - ticketNotice_->getContentSize().height);
    // Both buttons get the same glyph and handler here, and the branch below hides the one that
    // does not belong to its text.
    for (const char* path : {"btn_1", "btn_2"}) {
        ticketNotice_->setGlyph(path, "arrow_left");
        ticketNotice_->onTap(path, TapHandler(this, &JudgingLayoutUltra::activateEventBtn));
    }
    const std::string ticket = HudTopLayout::getFontSymbol("ticket");
    // The texts come from the server, so they are formatted by the checked formatter, never by printf.
    if (tickets < cost) {
        // With 3 tickets and a cost of 10 the text asks for 7 more. Exactly 10 tickets are enough
        // and take the other branch.
        ticketNotice_->setVisibleAndEnabled("btn_2", false);
        ticketNotice_->setText(
            "txt", localized("vote_more_tickets", ticket + " " + std::to_string(cost - tickets), title), Fit::Shrink);
    } else {
        ticketNotice_->setVisibleAndEnabled("btn_1", false);
        ticketNotice_->setText("txt", localized("vote_enough_tickets", ticket, title), Fit::Shrink);
    }
}

void JudgingLayoutUltra::voteAlertClosed(Node*)
{
    if (ticketNotice_)
        ticketNotice_->removeFromParent();
    ticketNotice_ = nullptr;
    // Cleared at once, so that sceneRegainedFocus no longer passes the focus on to a closed alert,
    // while the header and voting come back in the queued function.
    voteAlert_ = nullptr;
    engine::Ref<JudgingLayoutUltra> self(this);
    UpdateHelper::addPreUpdateFunc("JudgingLayoutUltra::voteAlertClosed", [self] {
        self->setChildVisible("header", true);
        self->setVoteProgressCount(0, self->round_.batchSize);
        self->setVotingEnabled(true);
    });
}

void JudgingLayoutUltra::activateEventBtn(Node*)
{
    // The flag is set by the first tap, so a quick second tap cannot open the details or the
    // confirmation twice.
    if (std::exchange(eventTapped_, true))
        return;
    bool entryOver = false;
    if (const auto event = readModel<EventDataObject>(boardEventId_)) {
        // Measured against the server's time, not the device's clock. An entry end of 1000 is over
        // at server time 1000, where 0 is left, and still open at 999, where 1 is left. Without a
        // cached event the entry counts as open.
        const std::int64_t left = event->entryEndDate - ActionManager::singleton()->getServerTime();
        entryOver = !hasOwnEntryClock(*event) && left < 1;
    }
    if (entryOver) {
        showConfirmation({.title = localized("challenge_timer_confirm_title"),
                          .body = localized("challenge_timer_confirm_body"),
                          .yesLabel = localized("challenge_timer_confirm_ok"),
                          .yesHandler = {this, &JudgingLayoutUltra::challengeTimerExpired}},
                         kReplacePrevious);
        return;
    }
    eventDetails_ = engine::make<EventDetailsPopup>();
    eventDetails_->gotoEvent(boardEventId_);
}

void JudgingLayoutUltra::challengeTimerExpired(Node*)
{
    SwitchSceneManager::switchScene(SceneType::Voting);
}

} // namespace velloquin
