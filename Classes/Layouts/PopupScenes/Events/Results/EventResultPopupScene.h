#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Framework/PopupScene.h"
#include "Network/DroppedCalls.h"

namespace velloquin {

class EventPageExpansionSceneData;

/// The outcome of an event, revealed from the event's own page: it asks the server for the results and the rewards,
/// then shows the prize won or the plain result, with the event's winning looks in the slots of "event_results_timed".
class EventResultPopupScene : public PopupScene {
public:
    EventResultPopupScene();
    ~EventResultPopupScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onApplicationWillEnterForeground() override;
    bool buttonActionHandler(engine::Node*, const std::string&, bool, engine::Touch*) override { return true; }

protected:
    void onBackKey(engine::Event* event) override;

private:
    EventPageExpansionSceneData* data() const;
    void clearTexts();
    void askForResults();
    void getResultsDataCallbk(const GameJSONValue& reply, bool success, bool handled);
    void showResults();
    void showReward(const GameJSONValue& reward);
    void showWinners(const GameJSONValue& outfitIds);
    void activateClose();

    GameJSONValue reply_;
    /// "ViewResultsAndGetRewards" is out and its reply has not come.
    bool awaitingReply_ = false;
    /// Hears of the call dropped by a server notice on another call.
    DroppedCalls droppedResults_;
    bool handlingKey_ = false;
};

} // namespace velloquin
