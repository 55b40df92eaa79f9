// What both voting boards share: the steps of a pair and of its results that they take alike.
#include "Layouts/Events/VotingBoard.h"

#include "Avatar/AvatarPlacableLayout.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Base/Clock.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Network/NetworkManager.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/UpdateHelper.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/Quad.h"
#include "UI/Widgets/SpinningWheelLayout.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;
namespace act = engine::actions;

namespace {

// The results of a vote.
constexpr float kFadeSeconds = 0.15f;
constexpr float kHoldSeconds = 1.05f;
constexpr float kPanelNudgeSeconds = 0.025f;
constexpr float kPanelNudge = 6;
constexpr float kPictureFadeInSeconds = 0.2f;
constexpr std::uint8_t kWinnerDim = 191;
constexpr std::uint8_t kLoserDim = 216;
/// The skip button stands above the looks and their results.
constexpr int kSkipZOrder = 500;
/// The batches in a row without their event after which the player is asked, rather than the server again.
constexpr int kMostBatchesWithoutEvent = 3;

} // namespace

// Departure: while a vote is out the vote buttons take no tap, and until a batch comes there is no pair to vote on. A
// server notice on another call drops either, and nothing else would end the wait: the board would take no vote for
// good. The call ends as its failed reply does, with the dialog to try again. A return from the background reloads the
// whole board, so the drops of its own are left to it.
VotingBoard::VotingBoard(const std::string& layoutName, std::string exitToEventsStep)
    : PlacableLayout(layoutName), exitToEventsStep_(std::move(exitToEventsStep))
{
    droppedCalls_.listen(this, [this](const DroppedCall& call) {
        if (call.cause != DropCause::Notice)
            return;
        if (call.action == "SubmitVote")
            getSubmitVoteData({}, false, false);
        else if (call.action == "PrepForJudging")
            getPrepForJudgeData({}, false, false);
    });
}

VotingBoard::~VotingBoard()
{
    NetworkManager::GetInstance()->cancelCallBacks(this);
    for (const char* path : {"avatar_left.results", "avatar_right.results", "btn_skip"}) {
        if (Node* node = findOptional(path))
            node->stopAllActions();
    }
    stopAllActions();
}

std::string VotingBoard::sidePath(int side, const std::string& path)
{
    return (side == kLeft ? "avatar_left." : "avatar_right.") + path;
}

void VotingBoard::onExit()
{
    hud().lockSettings(false);
    if (startTime_ > 0) {
        Pixlog::logAction("Event", {{"action_item", "stop_voting"},
                                    {"amount", std::to_string(engine::Clock::wallSeconds() - startTime_)}});
    }
    PlacableLayout::onExit();
}

bool VotingBoard::closeOpenMenu()
{
    if (!hud().isMenuOpen())
        return false;
    hud().settingsBtnPressed(nullptr);
    return true;
}

void VotingBoard::chooseVote(VoteButton button)
{
    const VoteChoice choice = voteOf(button);
    vote_.winner = choice.winner;
    vote_.marks = choice.marks;
}

bool VotingBoard::pairHasItsVote() const
{
    // Departure: the vote and skip taps also ask this, which the board's own rules leave to the buttons' touch.
    // Every pair taken on screen has been voted on, or none is on screen yet. The pictures of a pair skipped before
    // they came may still report while its results show, and they give the vote buttons back: a second vote for the
    // same pair would go to the server, and count twice.
    return round_.isCaughtUp();
}

void VotingBoard::activateVoteBtn(Node* sender)
{
    if (!getCanVote() || !pair_.voteButtonsShown || !pair_.avatarsPlaced || pair_.voteInFlight || pair_.votingFinished)
        return;
    if (pairHasItsVote())
        return;
    if (closeOpenMenu())
        return;
    setVotingEnabled(false);
    if (const auto button = voteButtonOf(sender)) {
        chooseVote(*button);
        castVote();
    }
    vote_.marks = {};
}

