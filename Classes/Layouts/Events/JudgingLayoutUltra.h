#pragma once

#include "Layouts/Events/VotingRound.h"
#include "Layouts/Events/VotingSteps.h"
#include "Network/NetworkCallbackThread.h"
#include "UI/Layout/PlacableLayout.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace velloquin {

class AvatarPlacableLayout;
class DynamicButton;
class EventDetailsPopup;
class GameJSONValue;
class PushedSceneBase;
class SpinningWheelLayout;
class VoteAlertLayout;
struct Confirmation;

/// The voting board of the modern interface, in the voting tab of the events hub. It votes as the classic board does,
/// always on the server's pictures of the looks, with one like and one info button a look, an equal button and skip.
/// Each batch opens under a banner that introduces the event's voting and, for an event that the player came from
/// short of tickets, a notice that leads back to it.
class JudgingLayoutUltra : public PlacableLayout, public NetworkCallbackThread {
public:
    enum Side : int { kLeft = 0, kRight = 1 };

    /// `eventId`: the event of the ticket notice, -1 for none.
    explicit JudgingLayoutUltra(std::int64_t eventId);
    ~JudgingLayoutUltra() override;

    void parseLayout() override;
    void onEnter() override;
    void onExit() override;
    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;

    virtual bool getBgLoadedInitially() const { return bgLoadedInitially_; }
    virtual void setBgLoadedInitially(bool loaded) { bgLoadedInitially_ = loaded; }
    virtual bool getCanVote() const { return canVote_; }
    virtual void setCanVote(bool canVote) { canVote_ = canVote; }

    /// The events hub, whose list gives the board its size. Set before parsing.
    void setHostScene(PushedSceneBase* scene) { host_ = scene; }

    // Set by nothing in the game: a board that finds it set after parsing calls forceNufPopup() and clears it.
    static inline bool nufDoneAfterInterrupt = false;
    virtual void forceNufPopup() {}

    // Server replies
    void getPrepForJudgeData(const GameJSONValue& data, bool success, bool handled);
    void getSubmitVoteData(const GameJSONValue& data, bool success, bool handled);
    void getSubmitLikeData(const GameJSONValue& data, bool success, bool handled);

    // Buttons
    void activateVoteBtn(engine::Node* sender);
    void voteSkip(engine::Node* sender);
    void activateLikeBtn(engine::Node* sender);
    void activateInfo(engine::Node* sender);
    void exitScene(engine::Node* sender);
    void exitToEvents(engine::Node* sender);
    void reloadJudging(engine::Node* sender);
    void activateEventBtn(engine::Node* sender);
    void challengeTimerExpired(engine::Node* sender);

    // The steps of a pair
    void showOutfitPair();
    void addAvatars();
    void showVoteButtons();
    void showSkipVote(engine::Node* sender);
    void setVotingEnabled(bool enabled);
    void castVote();
    void setVoteProgressCount(int voted, int total);
    void animateResultsIn();
    void animateResultsOut();
    void animateResultsBGAvatarScale(int side, bool winner, bool show);
    void setRatingStars(const std::string& labelPath, float rating);
    void setLeftRatingStars();
    void setRightRatingStars();
    void removeResults();
    void resetScene(engine::Node* sender, bool resetPairs);
    void showErrorAlert();
    void showRetryPopup(const std::string& eventType, const std::string& name);
    void showZeroTicketAnimation();
    void avatarBGLoaded(DynamicButton* button);
    void avatarLoadFailed(DynamicButton* button);
    void updateLikeAfterPopup();
    void reloadScene() override;

    // The banner and the ticket notice
    void showJudgeInfo(engine::Node* sender);
    void showVoteAlert(std::int64_t eventId, bool showExit, bool report, std::int64_t outfitId);
    /// The banner's vote button was tapped.
    void voteAlertClosed(engine::Node* sender);

    // Called by the voting tab
    void sceneRegainedFocus();
    void onApplicationWillEnterForeground() { reloadFromForeground(); }
    void reloadFromForeground();

    const VotingRound& round() const { return round_; }
    OutfitPair shownPair() const { return pair_.shown; }
    VoteAlertLayout* getVoteAlert() const { return voteAlert_; }

private:
    struct CastVote {
        WinnerSide winner = WinnerSide::Cleared;
        VoteMarks marks;
        float leftRating = 0;
        float rightRating = 0;
    };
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

    static std::string sidePath(int side, const std::string& path);
    std::int64_t lookOf(int side) const { return side == kLeft ? pair_.shown.left : pair_.shown.right; }
    bool isOnEventsScene() const;
    float hostListHeight() const;
    /// Where the top of the hub's list is, in the board.
    float listTop() const;

    void placeLooks(float availableHeight);
    void setUpSide(int side);
    void setUpEqualButton(float availableHeight);
    void onEveryFrame();
    void showEventOfBatch();
    void askForBatch(const ActionParams& params);
    void showOwnerPictures();
    void showPairResults();
    void labelLikeButtons();
    void setLikeButtonsTouch(bool enabled);
    void addTicketNotice(engine::Node& container, float top);
    std::optional<VoteButton> voteButtonOf(const engine::Node* node) const;
    void showDialog(Confirmation confirmation);

    PushedSceneBase* host_ = nullptr;
    std::int64_t boardEventId_ = -1;
    bool canVote_ = false;
    bool bgLoadedInitially_ = false;

    VotingRound round_;
    PairState pair_;
    CastVote vote_;
    TicketNote ticketNote_;
    std::int64_t shownEventId_ = -1;
    bool newBatch_ = false;
    bool infoReady_ = false;
    bool lookPopupOpened_ = false;
    bool eventTapped_ = false;
    /// Batches in a row whose event was not cached; the third shows the retry dialog.
    int batchesWithoutEvent_ = 0;
    std::string errorMessage_;
    std::int64_t startTime_ = 0;
    std::set<DynamicButton*> loadedPictures_;
    /// The next pair's pictures, decoded while the results of a vote show.
    std::shared_ptr<DecodedPictures> decodedAhead_;

    std::array<engine::Ref<AvatarPlacableLayout>, 2> hosts_;
    std::array<engine::Ref<SpinningWheelLayout>, 2> wheels_;
    engine::Ref<VoteAlertLayout> voteAlert_;
    engine::Ref<PlacableLayout> ticketNotice_;
    /// Lives off stage until the event it opens has answered.
    engine::Ref<EventDetailsPopup> eventDetails_;
};

} // namespace velloquin
