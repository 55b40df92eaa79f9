#include "Tutorials/GuidedFlowAction.h"

#include "Data/Json/GameJSONDocument.h"
#include "Data/Json/GameJSONValue.h"
#include "Network/DroppedCalls.h"
#include "Network/ServerCall.h"
#include "Platform/Services/Notifications.h"
#include "Tutorials/BaseStep.h"
#include "Tutorials/CustomEventObserver.h"
#include "Tutorials/GuidedFlow.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/GuidedFlowUtil.h"
#include "Tutorials/Tip.h"
#include "Tutorials/TutorialHost.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <bitset>
#include <limits>
#include <unordered_map>
#include <utility>

namespace velloquin {
namespace {

/// The icon font's arrow that a button in its tutorial state shows beside its label.
constexpr const char* kTutorialArrowGlyph = "\uE015";
constexpr int kTutorialArrowOffset = 5;

/// A member of a JSON object as the text that a request parameter or the data store holds.
std::string textOf(const GameJSONValue& value)
{
    if (value.IsString())
        return value.GetString();
    if (value.IsBool())
        return value.GetBool() ? "true" : "false";
    if (value.IsInt() || value.IsInt64())
        return StringUtil::convert(value.GetInt64());
    if (value.IsNumber())
        return StringUtil::convert(value.GetDouble(), 6);
    if (value.IsObject() || value.IsArray())
        return value.WriteToString();
    return {};
}

TutorialHost& host()
{
    return TutorialHost::current();
}

GuidedFlowUtil& store()
{
    return *GuidedFlowManager::getUtil();
}

/// The three target paths that an action may name, as its members give them.
struct TargetPaths {
    std::optional<std::string> plain;
    std::string modern;
    std::string classic;

