/*
 * Connects a named engine event to the actions of one tutorial step. The constructor reads the
 * filter from JSON and registers a listener; each event then reaches onEvent, which asks
 * isGateOpen about the step's state and position, lets evaluate test the payload, and passes a
 * match on to the step's doAction. The listener captures a bare this, so it has to be removed
 * before the object is gone.
 */
#include "Tutorials/CustomEventObserver.h"

#include "Data/Json/GameJSONNamedMembers.h"
#include "Data/Json/GameJSONValue.h"
#include "Engine/Input/Event.h"
#include "Engine/Input/EventDispatcher.h"
#include "Tutorials/BaseStep.h"
#include "Tutorials/GuidedFlow.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/GuidedFlowUtil.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

CustomEventObserver::CustomEventObserver(BaseStep& step, const GameJSONValue& json) : step_(step)
{
    // The enumerators serve as indices into kNames, so a new key takes the same place in both.
    enum Key { Event, Eval, EvalState, WriteToCache, ActionIndices, kKeys };
    static constexpr std::array<std::string_view, kKeys> kNames = {"event", "eval", "eval_state", "write_to_cache",
                                                                   "action_indecies"};
    const GameJSONNamedMembers member(json, kNames);
    eventName_ = member[Event].GetString();
    eval_ = member[Eval].GetString();
    evalState_ = member[EvalState].GetString();
    writeToCache_ = member[WriteToCache].GetBool();
    actionIndices_ = member[ActionIndices].GetInts();
    listener_ = engine::eventDispatcher().addCustomEventListener(
        eventName_, [this](engine::CustomEvent* event) { onEvent(event); });
}

CustomEventObserver::~CustomEventObserver()
{
    stopListening();
}

void CustomEventObserver::stopListening()
{
    // Clearing the pointer below makes a second call do nothing, so the destructor can follow an
    // earlier stop of the whole flow.
    if (listener_)
        engine::eventDispatcher().removeListener(listener_);
    listener_ = nullptr;
}

bool CustomEventObserver::isGateOpen() const
{
    if (evalState_.empty())
        return true;
    const GuidedFlow& flow = step_.getFlow();
    // Both getters return mandatory steps only, so an optional step with a non-empty "eval_state"
    // never opens the gate. Completed asks getLastStep because getCurrentStep already looks ahead:
    // with index 2 completed it gives step 3, while getLastStep gives step 2.
    switch (step_.getState()) {
    case BaseStep::State::Active:
        return evalState_ == "ACTIVE" && flow.getCurrentStep() == &step_;
    case BaseStep::State::Waiting:
        return evalState_ == "WAITING" && flow.getCurrentStep() == &step_;
    case BaseStep::State::Completed:
        return evalState_ == "COMPLETED" && flow.getLastStep() == &step_;
    }
    return false;
}

bool CustomEventObserver::evaluate(const GuidedFlowPayload* payload)
{
    // This shortcut accepts even a null payload. With "write_to_cache" the typed value is needed
    // for storing, so "*" goes through the checks below.
    if (eval_ == "*" && !writeToCache_)
        return true;
    // A payload of another kind than the event's, or none, matches nothing: it cannot be read as the kind asked.
    const PayloadKind kind = GuidedFlowEvent::kindOf(eventName_);
    if (!payload || payload->kind != kind)
        return false;

    GuidedFlowUtil& util = *GuidedFlowManager::getUtil();
    switch (kind) {
    case PayloadKind::Node:
        return GuidedFlowUtil::evaluateAsNode(step_, eval_, payload->node);
    case PayloadKind::Integer: {
        const bool matched = GuidedFlowUtil::evaluateAsInt64(eval_, payload->integer);
        if (matched && writeToCache_)
            util.sessionData()[eventName_] = StringUtil::convert(payload->integer);
        return matched;
    }
    case PayloadKind::Text: {
        const bool matched = GuidedFlowUtil::evaluateAsString(eval_, payload->text);
        if (matched && writeToCache_)
            util.sessionData()[eventName_] = payload->text;
        return matched;
    }
    case PayloadKind::None:
    case PayloadKind::Bool:
        break;
    }
    return false;
}

void CustomEventObserver::onEvent(engine::CustomEvent* event)
{
    if (step_.getFlow().isStopped())
        return;
    const bool gateOpen = isGateOpen();
    const GuidedFlowPayload* payload = GuidedFlowEvent::payloadOf(event->getUserData());
    // Evaluated even behind a closed gate, so that "write_to_cache" stores every match.
    if (!evaluate(payload) || !step_.getObserversActive() || !gateOpen)
        return;
    // The payload can be null here after the "*" shortcut; the actions then receive an empty one.
    step_.doAction(actionIndices_, payload ? *payload : GuidedFlowPayload{});
}

} // namespace velloquin
