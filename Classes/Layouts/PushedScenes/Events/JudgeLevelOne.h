#pragma once

#include "Layouts/PushedScenes/Framework/LevelOne.h"

namespace velloquin {

class EventAlertLayout;
class JudgingLayout;

/// The voting scene of the classic interface: the voting board as the only cell of its list, under a banner that warns
/// a new player whose tickets are capped or running low.
class JudgeLevelOne : public LevelOne {
public:
    JudgeLevelOne();
    ~JudgeLevelOne() override;

    void onEnter() override;
    void reloadScene() override;
    void createModules() override;
    void clearEventAlert(bool keepRequests) override;
    void onApplicationWillEnterForeground() override;
    void onApplicationDidEnterBackground() override;
    void sceneRegainedFocus() override;

    /// Set while the server says that voting is finished.
    void setLockHelp(bool locked) { helpLocked_ = locked; }
    void showTipPopup(engine::Node* sender);
    /// Starts voting afresh, with the capped-tickets banner if it applies.
    void resetJugdingScene();

    JudgingLayout* getBoard() const { return board_; }
    EventAlertLayout* getEventAlert() const { return alert_; }

private:
    void addTicketBanner(const std::string& textKey, bool linkToEvents);
    void onBackKey(engine::Event* event) override;

    engine::Ref<JudgingLayout> board_;
    engine::Ref<EventAlertLayout> alert_;
    bool helpLocked_ = false;
};

} // namespace velloquin