void VotingBoard::voteSkip(Node*)
{
    if (closeOpenMenu())
        return;
    if (pairHasItsVote())
        return;
    setVotingEnabled(false);
    chooseVote(VoteButton::Skip);
    castVote();
}

// A batch

bool VotingBoard::takeBatch(const GameJSONValue& data, bool prefetchPictures)
{
    if (!round_.takePairs(data))
        return false;
    if (prefetchPictures)
        prefetchLookPictures(round_, this);
    round_.takeBatch(data);
    if (!round_.queue.empty()) {
        infoReady_ = true;
        newBatch_ = true;
        setCanVote(true);
        return true;
    }
    Confirmation none;
    none.body = localized("there_are_no_entries_try_later");
    none.yesLabel = localized("localization_ok");
    none.yesHandler = {this, &VotingBoard::exitScene};
    showDialog(std::move(none));
    return true;
}

void VotingBoard::tellBatchFailure(const GameJSONValue& data)
{
    if (const GameJSONValue metadata = data["ResponseMetadata"]; metadata["message"].IsString()) {
        errorMessage_ = metadata["message"].GetString();
        showErrorAlert();
    } else {
        showRetryPopup("getPrepForJudgeData", "Missing");
    }
}

void VotingBoard::meetLooksAtTheMiddle()
{
    if (auto* dim = findOptional<Quad>("avatar_left.results.dim")) {
        dim->setScale(2, 3);
        dim->setAnchorPoint({1, 0.5f});
        dim->setPositionX(Placer::winWidth / 2 + 1);
    }
    if (auto* dim = findOptional<Quad>("avatar_right.results.dim")) {
        dim->setScale(2, 3);
        dim->setAnchorPoint({0, 0.5f});
        dim->setPositionX(dim->getPositionX() - 1);
    }
    if (Node* left = find("avatar_left")) {
        left->setAnchorPoint({1, 1});
        left->setPositionX(Placer::winWidth / 2);
    }
    if (Node* right = find("avatar_right")) {
        right->setAnchorPoint({0, 1});
        right->setPositionX(Placer::winWidth / 2);
    }
}

bool VotingBoard::newBatchHasEvent()
{
    if (readModel<EventDataObject>(round_.eventId)) {
        batchesWithoutEvent_ = 0;
        return true;
    }
    // Departure: the board asks again at once only twice. Asking again at once would go on for ever with a server
    // that never sends the event.
    if (++batchesWithoutEvent_ >= kMostBatchesWithoutEvent) {
        batchesWithoutEvent_ = 0;
        showRetryPopup("getPrepForJudgeData", "Missing");
    } else {
        resetScene(nullptr, false);
    }
    return false;
}

bool VotingBoard::takeNextPair()
{
    pair_.shown = round_.queue.front();
    const auto left = readModel<UserOutfitDataObject>(pair_.shown.left);
    const auto right = readModel<UserOutfitDataObject>(pair_.shown.right);
    if (!left || !right)
        return false;
    pair_.ownerIds = {left->userId, right->userId};
    // Departure: each pair counts its own pictures in. A picture of the last pair that came while the other one never
    // did (it failed, and the player tried again with fresh pairs) would count for this pair's, and the vote buttons
    // would show with one of its looks still loading.
    loadedPictures_.clear();
    return true;
}

void VotingBoard::showEventOfBatch(const std::string& titlePath)
{
    const auto event = copyModel<EventDataObject>(round_.eventId);
    if (!event || round_.eventId == shownEventId_)
        return;
    shownEventId_ = round_.eventId;
    if (!titlePath.empty())
        setText(titlePath, event->votingCriteria, Fit::Shrink);
    for (const auto& host : hosts_) {
        if (host)
            clearLookPicture(host->getForeground(), false);
    }
    for (int side : {kLeft, kRight}) {
        if (StringUtil::isPresent(event->eventBackgroundImgUrl)) {
            if (auto* background = findOptional<DynamicButton>(sidePath(side, "avatar_bg"))) {
                background->setURLAndVersion(event->eventBackgroundImgUrl, event->version);
                background->startDownload();
                background->removeSpinningWheel();
            }
        }
        DynamicButton* foreground = hosts_[side] ? hosts_[side]->getForeground() : nullptr;
        if (foreground && StringUtil::isPresent(event->eventForegroundImgUrl)) {
            foreground->setURLAndVersion(event->eventForegroundImgUrl, event->version);
            foreground->setMaskURL(event->eventForegroundImgMaskUrl);
            foreground->startDownload();
            foreground->removeSpinningWheel();
        }
    }
}

