#pragma once

#include "Engine/Base/Object.h"
#include "Platform/Pixlog.h"
#include "Tutorials/GuidedFlowEvent.h"

#include <string>
#include <string_view>
#include <vector>

namespace velloquin {

class BaseStep;
class GameJSONValue;

/// One command of a step: it moves steps through their states, drives scenes, popups, buttons, touch and the bars,
/// reads and writes the data store, tests conditions, sends server actions and pixels, and manages flows. Its "type"
/// is one of the kinds of `kinds()`; the step owns it.
class GuidedFlowAction : public engine::Object {
public:
    GuidedFlowAction(BaseStep& step, const GameJSONValue& json);
    ~GuidedFlowAction() override;

    /// Every kind that an instruction set may name.
    static const std::vector<std::string_view>& kinds();

    /// Runs the action for its step with the payload of the event, button or tap that asked for it. Answers whether it
    /// acted.
    bool doAction(BaseStep& step, const GuidedFlowPayload& payload);
    void actionSuccessCallback(const GameJSONValue& data, bool success, bool handled);
    /// Keeps each pair once.
    void addPixlogParam(const std::pair<std::string, std::string>& pair);

    const std::string& getType() const { return type_; }

private:
    bool passesGates(const BaseStep& step) const;
    bool run(BaseStep& step, const GuidedFlowPayload& payload);
    /// The action's own target path, else the step's.
    engine::Node* target(const BaseStep& step) const;

    bool moveStepBy(BaseStep& step);
    bool resetStep(BaseStep& step);
    bool completeMandatorySteps(BaseStep& step);
    bool createObserver(BaseStep& step);
    bool evaluate(BaseStep& step, const GuidedFlowPayload& payload);
    bool writeData();
    bool updateKeyToData(BaseStep& step, const GuidedFlowPayload& payload);
    bool triggerAction(BaseStep& step);
    bool sendPixel(const BaseStep& step);
    bool triggerTargetButton(const BaseStep& step);
    bool enableButtonTutorialState(const BaseStep& step);
    bool moveCellToVisibility(const BaseStep& step);

    BaseStep* step_;
    std::string type_;
    std::string targetPath_;
    std::string name_;
    std::string eventName_;
    std::string eventData_;
    std::string key_;
    std::string sceneDataJson_;
    std::string actionName_;
    std::string actionDataJson_;
    std::string observeJson_;
    int numSteps_ = 0;
    int value_ = -1;
    std::string dataReadPath_;
    std::string dataWritePath_;
    std::string dataType_;
    std::string eval_;
    bool increment_ = false;
    std::string dataValue_;
    int buttonState_ = -1;
    std::vector<int> trueActions_;
    std::vector<int> falseActions_;
    PixelPairs pixlogParams_;
};

} // namespace velloquin
