// The modern voting board: building it, its batches, showing a pair, voting and the results of a vote.
#include "Layouts/Events/JudgingLayoutUltra.h"

#include "Avatar/AvatarPlacableLayout.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Base/Clock.h"
#include "Layouts/Events/VoteAlertLayout.h"
#include "Layouts/Framework/PushedSceneBase.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Network/NetworkManager.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/UpdateHelper.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/SpinningWheelLayout.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;
namespace act = engine::actions;

namespace {

constexpr int kHeaderZOrder = 1000;
// The wheels are children of the board itself, so this order is compared with the banner's
// container, the equal button and the header, not with what lies inside a look.
constexpr int kWheelZOrder = 2;
/// The banner's container stands just above the looks' loading wheels, which turn while the banner is up, and keeps
/// below the equal and skip buttons and the header as the layout's last element did.
constexpr int kAlertContainerZOrder = kWheelZOrder + 1;
constexpr int kEqualZOrder = 5;
// Being negative, it puts the picture behind the look's other children, such as its vote button
// and results panel.
constexpr int kAvatarHostZOrder = -1;
constexpr float kWheelScale = 0.45f;

// A short pause between both pictures being in and the vote buttons taking taps.
constexpr float kRevealDelaySeconds = 0.1f;

const char* const kEventsScene = "EventsScene";

} // namespace

JudgingLayoutUltra::JudgingLayoutUltra(std::int64_t eventId)
    : VotingBoard("vote_ultra", "JudgingLayoutUltra::exitToEvents"), boardEventId_(eventId)
{}

JudgingLayoutUltra::~JudgingLayoutUltra() = default;

bool JudgingLayoutUltra::isOnEventsScene() const
{
    return sceneStack().currentSceneName == kEventsScene;
}

// Without a host scene, or when the host has no list, the board takes the height of the window.
float JudgingLayoutUltra::hostListHeight() const
{
    const PlacableScrollView* list = host_ ? host_->getScrollView() : nullptr;
    return list ? list->getContentSize().height : Placer::winHeight;
}

// Building

void JudgingLayoutUltra::parseLayout()
{
    // The layout is parsed first because the lookups below need its nodes. Without a placer the
    // method stops there and the board stays unbuilt.
    PlacableLayout::parseLayout();
    if (!getPlacer())
        return;
    Node* header = find("header");
    const float headerHeight = header ? header->getContentSize().height : 0;
    // The looks get what the header leaves: a list 900 high with a header of 100 gives 800, which
    // is also the header's y position.
    const float available = hostListHeight() - headerHeight;
    setContentSize({getContentSize().width, available});
    if (header) {
        header->setLocalZOrder(kHeaderZOrder);
        // The header stands above the looks, at the board's top.
        header->setPositionY(available);
    }
    if (Node* alerts = findOptional("alert_container"))
        alerts->setLocalZOrder(kAlertContainerZOrder);

    placeLooks(available);
    for (int side : {kLeft, kRight})
        setUpSide(side);
    setUpEqualButton(available);

    meetLooksAtTheMiddle();

    if (isOnEventsScene()) {
        setText("header.txt_title", "");
        setUpSkipButton();
    }
    if (std::exchange(nufDoneAfterInterrupt, false))
        forceNufPopup();
    // Two zeros blank the counter until a vote is cast.
    setVoteProgressCount(0, 0);
}

void JudgingLayoutUltra::placeLooks(float availableHeight)
{
    // When the two axes scale differently, the containers are resized to the available height plus
    // one, and the left one also grows one wider. With 800 available and a width of 300, the left
    // becomes 301 by 801 and the right 300 by 801.
    const bool stretched = Placer::scaleFacX != Placer::scaleFacY;
    for (int side : {kLeft, kRight}) {
        Node* container = find(side == kLeft ? "avatar_left" : "avatar_right");
        if (!container)
            continue;
        if (stretched)
            container->setContentSize(
                {container->getContentSize().width + (side == kLeft ? 1 : 0), availableHeight + 1});
        auto host = engine::make<AvatarPlacableLayout>();
        container->addChild(host, kAvatarHostZOrder);
        host->parseLayout();
        // The host is kept because addAvatars reuses it for every pair and only swaps the picture
        // inside.
        hosts_[side] = host;

        // The vote button is stretched over the look, so a tap anywhere on the picture votes. It
        // starts without touch, which setVotingEnabled gives it later.
        if (auto* vote = find<PlacableSprite>(sidePath(side, "btn_vote"))) {
            vote->setContentSize({vote->getContentSize().width + 1, availableHeight + 1});
            vote->setIsTouchEnabled(false);
            onSwallowedTap(sidePath(side, "btn_vote"), &JudgingLayoutUltra::activateVoteBtn);
        }
        setChildVisible(sidePath(side, "results"), false);

        if (auto* wheel = SpinningWheelLayout::create(container->getContentSize(), kWheelScale)) {
            // The centre is measured inside the look's container, but the wheel is added to the
            // board, so the point passes through world space. In a container of 300 by 800 it
            // starts as (150, 400).
            const engine::Vec2 centre = container->convertToWorldSpace(
                {container->getContentSize().width / 2, container->getContentSize().height / 2});
            wheel->setPosition(convertToNodeSpace(centre));
            addChild(wheel, kWheelZOrder);
            wheels_[side] = wheel;
        }
    }
}

