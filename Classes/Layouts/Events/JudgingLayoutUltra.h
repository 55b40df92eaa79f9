#pragma once

#include "Layouts/Events/VotingBoard.h"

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
class JudgingLayoutUltra : public VotingBoard {
public:
    /// `eventId`: the event of the ticket notice, -1 for none.
    explicit JudgingLayoutUltra(std::int64_t eventId);
    ~JudgingLayoutUltra() override;

    void parseLayout() override;
    void onEnter() override;

    /// The events hub, whose list gives the board its size. Set before parsing.
    void setHostScene(PushedSceneBase* scene) { host_ = scene; }

    // Set by nothing in the game: a board that finds it set after parsing calls forceNufPopup() and clears it.
    static inline bool nufDoneAfterInterrupt = false;
    virtual void forceNufPopup() {}

    // Server replies
    void getPrepForJudgeData(const GameJSONValue& data, bool success, bool handled) override;
    void getSubmitVoteData(const GameJSONValue& data, bool success, bool handled) override;
    void getSubmitLikeData(const GameJSONValue& data, bool success, bool handled);

    // Buttons
    void activateLikeBtn(engine::Node* sender);
    void activateInfo(engine::Node* sender);
    void reloadJudging(engine::Node* sender);
    void activateEventBtn(engine::Node* sender);
    void challengeTimerExpired(engine::Node* sender);

    // The steps of a pair
    void showOutfitPair();
    void addAvatars();
    void showVoteButtons();
    void showSkipVote(engine::Node* sender);
    void setVotingEnabled(bool enabled) override;
    void castVote() override;
    void setVoteProgressCount(int voted, int total);
    void animateResultsIn();
    void animateResultsOut();
    void animateResultsBGAvatarScale(int side, bool winner, bool show);
    void setRatingStars(const std::string& labelPath, float rating);
    void setLeftRatingStars();
    void setRightRatingStars();
    void resetScene(engine::Node* sender, bool resetPairs) override;
    void showRetryPopup(const std::string& eventType, const std::string& name) override;
    void avatarBGLoaded(DynamicButton* button);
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

    VoteAlertLayout* getVoteAlert() const { return voteAlert_; }

private:
    bool isOnEventsScene() const;
    float hostListHeight() const;
    /// Where the top of the hub's list is, in the board.
    float listTop() const;

    void placeLooks(float availableHeight);
    void setUpSide(int side);
    void setUpEqualButton(float availableHeight);
    void onEveryFrame() override;
    void showEventOfBatch();
    void askForBatch(const ActionParams& params);
    void showPairResults();
    void labelLikeButtons();
    void setLikeButtonsTouch(bool enabled);
    void addTicketNotice(engine::Node& container, float top);
    std::optional<VoteButton> voteButtonOf(const engine::Node* node) const override;

    PushedSceneBase* host_ = nullptr;
    std::int64_t boardEventId_ = -1;

    bool eventTapped_ = false;
    engine::Ref<VoteAlertLayout> voteAlert_;
    engine::Ref<PlacableLayout> ticketNotice_;
    /// Lives off stage until the event it opens has answered.
    engine::Ref<EventDetailsPopup> eventDetails_;
};

} // namespace velloquin
