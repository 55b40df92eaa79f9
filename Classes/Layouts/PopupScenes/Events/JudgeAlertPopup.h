#pragma once

#include "Layouts/Framework/PopupScene.h"

namespace velloquin {

class GameJSONValue;
class JudgeAlertPopupData;

/// The classic voting board's introduction to an event's voting: the event's picture, title and criteria, a link to
/// the voting help and the vote button. In report mode it asks whether a look is inappropriate and reports it.
class JudgeAlertPopup : public PopupScene {
public:
    JudgeAlertPopup();

    bool init() override;
    /// Builds nothing while the event is not cached.
    void parseLayout() override;

    void onBtnGotoStory(engine::Node* sender);
    void onBtnJudge(engine::Node* sender);
    void onBtnExit(engine::Node* sender);
    void onBtnReport(engine::Node* sender);

private:
    const JudgeAlertPopupData& alertData() const;
    void getReportOutfitData(const GameJSONValue& data, bool success, bool handled);
    void onBackKey(engine::Event* event) override;

    bool handlingBackKey_ = false;
};

/// Opens the article that explains voting, when it is cached.
void openVotingHelpArticle();

} // namespace velloquin