// A pair

void VotingBoard::showOwnerPictures()
{
    for (int side : {kLeft, kRight}) {
        Node* placeholder = findOptional(sidePath(side, "results.panel.profile_img"));
        if (!placeholder)
            continue;
        // Departure: each pair brings its own pictures: without this an owner who is not cached would show the last
        // one.
        placeholder->removeAllChildren();
        const std::int32_t ownerId = StringUtil::convert<std::int32_t>(pair_.ownerIds[side]);
        if (!readModel<UserProfileDataObject>(ownerId))
            continue;
        auto* picture = engine::create<ProfilePicLayout>(ownerId, placeholder, ProfilePicLayout::LevelSize::Normal,
                                                         "profile_pic", 0);
        picture->parseLayout();
        placeholder->addChild(picture);
    }
}

bool VotingBoard::revealWhenBothLoaded(DynamicButton* button)
{
    loadedPictures_.insert(button);
    if (loadedPictures_.size() < 2)
        return false;
    loadedPictures_.clear();
    decodedAhead_ = nullptr;
    if (DynamicButton* left = hosts_[kLeft] ? hosts_[kLeft]->getAvatarButton() : nullptr) {
        left->setOpacity(0);
        left->runAction(act::fadeTo(kPictureFadeInSeconds, 255));
    }
    // Departure: the results of the last vote faded both pictures out, and only the left one is faded in again; the
    // right one would stay unseen, so it is made opaque.
    if (DynamicButton* right = hosts_[kRight] ? hosts_[kRight]->getAvatarButton() : nullptr)
        right->setOpacity(255);
    for (const auto& host : hosts_) {
        if (host) {
            revealLookPicture(host->getAvatarButton());
            revealLookPicture(host->getForeground());
        }
    }
    for (const auto& wheel : wheels_) {
        if (wheel)
            wheel->setVisible(false);
    }
    return true;
}

// A vote

void VotingBoard::setUpSkipButton()
{
    setLocalizedText("btn_skip", "skip", Fit::Shrink);
    setChildVisible("btn_skip", false);
    if (auto* skip = onSwallowedTap("btn_skip", &VotingBoard::voteSkip)) {
        skip->isExtraTouchBoundsEnabled(true, 0.1f, ExtraBoundsLockType::Both);
        skip->setLocalZOrder(kSkipZOrder);
    }
}

void VotingBoard::revealSkipButton()
{
    if (auto* skip = findOptional<PlacableButton>("btn_skip")) {
        skip->setVisible(true);
        skip->setEnabled(true, false, true);
        skip->setLocalZOrder(kSkipZOrder);
    }
}

void VotingBoard::stopPairActions()
{
    stopAllActions();
    if (Node* skip = findOptional("btn_skip"))
        skip->stopAllActions();
}

void VotingBoard::dropPendingPictures()
{
    // One still on its way would, on coming, reveal the vote buttons of a pair that is gone, or on failing offer to
    // try again over what comes next. A picture already shown stays until the next pair replaces it.
    for (const auto& host : hosts_) {
        DynamicButton* picture = host ? host->getAvatarButton() : nullptr;
        if (picture && !picture->getTexture())
            picture->clear();
    }
    loadedPictures_.clear();
}

