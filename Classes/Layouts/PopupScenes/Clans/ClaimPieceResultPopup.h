#pragma once

#include "Layouts/PopupScenes/Clans/ClaimPieceBasePopup.h"

#include <string>

namespace velloquin {

/// The result of one rally event: the house's goal and total score, whether the goal was met, and the progress to
/// bonus pieces, tallied up; each piece that the stars bought pops in, and the pieces flip and fly onto the board.
class ClaimPieceResultPopup : public ClaimPieceBasePopup {
public:
    void onEnter() override;
    void startAnimations() override;
    void finishRunwayRewardLayoutAnimations() override;
    void updateTweenAction(float value, const std::string& key) override;

    void setupAlertProgress();
    void addSpacer(bool alt);
    void addTitle(const std::string& text);
    void addDivider();

    /// Whether the score meets the goal, counting values that all but agree as equal.
    static bool isGoalMet(float score, float goal);

    float getStarsBefore() const { return starsBefore_; }
    float getStarsNeeded() const { return starsNeeded_; }
    float getEventStars() const { return eventStars_; }
    float getRemainingStars() const { return remainingStars_; }
    int getEarnedPieces() const { return earnedPieces_; }

private:
    PlacableLayout* addResultItem(const std::string& titleKey, const std::string& number);
    PlacableLayout* addResultAlert(const std::string& key, bool positive);
    void buildRows();
    void queueStarTally();
    /// The progress shown once the tally is over.
    float finalProgress() const;

    PlacableLayout* totalScoreRow_ = nullptr;
    PlacableLayout* bonusProgressRow_ = nullptr;
    PlacableLayout* goalAlertRow_ = nullptr;
    PlacableLayout* bonusAlertRow_ = nullptr;
    float starsBefore_ = 0;
    float starsNeeded_ = 0;
    float eventStars_ = 0;
    float remainingStars_ = 0;
    float goal_ = 0;
    float tweenDuration_ = 3.0f;
    int earnedPieces_ = 0;
    std::string title_;
};

} // namespace velloquin
