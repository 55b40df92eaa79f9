#pragma once

#include "Controllers/Framework/BaseController.h"
#include "Engine/Base/Ref.h"

namespace velloquin {

class JudgingLayoutUltra;

/// The voting tab of the events hub: the modern voting board as the only cell of the hub's list, which stops scrolling
/// while the tab is shown.
class VoteController : public BaseController {
public:
    /// `data` is the hub's LevelOneData; its event is the one that the board's ticket notice leads back to.
    VoteController(PushedSceneBase* parent, SceneDataBase* data);
    ~VoteController() override;

    void initialize() override;
    void onApplicationWillEnterForeground() override;
    void sceneRegainedFocus() override;

    JudgingLayoutUltra* getBoard() const { return board_; }

private:
    engine::Ref<JudgingLayoutUltra> board_;
};

} // namespace velloquin