void VotingBoard::markVoteSent()
{
    pair_.voteInFlight = true;
    // Departure: the results of this vote have yet to go. Left at the mark of a vote whose reply failed, the next pair
    // would come as soon as this vote's reply does, under the results, whose fading out then left its pictures unseen.
    pair_.resultsCleared = -1;
    ++round_.pairsShown;
}

bool VotingBoard::takeVoteReply(const GameJSONValue& data, bool success)
{
    pair_.voteInFlight = false;
    if (!success) {
        showRetryPopup("getSubmitVoteData", "Missing");
        return false;
    }
    pair_.votingFinished = data["votingFinished"].IsBool() && data["votingFinished"].GetBool();
    pair_.voteReplyArrived = true;
    return true;
}

bool VotingBoard::takeNextPairDue()
{
    if (pair_.resultsCleared < 0 || !pair_.voteReplyArrived)
        return false;
    pair_.resultsCleared = -1;
    pair_.voteReplyArrived = false;
    return true;
}

void VotingBoard::takeVoteRatings()
{
    vote_.leftRating = round_.votesOf(pair_.shown.left).winRating;
    vote_.rightRating = round_.votesOf(pair_.shown.right).winRating;
}

void VotingBoard::decodeNextPair()
{
    // The next pair still waits for this vote's reply and for the results to clear; only its pictures are made
    // ready meanwhile.
    if (!round_.queue.empty())
        decodedAhead_ = decodeLookPictures(round_.queue.front());
}

bool VotingBoard::showVoteAndOwners(const std::string& clanPath)
{
    for (int side : {kLeft, kRight})
        setLocalizedText(sidePath(side, "results.panel.vote.txt_vote"), "you_voted_for", Fit::Shrink);
    const bool anyWinner = vote_.winner != WinnerSide::None;
    setChildVisible("avatar_left.results.panel.vote", anyWinner && vote_.winner != WinnerSide::Right);
    setChildVisible("avatar_right.results.panel.vote", anyWinner && vote_.winner != WinnerSide::Left);
    for (int side : {kLeft, kRight})
        setText(sidePath(side, "results.panel.txt_name"), round_.votesOf(lookOf(side)).ownerName, Fit::Shrink);

    const bool modelsThere = readModel<UserOutfitDataObject>(pair_.shown.left) &&
                             readModel<UserOutfitDataObject>(pair_.shown.right) && readModel<GameDataObject>();
    if (!modelsThere)
        return false;
    const bool social = readField(&GameDataObject::socialFeaturesEnabled, false);
    for (int side : {kLeft, kRight}) {
        const std::string path = sidePath(side, clanPath);
        if (social) {
            const std::int32_t ownerId = StringUtil::convert<std::int32_t>(pair_.ownerIds[side]);
            setText(path, readField(ownerId, &UserProfileDataObject::clanProfileName), Fit::Shrink);
        } else {
            setChildVisible(path, false);
        }
    }
    pair_.voteButtonsShown = false;
    setVisibleAndEnabled("btn_skip", false);
    return true;
}

// The results of a vote