void JudgingLayoutUltra::setUpSide(int side)
{
    // It keeps its taps, as the info button does: the look's vote button lies beneath it.
    onSwallowedTap(sidePath(side, "options.btn_1"), &JudgingLayoutUltra::activateLikeBtn);
    setGlyph(sidePath(side, "options.btn_1"), "heart_outline");
    onSwallowedTap(sidePath(side, "options.btn_2"), &JudgingLayoutUltra::activateInfo);
    setGlyph(sidePath(side, "options.btn_2"), "info");
}

void JudgingLayoutUltra::setUpEqualButton(float availableHeight)
{
    auto* equal = onSwallowedTap("btn_equal", &JudgingLayoutUltra::activateVoteBtn);
    if (!equal)
        return;
    equal->setIsTouchEnabled(false);
    setGlyph("btn_equal", "equals");
    equal->setLocalZOrder(kEqualZOrder);
    const engine::Size size = equal->getContentSize();
    // Moving the anchor to the middle would shift the button, so half its width is added to x. A
    // left-anchored button at x 100 with a width of 60 goes to 130 and stays where it was. Its y
    // becomes the middle of the looks.
    equal->setAnchorPoint({0.5f, 0.5f});
    equal->setPosition(equal->getPositionX() + size.width / 2, availableHeight / 2);
}

// Entering and leaving

void JudgingLayoutUltra::onEnter()
{
    PlacableLayout::onEnter();
    startTime_ = engine::Clock::wallSeconds();
    Pixlog::logAction("Event", {{"action_item", "start_voting"}});
    // Empty parameters ask for a batch without mentioning ResetPairs, which resetScene always
    // sends.
    askForBatch({});
    // Voting stays off until showVoteButtons finds the first pair ready.
    setVotingEnabled(false);
}

void JudgingLayoutUltra::askForBatch(const ActionParams& params)
{
    callServer(this, "PrepForJudging", params, &JudgingLayoutUltra::getPrepForJudgeData);
}

// A batch

void JudgingLayoutUltra::getPrepForJudgeData(const GameJSONValue& data, bool success, bool)
{
    if (success)
        takeBatch(data, true);
    else
        tellBatchFailure(data);
}

// Every frame

void JudgingLayoutUltra::onEveryFrame()
{
    // The flag is cleared as it is read, so a batch is opened once. If it has no event, this frame
    // ends here and later frames do not try that batch again.
    if (std::exchange(newBatch_, false)) {
        if (!newBatchHasEvent())
            return;
        // The title and infoReady_ are set before the banner is asked for, and the banner before
        // the pair, so a banner held in voteAlert_ can keep voting off when the pictures arrive.
        showEventOfBatch();
        infoReady_ = true;
        showJudgeInfo(this);
        showOutfitPair();
    }
    if (takeNextPairDue())
        showOutfitPair();
}

// A pair

void JudgingLayoutUltra::showEventOfBatch()
{
    VotingBoard::showEventOfBatch("header.txt_title");
}

void JudgingLayoutUltra::showOutfitPair()
{
    // Each check here simply returns, so a call that comes too early changes nothing and the pair
    // has to be asked for again.
    if (!round_.isCaughtUp())
        return;
    // This is tested before the empty queue, so a finished round asks for a new batch and does not
    // stop at a queue with nothing left.
    if (pair_.votingFinished) {
        resetScene(nullptr, false);
        return;
    }
    if (round_.queue.empty())
        return;
    if (!takeNextPair())
        return;
    // The pictures of the last pair are cleared before the new downloads start, so an old look
    // does not stand beside a new one.
    for (const auto& host : hosts_) {
        if (host)
            clearLookPicture(host->getForeground(), true);
    }
    addAvatars();
    showOwnerPictures();
}

