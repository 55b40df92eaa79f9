/*
 * Hosts the voting board as the only row of a scroll list and lays a ticket banner over it for
 * players whose closet is worth little. On entry the scene first decides on the banner, then
 * builds the board. From then on it mostly passes events on: resets, reloads, regained focus and
 * moves to and from the background go to the board if there is one. A return to the foreground
 * also replaces the whole scene with a new voting scene made from a copy of its data.
 */
#include "Layouts/PushedScenes/Events/JudgeLevelOne.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Events/EventAlertLayout.h"
#include "Layouts/Events/JudgingLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Events/EventsScene.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"
#include "Layouts/Shell/GameApplication.h"
#include "Platform/LocalizationManager.h"
#include "Platform/UpdateHelper.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/PlacableSprite.h"

#include <utility>

namespace velloquin {

REGISTER_SCENE(JudgeLevelOne);

namespace {

/// The ticket banners are for new players: those whose closet is worth less than this.
constexpr int kNewPlayerClosetValue = 15000;
constexpr int kBannerZOrder = 107;
/// The tip that this scene would show; it has none.
constexpr int kVotingTourScreen = 256;

// A user missing from the cache reads as 0 and so counts as a new player; a caller that must tell
// the two apart has to check the cache itself, as `resetJugdingScene` does.
int closetValue()
{
    return readField(HudTopLayout::getCachedUserID(), &UserDataObject::closetValue, 0);
}

} // namespace

JudgeLevelOne::JudgeLevelOne()
{
    titleKey = localized("vote_on_looks");
    setKeypadEnabled(true);
}

JudgeLevelOne::~JudgeLevelOne()
{
    setKeypadEnabled(false);
}

void JudgeLevelOne::onEnter()
{
    LevelOne::onEnter();
    EventsScene::returnToEventId = -1;
    if (engine::Node* footer = findOptional("footer")) {
        footer->setVisible(true);
        PlacableContainer::enableTouchofChildren(footer, false);
    }
    if (auto* tip = findOptional<PlacableSprite>("btn_tip")) {
        onTap("btn_tip", &JudgeLevelOne::showTipPopup);
        tip->isExtraTouchBoundsEnabled(true, 0.15f, ExtraBoundsLockType::Horizontal);
    }
    // This has to be set before the banner is made, since `addTicketBanner` hands the count to the
    // alert.
    setsavedHistoryCount(static_cast<int>(sceneStack().getSceneHistory().size()) + 1);

    // The limit is exclusive: a closet worth 14,999 qualifies, one worth 15,000 does not. The
    // capped case is tested first, so at most one banner is added here.
    if (!GameApplication::isUserInTutorial() && closetValue() < kNewPlayerClosetValue) {
        if (hud().ticketsMaxed())
            addTicketBanner("localization_max_tickets", true);
        else if (hud().ticketsLow())
            addTicketBanner("localization__low_on_tickets", false);
    }
    createModules();
}

void JudgeLevelOne::addTicketBanner(const std::string& textKey, bool linkToEvents)
{
    alert_ = engine::make<EventAlertLayout>(localized(textKey), false, getsavedHistoryCount(), false, 0, TapHandler{});
    if (linkToEvents)
        alert_->setLinkId(static_cast<int>(SceneType::Events));
    alert_->parseLayout();
    alert_->setAnchorPoint({0, 1});
    const PlacableScrollView* list = getScrollView();
    const float listHeight = list ? list->getContentSize().height : 0;
    // The anchor is the banner's top left corner, so y places its top edge: a list 900 high and a
    // banner 80 high give 820. The height is read only after `parseLayout` has built the banner.
    alert_->setPosition(0, listHeight - alert_->getContentSize().height);
    addChild(alert_, kBannerZOrder);
    alert_->setScrollViewReference(this);
}

void JudgeLevelOne::createModules()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    // Emptying the list first means that a second call replaces the board instead of adding
    // another below it.
    list->clearData(0, true);
    list->scrollEnabled = false;
    board_ = engine::make<JudgingLayout>();
    board_->setHostScene(this);
    // The vote and skip options are set before `parseLayout`; without `LevelOneData` the board
    // keeps its own defaults.
    if (const auto* data = sceneDataAs<LevelOneData>()) {
        board_->setIsVoteOptionsEnabled(data->getIsVoteOptionsEnabled());
        board_->setIsSkipEnabled(data->getIsVoteSkipEnabled());
    }
    board_->parseLayout();
    list->addData(board_, false, {}, false, {});
}

void JudgeLevelOne::clearEventAlert(bool keepRequests)
{
    if (alert_) {
        alert_->removeFromParent();
        alert_ = nullptr;
    }
    // The requests run even if there was no banner to remove.
    if (!keepRequests)
        runRequests();
}

void JudgeLevelOne::showTipPopup(engine::Node*)
{
    if (!helpLocked_)
        showTourPopup(kVotingTourScreen, false);
}

void JudgeLevelOne::resetJugdingScene()
{
    // Unlike `onEnter`, this asks for a cached user, and it repeats only the capped banner, not
    // the one for low tickets.
    const bool hasUser = static_cast<bool>(readModel<UserDataObject>(HudTopLayout::getCachedUserID()));
    if (hasUser && closetValue() < kNewPlayerClosetValue && hud().ticketsMaxed()) {
        // The earlier banner stays where it is; only the new one is kept.
        alert_ = nullptr;
        addTicketBanner("localization_max_tickets", true);
    }
    if (board_)
        board_->resetScene(nullptr, false);
}

void JudgeLevelOne::reloadScene()
{
    if (board_)
        board_->reloadScene();
}

void JudgeLevelOne::sceneRegainedFocus()
{
    if (board_)
        board_->updateLikeAfterPopup();
    LevelOne::sceneRegainedFocus();
}

void JudgeLevelOne::onApplicationDidEnterBackground()
{
    if (board_)
        board_->onApplicationDidEnterBackground();
}

void JudgeLevelOne::onApplicationWillEnterForeground()
{
    if (board_)
        board_->onApplicationWillEnterForeground();
    // The popup is closed in a later update step, and the lambda captures nothing, so it doesn't
    // depend on this scene, which the switch below replaces.
    if (sceneStack().isCurrentPopup("ConfirmationPopup"))
        UpdateHelper::addPreUpdateFunc("JudgingLayout::reloadJudging", [] { sceneStack().popPopup(false); });
    const auto* data = getSceneData();
    SwitchSceneManager::switchScene(SceneType::Voting, data ? data->clone() : nullptr);
}

void JudgeLevelOne::onBackKey(engine::Event* event)
{
    closeMenuOrLeaveGame(event);
}

} // namespace velloquin
