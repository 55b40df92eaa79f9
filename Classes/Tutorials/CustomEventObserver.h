#pragma once

#include "Tutorials/GuidedFlowEvent.h"

#include <string>
#include <vector>

namespace engine {
class CustomEvent;
class CustomListener;
} // namespace engine

namespace velloquin {

class BaseStep;
class GameJSONValue;

/// Listens to one named event for a step, tests its payload and runs some of the step's actions. It listens from its
/// creation to its destruction, also while its flow is disabled; its "eval_state" decides in which state of the step
/// the actions may run. A matching payload is stored with "write_to_cache" whatever the state.
class CustomEventObserver {
public:
    CustomEventObserver(BaseStep& step, const GameJSONValue& json);
    CustomEventObserver(const CustomEventObserver&) = delete;
    CustomEventObserver& operator=(const CustomEventObserver&) = delete;
    ~CustomEventObserver();

    /// Whether the payload matches; with "write_to_cache" a match is also stored under the event's name.
    bool evaluate(const GuidedFlowPayload* payload);
    /// The step's state and position let the actions run.
    bool isGateOpen() const;
    void stopListening();

    const std::string& getEventName() const { return eventName_; }
    const std::string& getEval() const { return eval_; }
    const std::string& getEvalState() const { return evalState_; }
    bool getWriteToCache() const { return writeToCache_; }
    const std::vector<int>& getActionIndices() const { return actionIndices_; }

private:
    void onEvent(engine::CustomEvent* event);

    BaseStep& step_;
    std::string eventName_;
    std::string eval_;
    std::string evalState_;
    bool writeToCache_ = false;
    std::vector<int> actionIndices_;
    engine::CustomListener* listener_ = nullptr;
};

} // namespace velloquin