void JudgingLayoutUltra::addAvatars()
{
    for (int side : {kLeft, kRight}) {
        AvatarPlacableLayout* host = hosts_[side];
        if (!host)
            continue;
        host->removeAndCleanupAvatar();
        DynamicButton* picture = host->getAvatarButton();
        if (!picture)
            continue;
        picture->clear();
        picture->isAvatarImage = true;
        picture->setDefaultImageDownloadFolder("voting", "default");
        const std::string url = readField(lookOf(side), &UserOutfitDataObject::avatarUrl);
        // An empty address is not set, but the download is still started, so the picture goes
        // through the same callbacks and default folder as the others.
        if (!url.empty())
            picture->setURLAndVersion(url, DynamicButton::kNoVersion);
        picture->retryDownloads = true;
        picture->downloadRetries = 0;
        // Both callbacks are in place before startDownload, so a picture that finishes at once is
        // still reported.
        picture->onImageFailed = {this, &JudgingLayoutUltra::avatarLoadFailed};
        picture->onImageReady = {this, &JudgingLayoutUltra::avatarBGLoaded};
        picture->startDownload();
    }
    // The pair leaves the queue once, after both sides, even if a host or its picture was missing.
    // Popping inside the loop would use up two pairs.
    round_.queue.pop_front();
    pair_.avatarsPlaced = true;
}

void JudgingLayoutUltra::avatarBGLoaded(DynamicButton* button)
{
    // This runs for each picture, but only the call for which revealWhenBothLoaded returns true
    // schedules the vote buttons.
    if (revealWhenBothLoaded(button))
        runAction(act::sequence({act::delay(kRevealDelaySeconds), act::call([this] { showVoteButtons(); })}));
    // Set by whichever picture arrives first, without waiting for the other.
    setBgLoadedInitially(true);
}

void JudgingLayoutUltra::showVoteButtons()
{
    labelLikeButtons();
    // The pair is marked ready even under a banner; only the taps are held back while voteAlert_
    // is set.
    pair_.voteButtonsShown = true;
    if (!voteAlert_)
        setVotingEnabled(true);
}

void JudgingLayoutUltra::labelLikeButtons()
{
    for (int side : {kLeft, kRight}) {
        const bool liked = hud().likes.looks.contains(lookOf(side));
        setGlyph(sidePath(side, "options.btn_1"), liked ? "heart" : "heart_outline");
    }
}

void JudgingLayoutUltra::showSkipVote(Node*)
{
    revealSkipButton();
}

// The looks' vote, like and info buttons merely stop taking taps, while equal and skip are hidden
// as well.
void JudgingLayoutUltra::setVotingEnabled(bool enabled)
{
    setCanVote(enabled);
    for (const char* path : {"avatar_left.btn_vote", "avatar_right.btn_vote"}) {
        if (auto* button = findOptional<PlacableSprite>(path))
            button->setIsTouchEnabled(enabled);
    }
    for (const char* path : {"btn_equal", "btn_skip"}) {
        if (auto* button = findOptional<PlacableSprite>(path)) {
            button->setIsTouchEnabled(enabled);
            button->setVisible(enabled);
        }
    }
    // This comes after the loop that has just made the skip button visible, so revealSkipButton
    // has the last word on it.
    if (enabled)
        showSkipVote(nullptr);
    for (int side : {kLeft, kRight}) {
        for (const char* path : {"options.btn_1", "options.btn_2"}) {
            if (auto* button = findOptional<PlacableSprite>(sidePath(side, path)))
                button->setIsTouchEnabled(enabled);
        }
    }
}

// Voting

std::optional<VoteButton> JudgingLayoutUltra::voteButtonOf(const Node* node) const
{
    // The null check is needed because findOptional gives null for a missing button, and a null
    // node would then match it and count as a vote for the left look. Skip is not among the vote
    // buttons and gives nullopt.
    if (!node)
        return std::nullopt;
    if (node == findOptional("avatar_left.btn_vote"))
        return VoteButton::LeftLook;
    if (node == findOptional("avatar_right.btn_vote"))
        return VoteButton::RightLook;
    if (node == findOptional("btn_equal"))
        return VoteButton::Equal;
    return std::nullopt;
}

void JudgingLayoutUltra::castVote()
{
    // What is still scheduled for the pair is stopped first, so it cannot act on a pair that has
    // been voted on.
    stopPairActions();
    // The parameters are built from the pair and vote as they stand now, before the steps below
    // move the round on.
    callServer(this, "SubmitVote", submitVoteParams(round_.eventId, pair_.shown, vote_.winner, vote_.marks),
               &JudgingLayoutUltra::getSubmitVoteData);
    markVoteSent();
    setVoteProgressCount(round_.pairsTaken(), round_.batchSize);
    // The ratings are taken before animateResultsIn, which writes them onto the panels.
    takeVoteRatings();
    animateResultsIn();
    showPairResults();
    decodeNextPair();
}

void JudgingLayoutUltra::showPairResults()
{
    showVoteAndOwners("results.panel.txt_house");
}

