#pragma once

#include "Engine/Math/Geometry.h"
#include "Tutorials/BaseStep.h"

#include <optional>

namespace velloquin {

/// A step that opens the tip bubble over a widget, and runs its actions when the player answers it.
class Tip : public BaseStep {
public:
    using BaseStep::BaseStep;

    void init(const GameJSONValue& json) override;
    bool execute() override;
    bool onEnterState() override;
    bool onExitState() override;
    void doAction(std::vector<int> indices, const GuidedFlowPayload& payload) override;
    /// Also "text", the text key of the message.
    bool updateKeyToValue(const std::string& key, const GuidedFlowPayload& value, const std::string& typeName) override;
    void pixlog(PixelPairs& params) override;

    void onTapYes(engine::Node* node);
    void onTapNo(engine::Node* node);

    /// What the bubble points at, in world coordinates; none when its target cannot be found.
    std::optional<engine::Rect> findTargetRect() const;
    /// True when a popup that the target does not stand in, and that is no tip, is on top: the player opened it over
    /// the tip's screen, as the bar's sign-in header opens its popup over the hub before the hub's events have come.
    bool isTargetUnderAnotherPopup() const;

    const std::string& getTextKey() const { return textKey_; }
    const std::vector<int>& getYesActions() const { return yesActions_; }
    const std::vector<int>& getNoActions() const { return noActions_; }
    engine::Vec2 getOffset() const { return offset_; }
    int getArrowLocation() const { return arrowLocation_; }

    /// Whether the step still waits for an answer to the bubble it showed as its `showing`th: it is active, and has
    /// shown no other since.
    bool awaitsAnswerTo(int showing) const;

private:
    void answer(engine::Node* node, bool yes);

    std::string textKey_;
    std::string buttonTextKey_;
    std::string buttonText2Key_;
    std::string rangePath_;
    int arrowLocation_ = 0;
    engine::Vec2 offset_;
    std::vector<int> yesActions_;
    std::vector<int> noActions_;
    bool manualClose_ = false;
    bool cuePopup_ = false;
    bool skipIfNodeNotFound_ = false;
    /// Bubbles shown so far, so that each knows whether it is the latest.
    int bubblesShown_ = 0;
};

} // namespace velloquin
