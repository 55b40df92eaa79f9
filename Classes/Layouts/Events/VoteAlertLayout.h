#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>

namespace velloquin {

class JudgingLayoutUltra;

/// The banner that the modern voting board lays over itself to introduce an event's voting: the event's picture,
/// title and criteria, the vote button and a link to the voting help. Its quads dim the whole window behind it.
class VoteAlertLayout : public PlacableLayout {
public:
    VoteAlertLayout();

    virtual std::int64_t getEventId() const { return eventId_; }
    virtual void setEventId(std::int64_t eventId) { eventId_ = eventId; }
    virtual bool getShowExitButton() const { return showExit_; }
    virtual void setShowExitButton(bool show) { showExit_ = show; }
    virtual bool getReportTheme() const { return reportTheme_; }
    virtual void setReportTheme(bool report) { reportTheme_ = report; }
    virtual std::int64_t getOutfitValue() const { return outfitId_; }
    virtual void setOutfitValue(std::int64_t outfitId) { outfitId_ = outfitId; }
    virtual JudgingLayoutUltra* getJudgingLayoutUltra() const { return board_; }
    virtual void setJudgingLayoutUltra(JudgingLayoutUltra* board) { board_ = board; }

    void parseLayout() override;
    void onEnter() override;

    void onBtnGotoStory(engine::Node* sender);
    void onBtnVote(engine::Node* sender);
    /// Takes taps again after a popup that it opened has closed.
    void sceneRegainedFocus();

private:
    std::int64_t eventId_ = -1;
    bool showExit_ = false;
    bool reportTheme_ = false;
    std::int64_t outfitId_ = 0;
    /// Not owned: the board holds the banner.
    JudgingLayoutUltra* board_ = nullptr;
};

} // namespace velloquin
