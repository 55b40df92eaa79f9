#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Events/VotingRound.h"
#include "Layouts/Events/VotingSteps.h"
#include "Network/DroppedCalls.h"
#include "Network/NetworkCallbackThread.h"
#include "UI/Layout/PlacableLayout.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace velloquin {

class AvatarPlacableLayout;
class DynamicButton;
class GameJSONValue;
class SpinningWheelLayout;
struct Confirmation;

/// What the two voting boards, the classic one and that of the modern interface, have alike: the batch and the pair on
/// screen, the vote just cast, the two looks' hosts, and the steps that both take in the same way. Each board builds
/// its own widgets and drives the cycle of a pair; the steps here read only widgets that both layouts have.
class VotingBoard : public PlacableLayout, public NetworkCallbackThread {
public:
    enum Side : int { kLeft = 0, kRight = 1 };

    ~VotingBoard() override;

    void onExit() override;
    /// Does the board's work of the frame, then draws it.
    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;

    void exitScene(engine::Node* sender);
    void exitToEvents(engine::Node* sender);
    void removeResults();
    void showErrorAlert();
    void showZeroTicketAnimation();

    virtual bool getCanVote() const { return canVote_; }
    virtual void setCanVote(bool canVote) { canVote_ = canVote; }
    virtual bool getBgLoadedInitially() const { return bgLoadedInitially_; }
    virtual void setBgLoadedInitially(bool loaded) { bgLoadedInitially_ = loaded; }

    /// A tap on one of the board's vote buttons casts its vote, once the pair is on screen and no vote is out.
    void activateVoteBtn(engine::Node* sender);
    void voteSkip(engine::Node* sender);
    /// Lets the board's vote, skip and look option buttons take taps, or stops them.
    virtual void setVotingEnabled(bool enabled) = 0;
    /// Sends the vote chosen and shows its results.
    virtual void castVote() = 0;
    virtual void resetScene(engine::Node* sender, bool resetPairs) = 0;
    virtual void showRetryPopup(const std::string& eventType, const std::string& name) = 0;
    /// Each board's replies to a batch asked for and to a vote.
    virtual void getPrepForJudgeData(const GameJSONValue& data, bool success, bool handled) = 0;
    virtual void getSubmitVoteData(const GameJSONValue& data, bool success, bool handled) = 0;

    /// The batch being worked through, and the pair on screen.
    const VotingRound& round() const { return round_; }
    OutfitPair shownPair() const { return pair_.shown; }

protected:
    /// What a vote leaves to show.
    struct CastVote {
        WinnerSide winner = WinnerSide::Cleared;
        VoteMarks marks;
        float leftRating = 0;
        float rightRating = 0;
    };
    /// Where the pair on screen is.
    struct PairState {
        OutfitPair shown;
        std::array<std::string, 2> ownerIds;
        bool avatarsPlaced = false;
        bool voteButtonsShown = false;
        bool voteInFlight = false;
        bool voteReplyArrived = false;
        int resultsCleared = -1;
        bool votingFinished = false;
    };

    /// `exitToEventsStep` names the next-frame step of leaving for the events hub, after the board's own class.
    VotingBoard(const std::string& layoutName, std::string exitToEventsStep);

    static std::string sidePath(int side, const std::string& path);
    /// What the board looks at every frame before it is drawn: a batch come, a pair due.
    virtual void onEveryFrame() = 0;
    /// Which vote the node casts, none for a node that is not one of the board's vote buttons.
    virtual std::optional<VoteButton> voteButtonOf(const engine::Node* node) const = 0;
    std::int64_t lookOf(int side) const { return side == kLeft ? pair_.shown.left : pair_.shown.right; }