void VotingBoard::animateResultsPanel(int side, bool winner, bool show, PanelSteps steps)
{
    Node* panel = findOptional(sidePath(side, "results.panel"));
    auto* dim = findOptional<Quad>(sidePath(side, "results.dim"));
    if (!panel || !dim)
        return;
    dim->setVisible(true);
    const std::uint8_t target = winner ? kWinnerDim : kLoserDim;

    if (show) {
        panel->setVisible(true);
        if (steps.onShow)
            steps.onShow();
        if (Node* picture = findOptional(sidePath(side, "results.panel.profile_img"))) {
            PlacableContainer::setOpacityOfChildrenRecursive(picture, 0);
            picture->runAction(act::tween(kFadeSeconds, 0, 255, [picture](float opacity) {
                PlacableContainer::setOpacityOfChildrenRecursive(picture, static_cast<std::uint8_t>(opacity));
            }));
        }
        if (Node* name = findOptional(sidePath(side, "results.panel.txt_name"))) {
            name->setOpacity(0);
            name->runAction(act::fadeTo(kFadeSeconds, 255));
        }
        panel->stopAllActions();
        panel->runAction(act::sequence(
            {act::moveBy(kPanelNudgeSeconds, {0, kPanelNudge}), act::call([showStars = std::move(steps.showStars)] {
                 if (showStars)
                     showStars();
             })}));
        dim->setColor(engine::Color4{0, 0, 0, 0});
        dim->setOpacity(0);
        dim->stopAllActions();
        dim->runAction(act::sequence({act::fadeTo(kFadeSeconds, target), act::delay(kHoldSeconds),
                                      act::call([afterHold = std::move(steps.afterHold)] {
                                          if (afterHold)
                                              afterHold();
                                      })}));
    } else {
        dim->stopAllActions();
        dim->runAction(act::fadeTo(kFadeSeconds, 0));
        if (DynamicButton* picture = hosts_[side] ? hosts_[side]->getAvatarButton() : nullptr)
            picture->runAction(act::fadeTo(kFadeSeconds, 0));
        panel->stopAllActions();
        panel->runAction(act::moveBy(kFadeSeconds, {0, -kPanelNudge}));
        panel->setVisible(false);
        runAction(act::sequence({act::delay(kFadeSeconds), act::call([this] { removeResults(); })}));
    }
}

void VotingBoard::removeResults()
{
    pair_.resultsCleared = 0;
    vote_.winner = WinnerSide::Cleared;
    for (const auto& host : hosts_) {
        if (host) {
            clearLookPicture(host->getAvatarButton(), true);
            clearLookPicture(host->getForeground(), true);
        }
    }
}

void VotingBoard::showZeroTicketAnimation()
{
    showTicketCapBanner(ticketNote_);
}

// Leaving and dialogs

void VotingBoard::exitScene(Node*)
{
    SwitchSceneManager::switchScene(SceneType::Home);
}

void VotingBoard::exitToEvents(Node*)
{
    SwitchSceneManager::switchScene(SceneType::Events);
    UpdateHelper::addPreUpdateFunc(exitToEventsStep_, [] { sceneStack().popPopup(false); });
}

void VotingBoard::showDialog(Confirmation confirmation)
{
    showConfirmation(std::move(confirmation), {.removePrevious = true, .hidePrevious = true, .animate = true});
}

void VotingBoard::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld)
{
    onEveryFrame();
    PlacableLayout::visit(renderer, parentToWorld);
}

void VotingBoard::avatarLoadFailed(DynamicButton* button)
{
    const std::string name = lookPictureName(button);
    if (!sceneStack().currentPopup)
        showRetryPopup("avatarLoadFailed1", name);
    else if (!sceneStack().isCurrentPopup("ConfirmationPopup"))
        showRetryPopup("avatarLoadFailed2", name);
}

void VotingBoard::openLookPage(int side)
{
    auto data = engine::make<ModalProfileSceneData>();
    data->outfitId = lookOf(side);
    data->eventId = static_cast<std::int32_t>(round_.eventId);
    const std::int32_t ownerId = StringUtil::convert<std::int32_t>(pair_.ownerIds[side]);
    if (const auto owner = readModel<UserProfileDataObject>(ownerId)) {
        data->userId = owner->userId;
        data->styleStars = static_cast<float>(owner->userStyleRating);
        data->userName = owner->userName;
        data->closetValue = owner->userClosetValue;
        data->userPhoto = owner->userPhoto;
    }
    data->showOwner = false;
    lookPopupOpened_ = true;
    sceneStack().pushPopup(
        "ModalLookPopupScene", "modal_look", data,
        {.removePrevious = true, .hidePrevious = true, .source = NavigationSource::JudgingToModalLook});
}

void VotingBoard::showErrorAlert()
{
    Confirmation alert;
    alert.body = errorMessage_;
    alert.yesLabel = localized("localization_ok");
    alert.yesHandler = {this, &VotingBoard::exitScene};
    showDialog(std::move(alert));
}

} // namespace velloquin