// Only two zeros blank the text: (0, 10) shows "0/10" and (3, 10) shows "3/10".
void JudgingLayoutUltra::setVoteProgressCount(int voted, int total)
{
    if (voted != 0 || total != 0)
        setText("header.count.txt", StringUtil::format("%d/%d", voted, total));
    else
        setText("header.count.txt", "");
}

// The results of a vote

void JudgingLayoutUltra::animateResultsIn()
{
    setChildVisible("avatar_left.results", true);
    setChildVisible("avatar_right.results", true);
    setLeftRatingStars();
    setRightRatingStars();
    // At most one side is the winner. With any other outcome, such as an equal vote, both sides
    // are animated as not winning.
    animateResultsBGAvatarScale(kLeft, vote_.winner == WinnerSide::Left, true);
    animateResultsBGAvatarScale(kRight, vote_.winner == WinnerSide::Right, true);
}

// The winner is worked out again from vote_, so vote_ has to stay unchanged until the panels have
// gone out.
void JudgingLayoutUltra::animateResultsOut()
{
    animateResultsBGAvatarScale(kLeft, vote_.winner == WinnerSide::Left, false);
    animateResultsBGAvatarScale(kRight, vote_.winner == WinnerSide::Right, false);
}

// Showing and hiding share this path. A panel that comes in is held, then afterHold calls
// animateResultsOut, which returns here with `show` false. The callbacks run later, so they copy
// `side`.
void JudgingLayoutUltra::animateResultsBGAvatarScale(int side, bool winner, bool show)
{
    animateResultsPanel(side, winner, show,
                        {.showStars = [this, side] { side == kLeft ? setLeftRatingStars() : setRightRatingStars(); },
                         .afterHold = [this] { animateResultsOut(); }});
}

void JudgingLayoutUltra::setRatingStars(const std::string& labelPath, float rating)
{
    setText(labelPath, ratingStarsText(rating));
}

void JudgingLayoutUltra::setLeftRatingStars()
{
    setRatingStars("avatar_left.results.panel.txt_rating", vote_.leftRating);
}

void JudgingLayoutUltra::setRightRatingStars()
{
    setRatingStars("avatar_right.results.panel.txt_rating", vote_.rightRating);
}

void JudgingLayoutUltra::getSubmitVoteData(const GameJSONValue& data, bool success, bool)
{
    if (!takeVoteReply(data, success))
        return;
    // The ticket animation needs both conditions: the round has ended and the tickets are capped.
    // A capped vote in the middle of a round does not play it.
    if (pair_.votingFinished && ticketNote_.capped)
        showZeroTicketAnimation();
}

// Starting over

void JudgingLayoutUltra::resetScene(Node*, bool resetPairs)
{
    // The pop waits for the pre-update step because this method can be running from a dialog's own
    // button, as it does through reloadJudging.
    if (sceneStack().isCurrentPopup("ConfirmationPopup"))
        UpdateHelper::addPreUpdateFunc("JudgingLayoutUltra::resetScene", [] { sceneStack().popPopup(false); });
    setVotingEnabled(false);
    // Departure: as the classic board, the pair left behind stops waiting for its pictures.
    dropPendingPictures();
    askForBatch({{"ResetPairs", resetPairs ? "true" : "false"}});
    setVoteProgressCount(0, 0);
    // The panels are hidden directly, since a reset can come while they are still showing.
    setChildVisible("avatar_left.results", false);
    setChildVisible("avatar_right.results", false);
    hud().lockSettings(false);
    // Left set, this flag would make the next showOutfitPair reset the board again and never reach
    // the new batch.
    pair_.votingFinished = false;
}

void JudgingLayoutUltra::reloadJudging(Node*)
{
    // With the feature on, the board starts over in place and asks for its pairs to be reset.
    // Otherwise the whole voting scene is switched in anew and no ResetPairs is sent from here.
    if (isFeatureOn(Feature::ResetPairs)) {
        resetScene(nullptr, true);
        return;
    }
    reloadFromForeground();
}

void JudgingLayoutUltra::reloadFromForeground()
{
    if (sceneStack().isCurrentPopup("ConfirmationPopup"))
        UpdateHelper::addPreUpdateFunc("JudgingLayoutUltra::reloadJudging", [] { sceneStack().popPopup(false); });
    SwitchSceneManager::switchScene(SceneType::Voting);
}

// Dialogs

void JudgingLayoutUltra::showRetryPopup(const std::string& eventType, const std::string& name)
{
    // The dialog gets two ways on: reloadJudging to try again and exitToEvents to leave the board.
    showVotingRetryDialog("ultra", eventType, name, {this, &JudgingLayoutUltra::reloadJudging},
                          {this, &JudgingLayoutUltra::exitToEvents});
}

} // namespace velloquin
