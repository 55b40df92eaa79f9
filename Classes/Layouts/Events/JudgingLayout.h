#pragma once

#include "Layouts/Events/VotingBoard.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velloquin {

class AvatarPlacableLayout;
class DynamicButton;
class Garment;
class GameJSONValue;
class JudgeLevelOne;
class RatingLayout;
class SpinningWheelLayout;
struct Confirmation;

/// The classic voting board: two looks of an event side by side, pictured by the server or dressed on the device. The
/// player votes for one, or both up or down, or calls them even, or skips; each look's rating, owner and clan show
/// for a moment, and the next pair comes once the server has the vote. The server ends a round with "votingFinished".
class JudgingLayout : public VotingBoard {
public:
    JudgingLayout();
    ~JudgingLayout() override;

    void parseLayout() override;
    std::string getObjectType() const override { return "JudgingLayout"; }
    void onEnter() override;

    virtual bool getIsVoteOptionsEnabled() const { return voteOptionsEnabled_; }
    virtual void setIsVoteOptionsEnabled(bool enabled) { voteOptionsEnabled_ = enabled; }
    virtual bool getIsSkipEnabled() const { return skipEnabled_; }
    virtual void setIsSkipEnabled(bool enabled) { skipEnabled_ = enabled; }

    /// Set by the voting scene before the board is parsed.
    void setHostScene(JudgeLevelOne* scene) { host_ = scene; }

    // Set by nothing in the game: a board that finds it set after parsing calls forceNufPopup() and clears it.
    static inline bool nufDoneAfterInterrupt = false;
    virtual void forceNufPopup() {}

    // Server replies
    void getPrepForJudgeData(const GameJSONValue& data, bool success, bool handled) override;
    void getSubmitVoteData(const GameJSONValue& data, bool success, bool handled) override;
    void getSubmitLikeData(const GameJSONValue& data, bool success, bool handled);

    // Buttons
    void reloadJudging(engine::Node* sender);
    void activateLikeBtn(engine::Node* sender);
    void activateInfo(engine::Node* sender);
    void activateReport(engine::Node* sender);
    void showJudgeInfo(engine::Node* sender);

    // The steps of a pair
    void showOutfitPair();
    void addAvatars();
    void showVoteButtons();
    void showSkipVote(engine::Node* sender);
    void setVotingEnabled(bool enabled) override;
    void castVote() override;
    void animateResultsIn();
    void animateResultsOut();
    void animateResultsBGAvatarScale(int side, bool winner, bool show);
    void animateInLeftRatingStars();
    void animateInRightRatingStars();
    void resetScene(engine::Node* sender, bool resetPairs) override;
    void showRetryPopup(const std::string& eventType, const std::string& name) override;

    // Downloads
    void avatarBGLoaded(DynamicButton* button);
    void downloadedMissingGarment(int garmentId);

    // Called by the voting scene
    void onApplicationDidEnterBackground();
    void onApplicationWillEnterForeground() {}
    void updateLikeAfterPopup();
    void reloadScene() override;

private:
    /// The garments of a pair dressed on the device.
    struct Wardrobe {
        std::array<std::vector<engine::Ref<Garment>>, 2> garments;
        std::array<std::vector<int>, 2> versions;
        int missing = 0;
        int downloaded = 0;
        bool complete = false;
        /// A garment of the pair could not be fetched: the retry dialog is up, and the pair stays off the board.
        bool failed = false;
    };

    bool isOnVotingScene() const;

    void placeLooks(float lookHeight);
    void setUpOptions(int side);
    void keepLooksAboveTheirOptions();
    void setUpCompare();
    void setUpVotingSceneButtons();
    void onEveryFrame() override;
    void showEventOfBatch();
    void askForBatch(bool resetPairs);
    bool collectGarments();
    void showRenderedLooks();
    void dressLooks();
    void showPairResults();
    void setLikeButtons(int side, bool liked, bool withLabels);
    void setAllLikeButtonsTouch(bool enabled);
    /// Every like button of the pair as the liked set has its look.
    void showLikesOfPair();
    void animateInRatingStars(int side, float rating);
    std::vector<PlacableSprite*> voteButtons() const;
    std::vector<PlacableSprite*> likeButtons() const;
    std::optional<VoteButton> voteButtonOf(const engine::Node* node) const override;

    JudgeLevelOne* host_ = nullptr;
    bool voteOptionsEnabled_ = true;
    bool skipEnabled_ = true;

    /// The stars of each side's results. They are kept, not looked up: their layout is named "rating" as their
    /// placeholder is, so the placeholder's path finds the stars themselves once they are in it.
    std::array<engine::Ref<RatingLayout>, 2> ratingStars_;
    Wardrobe wardrobe_;
    bool firstReply_ = true;
    bool renderedLooks_ = false;
};

} // namespace velloquin
