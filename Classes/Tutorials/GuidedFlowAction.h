#pragma once

#include "Engine/Base/Object.h"
#include "Platform/Pixlog.h"
#include "Tutorials/GuidedFlowEvent.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velloquin {

class BaseStep;
class DroppedCalls;
class GameJSONValue;

/// One command of a step: it moves steps through their states, drives scenes, popups, buttons, touch and the bars,
/// reads and writes the data store, tests conditions, sends server actions and pixels, and manages flows. Its "type"
/// is one of the kinds of `kinds()`; the step owns it.
class GuidedFlowAction : public engine::Object {
public:
    /// The commands that an instruction set may name, spelt as they are there.
    enum class Kind {
        ENABLE_GUIDED_FLOW,
        ENTER_STATE,
        EXIT_STATE,
        EXECUTE,
        EXIT_AND_ENTER_NEXT_STEP,
        MOVE_STEP_BY,
        RESET_STEP,
        COMPLETE_MANDETORY_STEPS,
        RESET_TUTORIAL,
        EXIT_TUTORIAL,
        CREATE_OBSERVER,
        HIDE_NODES,
        SHOW_NODES,
        DISPATCH_EVENT,
        EVAL,
        WRITE_DATA,
        UPDATE_KEY_TO_DATA,
        TRIGGER_ACTION,
        PIXLOG,
        POP_POPUP,
        POP_ALL_POPUP,
        CLOSE_CURRENT_POPUP,
        SUPRESS_POPUP,
        SUPRESS_SCENE,
        SUPRESS_BTN_ACTION,
        TRIGGER_BTN_ACTION,
        TRIGGER_TARGET_NODE_BTN,
        ENABLE_BTN_TUTORIAL_STATE,
        TIP_BUTTON_ENABLE,
        MOVE_CELL_TO_VISIBILITY,
        INJECT_SCENE_DATA,
        INJECT_POPUP_DATA,
        RESET_SCENE_ON_FOREGROUND,
        DISABLE_TOUCH,
        ENABLE_TOUCH,
        DISABLE_HUD_BUTTONS,
        ENABLE_HUD_BUTTONS,
        DISABLE_BOTTOM_NAV,
        ENABLE_BOTTOM_NAV,
        TAP_MENU_BUTTON,
        UPDATE_USER_INBOX,
        FAKE_CASH_VALUE,
        FAKE_DIAMOND_VALUE,
        PAUSE_NOTIFICATION_MANAGER,
        UNPAUSE_NOTIFICATION_MANAGER,
        SHOW_NOTIFICATION_POPUP,
        RELOAD_GAME,
        CALL_CLAIM_PRIZE_ACTION,
        SELECT_GARMENT,
        BUY_GARMENT,
        CONFIRM_BUY_GARMENT,
        EVENT_SHARE,
        SET_RALLY_PARTICIPATION_ON,
    };

    GuidedFlowAction(BaseStep& step, const GameJSONValue& json);
    ~GuidedFlowAction() override;

    /// Every kind with its name.
    static const std::vector<std::pair<Kind, std::string_view>>& kinds();
    static std::optional<Kind> kindNamed(std::string_view name);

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
    void listenForDroppedCalls();
    /// The flow hears of replies to its server action, or of that many calls given up on as failures.
    void repliesArrived(int replies, const GameJSONValue& data, bool success);
    bool sendPixel(const BaseStep& step);
    bool triggerTargetButton(const BaseStep& step);
    bool enableButtonTutorialState(const BaseStep& step);
    bool moveCellToVisibility(const BaseStep& step);

    BaseStep* step_;
    std::string type_;
    /// Of `TRIGGER_ACTION`: its calls that the server has not answered yet and the request layer has not given up on,
    /// those given up on whose failure the flow has not been told yet, and the listener that hears of them. Made for
    /// an action that sends one.
    int callsOut_ = 0;
    int dropsUntold_ = 0;
    std::unique_ptr<DroppedCalls> droppedCalls_;
    /// None for a type that names no kind: such an action does nothing.
    std::optional<Kind> kind_;
    std::string targetPath_;
    /// The texts that only some kinds of action name, held apart and made for an action that names any of them: a
    /// set of many steps makes thousands of actions, most of which name none, and each text costs room unused.
    struct Texts {
        std::string name;
        std::string eventName;
        std::string eventData;
        std::string key;
        std::string sceneDataJson;
        std::string actionName;
        std::string actionDataJson;
        std::string observeJson;
        std::string dataReadPath;
        std::string dataWritePath;
        std::string dataType;
        std::string eval;
        std::string dataValue;
    };
    /// Empty texts for an action that names none.
    const Texts& texts() const;
    Texts& writableTexts();

    std::unique_ptr<Texts> texts_;
    int numSteps_ = 0;
    int value_ = -1;
    bool increment_ = false;
    int buttonState_ = -1;
    std::vector<int> trueActions_;
    std::vector<int> falseActions_;
    PixelPairs pixlogParams_;
};

} // namespace velloquin