    /// A tap that finds the menu open closes it and does nothing else.
    bool closeOpenMenu();
    /// Whether the pair on screen has had its vote, so that no vote or skip counts until the next one comes.
    bool pairHasItsVote() const;
    /// The winner and marks of the vote that the button casts.
    void chooseVote(VoteButton button);
    /// Takes in the pairs of a batch that came, its looks' pictures fetched ahead when `prefetchPictures` is set; a
    /// batch without pairs tells the player so and leaves for the events. False when the reply held no pairs to take.
    bool takeBatch(const GameJSONValue& data, bool prefetchPictures);
    /// A batch that failed: the server's message in an alert, or the retry dialog when it gave none.
    void tellBatchFailure(const GameJSONValue& data);
    /// Each look hangs from the board's middle, outwards, with its results' dimmer over its own half.
    void meetLooksAtTheMiddle();
    /// Whether the event of the batch just come is cached. Without it the board asks for another batch, and the third
    /// such batch in a row shows the retry dialog.
    bool newBatchHasEvent();
    /// Takes the pair at the head of the batch, with its owners; false while either look is not cached.
    bool takeNextPair();
    /// Puts the event of the batch on the board once: its title in the label at `titlePath` (none when empty), its
    /// background behind both looks and its foreground over them. False without the event's model.
    void showEventOfBatch(const std::string& titlePath);
    void showOwnerPictures();
    /// Counts the look's picture in; once both are, fades them in and hides the wheels. True then.
    bool revealWhenBothLoaded(DynamicButton* button);
    /// The skip button, labelled and hidden until a pair is on screen, skipping on a tap that reaches nothing below.
    void setUpSkipButton();
    /// Shows the skip button, above the looks, and lets it take taps.
    void revealSkipButton();
    /// Stops what runs for the last pair, as a vote is cast.
    void stopPairActions();
    /// Cancels the pictures of the pair on the board that have yet to come, with their handlers: the pair is being
    /// left.
    void dropPendingPictures();
    /// Marks the vote just sent as out: its pair counted, and the results that it shows yet to go.
    void markVoteSent();
    /// Takes the reply to the vote out; a failure shows the retry dialog and answers false.
    bool takeVoteReply(const GameJSONValue& data, bool success);
    /// Whether the results of the last vote have gone and its reply has come, so that the next pair is due; then
    /// clears both marks.
    bool takeNextPairDue();
    /// What a vote shows of its pair, the ratings and, its pictures decoded ahead, the pair after it.
    void takeVoteRatings();
    void decodeNextPair();
    /// The marks of the vote and the owners' names and, where social features are on, their clans in the labels at
    /// `clanPath` of each side. False, and nothing more, while a look or the game's data is not cached; then the vote
    /// buttons and skip are put away.
    bool showVoteAndOwners(const std::string& clanPath);
    /// What a board adds to the results panel of a side coming in.
    struct PanelSteps {
        /// As the panel shows.
        std::function<void()> onShow;
        /// Once the panel has moved into place.
        std::function<void()> showStars;
        /// Once the results have been held: they go out.
        std::function<void()> afterHold;
    };
    /// The results panel of a side in or out, dimming the look.
    void animateResultsPanel(int side, bool winner, bool show, PanelSteps steps);
    void showDialog(Confirmation confirmation);
    /// A look's picture that failed for good offers the retry dialog, unless a confirmation is already on top.
    void avatarLoadFailed(DynamicButton* button);
    /// Opens the page of the look of a side. Voting is anonymous: the page does not name the stylist.
    void openLookPage(int side);

    VotingRound round_;
    PairState pair_;
    CastVote vote_;
    TicketNote ticketNote_;
    std::int64_t shownEventId_ = -1;
    bool newBatch_ = false;
    bool infoReady_ = false;
    bool lookPopupOpened_ = false;
    /// Batches in a row whose event was not cached; the third shows the retry dialog.
    int batchesWithoutEvent_ = 0;
    std::string errorMessage_;
    std::int64_t startTime_ = 0;
    std::set<DynamicButton*> loadedPictures_;
    /// Hears of the board's batches and votes given up on without a reply.
    DroppedCalls droppedCalls_;
    /// The next pair's pictures, decoded while the results of a vote show.
    std::shared_ptr<DecodedPictures> decodedAhead_;

    std::array<engine::Ref<AvatarPlacableLayout>, 2> hosts_;
    std::array<engine::Ref<SpinningWheelLayout>, 2> wheels_;

private:
    std::string exitToEventsStep_;
    bool canVote_ = false;
    bool bgLoadedInitially_ = false;
};

} // namespace velloquin
