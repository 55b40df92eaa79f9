#include "Controllers/Events/VoteController.h"

#include "Layouts/Events/JudgingLayoutUltra.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <string>

namespace velloquin {

VoteController::VoteController(PushedSceneBase* parent, SceneDataBase* data)
{
    setParentScene(parent);
    setSceneData(data);
}

VoteController::~VoteController()
{
    // The hub may have torn its list down already, which then let go of the board: the list is reached through the
    // board, never through a pointer kept from before.
    auto* list = board_ ? board_->findAncestor<PlacableScrollView>() : nullptr;
    if (list) {
        list->scrollEnabled = true;
        list->clearData(0, true);
    }
}

void VoteController::initialize()
{
    const auto* data = dynamic_cast<LevelOneData*>(getSceneData());
    board_ = engine::make<JudgingLayoutUltra>(data ? data->gotoId : -1);
    board_->setHostScene(getParentScene());
    board_->parseLayout();
    if (PlacableScrollView* list = getScrollView()) {
        list->addData(board_, false, {}, false, {});
        list->scrollEnabled = false;
    }
    GuidedFlowManager::fireEvent("CONTROLLER_LOADED", std::string("VoteController"));
}

void VoteController::onApplicationWillEnterForeground()
{
    if (board_)
        board_->onApplicationWillEnterForeground();
}

void VoteController::sceneRegainedFocus()
{
    BaseController::sceneRegainedFocus();
    if (board_)
        board_->sceneRegainedFocus();
}

} // namespace velloquin
