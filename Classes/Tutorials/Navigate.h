#pragma once

#include "Tutorials/BaseStep.h"

namespace velloquin {

/// A step that opens a scene, or a popup whose buttons run the step's actions.
class Navigate : public BaseStep {
public:
    using BaseStep::BaseStep;

    void init(const GameJSONValue& json) override;
    bool execute() override;
    bool onEnterState() override;
    bool onExitState() override;
    void doAction(std::vector<int> indices, const GuidedFlowPayload& payload) override;
    /// Also puts a "scene_data." key into the scene data that the step holds.
    bool updateKeyToValue(const std::string& key, const GuidedFlowPayload& value, const std::string& typeName) override;
    void pixlog(PixelPairs& params) override;

    void btn1Handler(engine::Node* node);
    void btn2Handler(engine::Node* node);
    void btn3Handler(engine::Node* node);

    const std::string& getScene() const { return scene_; }
    const std::string& getPopup() const { return popup_; }
    const std::string& getLayout() const { return layout_; }

private:
    void runButton(const std::vector<int>& indices);

    std::string scene_;
    std::string popup_;
    std::string layout_;
    std::vector<int> button1Actions_;
    std::vector<int> button2Actions_;
    std::vector<int> button3Actions_;
};

} // namespace velloquin