    /// The one that the player's avatar version uses.
    std::string chosen() const
    {
        if (plain)
            return *plain;
        const int avatarVersion = host().userAvatarVersion();
        if (avatarVersion == 3)
            return modern;
        if (avatarVersion == 2)
            return classic;
        return {};
    }
};

/// The compact text of a member that is an object; "" for anything else.
std::string objectText(const GameJSONValue& value)
{
    return value.IsObject() ? value.WriteToString() : std::string();
}

} // namespace

const std::vector<std::pair<GuidedFlowAction::Kind, std::string_view>>& GuidedFlowAction::kinds()
{
    using enum Kind;
    static const std::vector<std::pair<Kind, std::string_view>> all = {
        {ENABLE_GUIDED_FLOW, "ENABLE_GUIDED_FLOW"},
        {ENTER_STATE, "ENTER_STATE"},
        {EXIT_STATE, "EXIT_STATE"},
        {EXECUTE, "EXECUTE"},
        {EXIT_AND_ENTER_NEXT_STEP, "EXIT_AND_ENTER_NEXT_STEP"},
        {MOVE_STEP_BY, "MOVE_STEP_BY"},
        {RESET_STEP, "RESET_STEP"},
        {COMPLETE_MANDETORY_STEPS, "COMPLETE_MANDETORY_STEPS"},
        {RESET_TUTORIAL, "RESET_TUTORIAL"},
        {EXIT_TUTORIAL, "EXIT_TUTORIAL"},
        {CREATE_OBSERVER, "CREATE_OBSERVER"},
        {HIDE_NODES, "HIDE_NODES"},
        {SHOW_NODES, "SHOW_NODES"},
        {DISPATCH_EVENT, "DISPATCH_EVENT"},
        {EVAL, "EVAL"},
        {WRITE_DATA, "WRITE_DATA"},
        {UPDATE_KEY_TO_DATA, "UPDATE_KEY_TO_DATA"},
        {TRIGGER_ACTION, "TRIGGER_ACTION"},
        {PIXLOG, "PIXLOG"},
        {POP_POPUP, "POP_POPUP"},
        {POP_ALL_POPUP, "POP_ALL_POPUP"},
        {CLOSE_CURRENT_POPUP, "CLOSE_CURRENT_POPUP"},
        {SUPRESS_POPUP, "SUPRESS_POPUP"},
        {SUPRESS_SCENE, "SUPRESS_SCENE"},
        {SUPRESS_BTN_ACTION, "SUPRESS_BTN_ACTION"},
        {TRIGGER_BTN_ACTION, "TRIGGER_BTN_ACTION"},
        {TRIGGER_TARGET_NODE_BTN, "TRIGGER_TARGET_NODE_BTN"},
        {ENABLE_BTN_TUTORIAL_STATE, "ENABLE_BTN_TUTORIAL_STATE"},
        {TIP_BUTTON_ENABLE, "TIP_BUTTON_ENABLE"},
        {MOVE_CELL_TO_VISIBILITY, "MOVE_CELL_TO_VISIBILITY"},
        {INJECT_SCENE_DATA, "INJECT_SCENE_DATA"},
        {INJECT_POPUP_DATA, "INJECT_POPUP_DATA"},
        {RESET_SCENE_ON_FOREGROUND, "RESET_SCENE_ON_FOREGROUND"},
        {DISABLE_TOUCH, "DISABLE_TOUCH"},
        {ENABLE_TOUCH, "ENABLE_TOUCH"},
        {DISABLE_HUD_BUTTONS, "DISABLE_HUD_BUTTONS"},
        {ENABLE_HUD_BUTTONS, "ENABLE_HUD_BUTTONS"},
        {DISABLE_BOTTOM_NAV, "DISABLE_BOTTOM_NAV"},
        {ENABLE_BOTTOM_NAV, "ENABLE_BOTTOM_NAV"},
        {TAP_MENU_BUTTON, "TAP_MENU_BUTTON"},
        {UPDATE_USER_INBOX, "UPDATE_USER_INBOX"},
        {FAKE_CASH_VALUE, "FAKE_CASH_VALUE"},
        {FAKE_DIAMOND_VALUE, "FAKE_DIAMOND_VALUE"},
        {PAUSE_NOTIFICATION_MANAGER, "PAUSE_NOTIFICATION_MANAGER"},
        {UNPAUSE_NOTIFICATION_MANAGER, "UNPAUSE_NOTIFICATION_MANAGER"},
        {SHOW_NOTIFICATION_POPUP, "SHOW_NOTIFICATION_POPUP"},
        {RELOAD_GAME, "RELOAD_GAME"},
        {CALL_CLAIM_PRIZE_ACTION, "CALL_CLAIM_PRIZE_ACTION"},
        {SELECT_GARMENT, "SELECT_GARMENT"},
        {BUY_GARMENT, "BUY_GARMENT"},
        {CONFIRM_BUY_GARMENT, "CONFIRM_BUY_GARMENT"},
        {EVENT_SHARE, "EVENT_SHARE"},
        {SET_RALLY_PARTICIPATION_ON, "SET_RALLY_PARTICIPATION_ON"},
    };
    return all;
}

std::optional<GuidedFlowAction::Kind> GuidedFlowAction::kindNamed(std::string_view name)
{
    // Every action of a set looks its kind up while the set is built.
    static const std::unordered_map<std::string_view, Kind> byName = [] {
        std::unordered_map<std::string_view, Kind> all;
        for (const auto& [kind, kindName] : kinds())
            all.emplace(kindName, kind);
        return all;
    }();
    const auto found = byName.find(name);
    if (found == byName.end())
        return std::nullopt;
    return found->second;
}

GuidedFlowAction::GuidedFlowAction(BaseStep& step, const GameJSONValue& json) : step_(&step)
{
    // An action may have two dozen keys, and names a few: reading each member once by its name, rather than looking
    // every key up, keeps a set of many steps, which makes thousands of actions, quick to build. Of equal names the
    // first counts, as a look-up by name finds it.
    using Reader = void (*)(GuidedFlowAction&, TargetPaths&, const GameJSONValue&);
    using A = GuidedFlowAction;
    using T = TargetPaths;
    using V = GameJSONValue;
    static constexpr std::pair<std::string_view, Reader> kReaders[] = {
        {"type", [](A& a, T&, const V& v) { a.type_ = v.GetString(); }},
        {"target_node", [](A&, T& t, const V& v) { t.plain = v.GetString(); }},
        {"target_node_modern_avatar", [](A&, T& t, const V& v) { t.modern = v.GetString(); }},
        {"target_node_classic_avatar", [](A&, T& t, const V& v) { t.classic = v.GetString(); }},
        {"name", [](A& a, T&, const V& v) { a.writableTexts().name = v.GetString(); }},
        {"event_name", [](A& a, T&, const V& v) { a.writableTexts().eventName = v.GetString(); }},
        {"event_data", [](A& a, T&, const V& v) { a.writableTexts().eventData = v.GetString(); }},
        {"key", [](A& a, T&, const V& v) { a.writableTexts().key = v.GetString(); }},
        {"scene_data", [](A& a, T&, const V& v) { a.writableTexts().sceneDataJson = objectText(v); }},
        {"action_name", [](A& a, T&, const V& v) { a.writableTexts().actionName = v.GetString(); }},
        {"action_data", [](A& a, T&, const V& v) { a.writableTexts().actionDataJson = objectText(v); }},
        {"observe", [](A& a, T&, const V& v) { a.writableTexts().observeJson = objectText(v); }},
        {"num_steps", [](A& a, T&, const V& v) { a.numSteps_ = v.GetInt(); }},
        {"value", [](A& a, T&, const V& v) { a.value_ = v.GetInt(); }},
        {"data_read_path", [](A& a, T&, const V& v) { a.writableTexts().dataReadPath = v.GetString(); }},
        {"data_write_path", [](A& a, T&, const V& v) { a.writableTexts().dataWritePath = v.GetString(); }},
        {"data_type", [](A& a, T&, const V& v) { a.writableTexts().dataType = v.GetString(); }},
        {"eval", [](A& a, T&, const V& v) { a.writableTexts().eval = v.GetString(); }},
        {"increment", [](A& a, T&, const V& v) { a.increment_ = v.GetBool(); }},
        {"data_value", [](A& a, T&, const V& v) { a.writableTexts().dataValue = textOf(v); }},
        {"btn_state", [](A& a, T&, const V& v) { a.buttonState_ = v.GetInt(); }},
        {"true_actions", [](A& a, T&, const V& v) { a.trueActions_ = v.GetInts(); }},
        {"false_actions", [](A& a, T&, const V& v) { a.falseActions_ = v.GetInts(); }},
        {"params",
         [](A& a, T&, const V& v) {
             for (const auto& [name, value] : v.members())
                 a.addPixlogParam({name, textOf(value)});
         }},
    };

    TargetPaths targets;
    if (json.IsObject()) {
        std::bitset<std::size(kReaders)> read;
        for (const GameJSONMember& member : json.members()) {
            const std::string_view name = member.name;
            const auto reader = std::ranges::find_if(kReaders, [name](const auto& row) { return row.first == name; });
            const auto index = static_cast<std::size_t>(reader - std::begin(kReaders));
            if (reader != std::end(kReaders) && !read.test(index)) {
                read.set(index);
                reader->second(*this, targets, member.value);
            }
        }
    }
    kind_ = kindNamed(type_);
    targetPath_ = targets.chosen();
}

GuidedFlowAction::~GuidedFlowAction()
{
    // A reply that comes after the flow has gone must not reach this action.
    cancelServerCalls(this);
}

const GuidedFlowAction::Texts& GuidedFlowAction::texts() const
{
    // Never destroyed: flows may still be reached while the process exits.
    static const Texts* const kNone = new Texts;
    return texts_ ? *texts_ : *kNone;
}

GuidedFlowAction::Texts& GuidedFlowAction::writableTexts()
{
    if (!texts_)
        texts_ = std::make_unique<Texts>();
    return *texts_;
}

void GuidedFlowAction::addPixlogParam(const std::pair<std::string, std::string>& pair)
{
    if (std::find(pixlogParams_.begin(), pixlogParams_.end(), pair) == pixlogParams_.end())
        pixlogParams_.push_back(pair);
}

engine::Node* GuidedFlowAction::target(const BaseStep& step) const
{
    const std::string& path = targetPath_.empty() ? step.getTargetPath() : targetPath_;
    return path.empty() ? nullptr : step.findTarget(path);
}

bool GuidedFlowAction::passesGates(const BaseStep& step) const
{
    const GuidedFlow& flow = step.getFlow();
    if (flow.isStopped())
        return false;
    if (!kind_)
        return false;
    if (kind_ == Kind::ENABLE_GUIDED_FLOW)
        return !flow.isEnabled();
    if (!flow.isEnabled())
        return false;
    if (kind_ == Kind::UPDATE_KEY_TO_DATA)
        return true;
    switch (step.getState()) {
    case BaseStep::State::Waiting:
        return kind_ == Kind::ENTER_STATE;
    case BaseStep::State::Active:
        return kind_ != Kind::ENTER_STATE;
    case BaseStep::State::Completed:
        return false;
    }
    return false;
}

bool GuidedFlowAction::doAction(BaseStep& step, const GuidedFlowPayload& payload)
{
    // The flow may be removed by what this action does; its steps and actions stay until the dispatch is over.
    const engine::Ref<GuidedFlowAction> keepAlive(this);
    if (!passesGates(step))
        return false;
    return run(step, payload);
}

bool GuidedFlowAction::run(BaseStep& step, const GuidedFlowPayload& payload)
{
    GuidedFlow& flow = step.getFlow();
    GuidedFlowManager& manager = *GuidedFlowManager::singleton();
    using enum Kind;
    const Kind kind = *kind_;

    if (kind == ENABLE_GUIDED_FLOW)
        return !texts().name.empty() && manager.enableGuidedFlow(texts().name);
    if (kind == ENTER_STATE)
        return step.onEnterState();
    if (kind == EXIT_STATE)
        return step.onExitState();
    if (kind == EXECUTE)
        return step.execute();
    if (kind == EXIT_AND_ENTER_NEXT_STEP) {
        if (!step.onExitState())
            return false;
        // An optional step's index counts in its own list, so no mandatory step follows it: it only exits, rather
        // than entering whichever mandatory step shares the number after its own.
        if (step.isOptional())
            return true;
        if (BaseStep* next = flow.getMandatoryStep(step.getIndex() + 1))
            next->onEnterState();
        return true;
    }
    if (kind == MOVE_STEP_BY)
        return moveStepBy(step);
    if (kind == RESET_STEP)
        return resetStep(step);
    if (kind == COMPLETE_MANDETORY_STEPS)
        return completeMandatorySteps(step);
    if (kind == RESET_TUTORIAL) {
        flow.setRepeat(true);
        manager.removeGuidedFlow(flow.getName(), true);
        return true;
    }
    if (kind == EXIT_TUTORIAL) {
        flow.exitTutorial();
        GuidedFlowManager::enableTouch();
        return true;
    }
    if (kind == CREATE_OBSERVER)
        return createObserver(step);
    if (kind == HIDE_NODES) {
        step.hideNodes();
        return true;
    }
    if (kind == SHOW_NODES) {
        step.showNodes();
        return true;
    }
    if (kind == DISPATCH_EVENT) {
        GuidedFlowManager::fireEvent(texts().eventName, texts().eventData);
        return true;
    }
    if (kind == EVAL)
        return evaluate(step, payload);
    if (kind == WRITE_DATA)
        return writeData();
    if (kind == UPDATE_KEY_TO_DATA)
        return updateKeyToData(step, payload);
    if (kind == TRIGGER_ACTION)
        return triggerAction(step);
    if (kind == PIXLOG)
        return sendPixel(step);
    if (kind == POP_POPUP) {
        host().popPopup(true);
        return true;
    }
    if (kind == POP_ALL_POPUP || kind == CLOSE_CURRENT_POPUP) {
        host().popAllPopups();
        return true;
    }
    if (kind == SUPRESS_POPUP) {
        host().suppressNextPopup();
        return true;
    }
    if (kind == SUPRESS_SCENE) {
        host().suppressNextScene();
        return true;
    }
    if (kind == SUPRESS_BTN_ACTION) {
        // Buttons tell the tutorials before their handlers run and ask nothing afterwards, so there is nothing to
        // hold back; instruction sets name it all the same.
        return payload.kind != PayloadKind::None;
    }
    if (kind == TRIGGER_BTN_ACTION) {
        auto* button = payload.kind == PayloadKind::Node ? dynamic_cast<PlacableButton*>(payload.node) : nullptr;
        if (button)
            button->triggerTap();
        return button != nullptr;
    }
    if (kind == TRIGGER_TARGET_NODE_BTN)
        return triggerTargetButton(step);
    if (kind == ENABLE_BTN_TUTORIAL_STATE)
        return enableButtonTutorialState(step);
    if (kind == TIP_BUTTON_ENABLE) {
        host().enableTipButtons();
        return true;
    }
    if (kind == MOVE_CELL_TO_VISIBILITY)
        return moveCellToVisibility(step);
    if (kind == INJECT_SCENE_DATA || kind == INJECT_POPUP_DATA) {
        if (texts().sceneDataJson.empty())
            return false;
        const GameJSONValue json = parseJson(texts().sceneDataJson);
        kind == INJECT_SCENE_DATA ? host().injectSceneData(json) : host().injectPopupData(json);
        return true;
    }
    if (kind == RESET_SCENE_ON_FOREGROUND) {
        host().setResetSceneOnForeground(value_ > 0);
        return true;
    }
    if (kind == DISABLE_TOUCH) {
        GuidedFlowManager::disableTouch();
        return true;
    }
    if (kind == ENABLE_TOUCH) {
        GuidedFlowManager::enableTouch();
        return true;
    }
    if (kind == DISABLE_HUD_BUTTONS || kind == ENABLE_HUD_BUTTONS) {
        const bool enabled = kind == ENABLE_HUD_BUTTONS;
        host().setHudButtonsEnabled(enabled);
        manager.noteHeld(GuidedFlowManager::Held::HudButtons, !enabled);
        return true;
    }
    if (kind == DISABLE_BOTTOM_NAV || kind == ENABLE_BOTTOM_NAV) {
        const bool enabled = kind == ENABLE_BOTTOM_NAV;
        host().setBottomNavEnabled(enabled);
        manager.noteHeld(GuidedFlowManager::Held::BottomNav, !enabled);
        return true;
    }
    if (kind == TAP_MENU_BUTTON) {
        host().tapMenuButton();
        return true;
    }
    if (kind == UPDATE_USER_INBOX) {
        host().refreshUserInbox();
        return true;
    }
    if (kind == FAKE_CASH_VALUE || kind == FAKE_DIAMOND_VALUE) {
        kind == FAKE_CASH_VALUE ? host().setFakeCashValue(value_) : host().setFakeDiamondValue(value_);
        manager.noteHeld(kind == FAKE_CASH_VALUE ? GuidedFlowManager::Held::FakeCash
                                                 : GuidedFlowManager::Held::FakeDiamonds,
                         value_ != -1);
        return true;
    }
    if (kind == PAUSE_NOTIFICATION_MANAGER || kind == UNPAUSE_NOTIFICATION_MANAGER) {
        const bool pause = kind == PAUSE_NOTIFICATION_MANAGER;
        pause ? host().pauseNotifications() : host().unpauseNotifications();
        manager.noteHeld(GuidedFlowManager::Held::Banners, pause);
        return true;
    }
    if (kind == SHOW_NOTIFICATION_POPUP) {
        saveNotificationStatus(true, true, false, true);
        return true;
    }
    if (kind == RELOAD_GAME) {
        host().reloadGame();
        return true;
    }
    if (kind == CALL_CLAIM_PRIZE_ACTION) {
        host().redeemPromoCode();
        return true;
    }
    if (kind == SELECT_GARMENT) {
        host().selectGarment(step.getStepNode());
        return true;
    }
    if (kind == BUY_GARMENT) {
        host().buyGarment(step.getStepNode());
        return true;
    }
    if (kind == CONFIRM_BUY_GARMENT) {
        host().confirmBuyGarment(step.getStepNode());
        return true;
    }
    if (kind == EVENT_SHARE) {
        host().shareEvent();
        return true;
    }
    if (kind == SET_RALLY_PARTICIPATION_ON) {
        host().setRallyParticipationOn();
        return true;
    }
    return false;
}

bool GuidedFlowAction::moveStepBy(BaseStep& step)
{
    if (!step.onExitState())
        return false;
    // Departure: the step exits, and nothing moves, as for a target out of range, in two cases where the walk would
    // go wrong: zero steps would walk away from the target and never meet it, and an optional step has no place in
    // the mandatory list to move from, so that it would set mandatory steps by its own index.
    if (numSteps_ == 0 || step.isOptional())
        return true;
    GuidedFlow& flow = step.getFlow();
    const int target = step.getIndex() + numSteps_;
    if (target <= 0 || target >= flow.getMandatoryStepCount())
        return false;
    const int direction = numSteps_ > 0 ? 1 : -1;
    for (int index = step.getIndex() + direction; index != target; index += direction) {
        BaseStep* passed = flow.getMandatoryStep(index);
        if (direction > 0) {
            passed->setState(BaseStep::State::Completed);
        } else {
            passed->setState(BaseStep::State::Waiting);
            passed->setObserversActive(true);
        }
    }
    BaseStep* destination = flow.getMandatoryStep(target);
    destination->setState(BaseStep::State::Waiting);
    // A move back leaves every step from the destination to the one that moved still to come. Each has completed
    // once, which left its observers deaf: the destination would be entered and then never hear the events that end
    // it, and the step that moved could never be entered again, so the flow would wait for good. So they wait and
    // listen again, as the steps passed on the way back do; this departs from leaving the destination's observers as
    // they were and the step that moved completed.
    if (direction < 0) {
        destination->setObserversActive(true);
        step.setState(BaseStep::State::Waiting);
        step.setObserversActive(true);
    }
    flow.setCurrentIndex(target - 1);
    destination->onEnterState();
    return true;
}

bool GuidedFlowAction::resetStep(BaseStep& step)
{
    step.setState(BaseStep::State::Waiting);
    // The position belongs to the mandatory list; an optional step's index means nothing there.
    if (!step.isOptional())
        step.getFlow().setCurrentIndex(step.getIndex() - 1);
    if (dynamic_cast<Tip*>(&step))
        host().popTipIfOnTop();
    return step.onEnterState();
}

bool GuidedFlowAction::completeMandatorySteps(BaseStep& step)
{
    GuidedFlow& flow = step.getFlow();
    const int count = flow.getMandatoryStepCount();
    if (count == 0)
        return false;
    for (int index = 0; index < count - 1; ++index)
        flow.getMandatoryStep(index)->setState(BaseStep::State::Completed);
    BaseStep* last = flow.getMandatoryStep(count - 1);
    last->setState(BaseStep::State::Active);
    flow.setCurrentIndex(count - 1);
    return last->onExitState();
}

bool GuidedFlowAction::createObserver(BaseStep& step)
{
    if (texts().observeJson.empty())
        return false;
    const GameJSONValue json = parseJson(texts().observeJson);
    if (!json.IsObject())
        return false;
    texts_->observeJson.clear();
    return step.addObserver(json);
}

bool GuidedFlowAction::evaluate(BaseStep& step, const GuidedFlowPayload& payload)
{
    const Texts& text = texts();
    if (text.dataReadPath.empty() || text.dataType.empty() || text.eval.empty())
        return false;
    bool result = false;
    if (text.dataType == "long")
        result = GuidedFlowUtil::evaluateAsInt64(text.eval, store().readInt64Data(text.dataReadPath));
    else if (text.dataType == "string")
        result = GuidedFlowUtil::evaluateAsString(text.eval, store().readStringData(text.dataReadPath));
    else if (text.dataType == "bool")
        result = GuidedFlowUtil::evaluateAsBool(text.eval, store().readBoolData(text.dataReadPath));
    step.doAction(result ? trueActions_ : falseActions_, payload);
    return true;
}

bool GuidedFlowAction::writeData()
{
    const Texts& text = texts();
    if (text.dataWritePath.empty() || text.dataType.empty())
        return false;
    GuidedFlowUtil& data = store();
    if (text.dataValue.empty()) {
        if (!increment_ || text.dataType != "long")
            return false;
        // A count that the store already holds at the largest integer stays there: one more cannot be written.
        const std::int64_t count = data.readInt64Data(text.dataWritePath);
        data.writeData(text.dataWritePath, count == std::numeric_limits<std::int64_t>::max() ? count : count + 1);
        return true;
    }
    if (text.dataType == "long")
        data.writeData(text.dataWritePath, GuidedFlowUtil::parseInt64(text.dataValue));
    else if (text.dataType == "bool")
        data.writeData(text.dataWritePath, text.dataValue == "true");
    else
        data.writeData(text.dataWritePath, text.dataValue);
    return true;
}

bool GuidedFlowAction::updateKeyToData(BaseStep& step, const GuidedFlowPayload& payload)
{
    const Texts& text = texts();
    if (text.dataReadPath.empty() || text.dataType.empty())
        return step.updateKeyToValue(text.key, payload, {});
    const GuidedFlowUtil& data = store();
    if (text.dataType == "string")
        return step.updateKeyToValue(text.key, GuidedFlowPayload::ofText(data.readStringData(text.dataReadPath)),
                                     text.dataType);
    if (text.dataType == "long")
        return step.updateKeyToValue(text.key, GuidedFlowPayload::ofInteger(data.readInt64Data(text.dataReadPath)),
                                     text.dataType);
    if (text.dataType == "bool")
        return step.updateKeyToValue(text.key, GuidedFlowPayload::ofBool(data.readBoolData(text.dataReadPath)),
                                     text.dataType);
    return false;
}

bool GuidedFlowAction::triggerAction(BaseStep& step)
{
    const Texts& text = texts();
    const GameJSONValue actionData = text.actionDataJson.empty() ? GameJSONValue() : parseJson(text.actionDataJson);
    if (!actionData.IsObject())
        return false;
    ActionParams params;
    for (const auto& [name, value] : actionData.members())
        params[name] = textOf(value);
    if (!text.dataReadPath.empty() && !text.dataWritePath.empty()) {
        if (std::string stored = store().readStringData(text.dataReadPath); !stored.empty())
            params[text.dataWritePath] = std::move(stored);
    }
    step.getFlow().addAwaitedReply();
    ++callsOut_;
    listenForDroppedCalls();
    callServer(this, text.actionName, params, &GuidedFlowAction::actionSuccessCallback);
    return true;
}

// Not among the action's own steps. A call that the request layer gives up on, as the return from the background does
// with those still out, or that a server notice answers in place of a reply, never answers: the flow would wait for it
// for good, a step that holds touch for it would hold it, and a flow that went meanwhile would be kept for the reply.
// The flow hears of such a call as of a failed one, without data.
void GuidedFlowAction::listenForDroppedCalls()
{
    if (!droppedCalls_)
        droppedCalls_ = std::make_unique<DroppedCalls>();
    // Each call is counted as it goes, and has ended for the flows at once: its late reply, should the server still
    // give one, must not end it again, whatever else of this action is out by then. Its failure is told once none of
    // this action's calls is out any more.
    droppedCalls_->listenToEach(this, [this](const DroppedCall& call) {
        if (call.action != texts().actionName)
            return;
        call.endedForTheFlows = true;
        if (callsOut_ == 0)
            return;
        --callsOut_;
        ++dropsUntold_;
        if (callsOut_ == 0)
            repliesArrived(std::exchange(dropsUntold_, 0), GameJSONValue(), false);
    });
}

void GuidedFlowAction::actionSuccessCallback(const GameJSONValue& data, bool success, bool /*handled*/)
{
    const engine::Ref<GuidedFlowAction> keepAlive(this);
    callsOut_ = std::max(callsOut_ - 1, 0);
    // A call that went without a word, as those of a restart that did not come, is over as well.
    if (callsOut_ > 0 && !awaitsReply(this, texts().actionName))
        dropsUntold_ += std::exchange(callsOut_, 0);
    // The calls of this action given up on while this one was still out end now, as failures and before this reply,
    // so that the flow waits for no reply that will never come. The flow still awaits this reply meanwhile, so it
    // stays.
    if (callsOut_ == 0 && dropsUntold_ > 0)
        repliesArrived(std::exchange(dropsUntold_, 0), GameJSONValue(), false);
    repliesArrived(1, data, success);
}

void GuidedFlowAction::repliesArrived(int replies, const GameJSONValue& data, bool success)
{
    const engine::Ref<GuidedFlowAction> keepAlive(this);
    const std::string actionName = texts().actionName;
    GuidedFlow& flow = step_->getFlow();
    for (int reply = 0; reply < replies; ++reply)
        flow.removeAwaitedReply();
    if (flow.isPendingDelete() && !flow.isAwaitingReply())
        GuidedFlowManager::singleton()->deleteDetachedFlow(flow);

    for (const auto& [name, value] : data["session_cache"].members())
        store().sessionData()[name] = textOf(value);
    for (int reply = 0; reply < replies; ++reply)
        GuidedFlowManager::fireEvent(success ? "ACTION_SUCCESS" : "ACTION_FAILED", actionName);
}

bool GuidedFlowAction::sendPixel(const BaseStep& step)
{
    if (!step.getId().empty())
        addPixlogParam({"item_type", step.getId()});
    if (step.getEventId() != 0)
        addPixlogParam({"item_id", StringUtil::convert(step.getEventId())});
    Pixlog::logAction("Event", pixlogParams_);
    return true;
}

bool GuidedFlowAction::triggerTargetButton(const BaseStep& step)
{
    if (!targetPath_.empty() || !step.getTargetPath().empty()) {
        engine::Node* node = target(step);
        if (auto* button = dynamic_cast<PlacableButton*>(node)) {
            button->triggerTap();
            return true;
        }
        if (auto* picture = dynamic_cast<DynamicButton*>(node)) {
            picture->triggerTap();
            return true;
        }
        return false;
    }
    auto* button = dynamic_cast<PlacableButton*>(step.getStepNode());
    if (button)
        button->triggerTap();
    return button != nullptr;
}

bool GuidedFlowAction::enableButtonTutorialState(const BaseStep& step)
{
    const bool hasPath = !targetPath_.empty() || !step.getTargetPath().empty();
    auto* button = dynamic_cast<PlacableButton*>(hasPath ? target(step) : step.getStepNode());
    if (!button)
        return false;
    button->enableTutorialState(true, kTutorialArrowGlyph, kTutorialArrowOffset, engine::colors::kGrey, buttonState_,
                                engine::colors::kGrey);
    return true;
}

bool GuidedFlowAction::moveCellToVisibility(const BaseStep& step)
{
    auto* cell = dynamic_cast<ScrollCell*>(target(step));
    if (!cell || !cell->owner)
        return false;
    cell->owner->moveCellToVisibility(cell, true, false);
    return true;
}

} // namespace velloquin
