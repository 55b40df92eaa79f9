/*
 * Shows a tutorial bubble that can point at a widget or a range of scroll cells, and turns the
 * user's answer into the step's actions. The JSON fills the settings once; entering the state may
 * execute the step at once, and execute packs texts, target and handlers into a bubble that the
 * tutorial host shows or queues. A tap comes back through the handlers into one shared answer
 * method, which runs the yes or the no list. Showing the bubble switches touch on, and an answer
 * switches it off until the next step, unless the tip is closed manually.
 */
#include "Tutorials/Tip.h"

#include "Data/Json/GameJSONNamedMembers.h"
#include "Data/Json/GameJSONValue.h"
#include "Engine/Scene/Node.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlow.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/TutorialHost.h"
#include "UI/Scroll/ScrollCell.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {
namespace {

// Adds to what is already there, so several JSON arrays can feed one list in call order: [1]
// followed by [2, 3] gives [1, 2, 3].
void appendIndices(std::vector<int>& indices, const GameJSONValue& array)
{
    if (indices.empty()) {
        indices = array.GetInts();
        return;
    }
    const std::vector<int> more = array.GetInts();
    indices.insert(indices.end(), more.begin(), more.end());
}

std::string localized(const std::string& key)
{
    return LocalizationManager::mgr.getString(key);
}

// The bubble may outlive the step, so the handler holds the step's life handle instead of a plain
// pointer, and a tap after the step has gone does nothing. The cast relies on the handle belonging
// to a Tip, so pass only a Tip's own life().
TapHandler handlerFor(const BaseStep::Life& life, void (Tip::*handler)(engine::Node*))
{
    return TapHandler([life, handler](engine::Node* node) {
        if (const auto step = life.lock(); step && *step)
            (static_cast<Tip*>(*step)->*handler)(node);
    });
}

} // namespace

void Tip::init(const GameJSONValue& json)
{
    BaseStep::init(json);
    enum Key {
        Text,
        ButtonText,
        ButtonText2,
        TargetNodeRange,
        ArrowLoc,
        PhoneOffsetX,
        PhoneOffsetY,
        TabletOffsetX,
        TabletOffsetY,
        CuePopup,
        SkipIfNodeNotFound,
        ManualClose,
        TapActions,
        YesActions,
        NoActions,
        kKeys
    };
    // Each name stands at the index of its enumerator above, so a new key must go into both lists
    // at the same place. One name too many does not compile, but a missing one only leaves an
    // empty entry at the end, and a swapped pair goes unnoticed.
    static constexpr std::array<std::string_view, kKeys> kNames = {"text",
                                                                   "button_text",
                                                                   "button_text_2",
                                                                   "target_node_range",
                                                                   "arrow_loc",
                                                                   "phone_offset_x",
                                                                   "phone_offset_y",
                                                                   "tablet_offset_x",
                                                                   "tablet_offset_y",
                                                                   "cue_popup",
                                                                   "skip_if_node_not_found",
                                                                   "manual_close",
                                                                   "tap_action_indecies",
                                                                   "yes_action_indecies",
                                                                   "no_action_indecies"};
    const GameJSONNamedMembers member(json, kNames);

    textKey_ = member[Text].GetString();
    buttonTextKey_ = member[ButtonText].GetString();
    buttonText2Key_ = member[ButtonText2].GetString();
    rangePath_ = member[TargetNodeRange].GetString();
    arrowLocation_ = member[ArrowLoc].GetInt();
    // The device type picks the pair of offsets once, here; the bubble later uses the result
    // unchanged.
    const bool phone = !DeviceInfo::isDeviceTabletType();
    offset_ = phone ? engine::Vec2(member[PhoneOffsetX].GetFloat(), member[PhoneOffsetY].GetFloat())
                    : engine::Vec2(member[TabletOffsetX].GetFloat(), member[TabletOffsetY].GetFloat());
    cuePopup_ = member[CuePopup].GetBool();
    skipIfNodeNotFound_ = member[SkipIfNodeNotFound].GetBool();
    manualClose_ = member[ManualClose].GetBool();
    // Tap and yes actions share one list, since both are run by the yes handler; the tap actions
    // come first.
    appendIndices(yesActions_, member[TapActions]);
    appendIndices(yesActions_, member[YesActions]);
    appendIndices(noActions_, member[NoActions]);
}

// The flow is asked before the base class enters the state, so a refused step has not been
// entered. The result of execute is not passed on: the step counts as entered even when execute
// declines.
bool Tip::onEnterState()
{
    if (!getFlow().canEnterNufStep(*this) || !BaseStep::onEnterState())
        return false;
    if (getAutoExecute())
        execute();
    return true;
}

bool Tip::onExitState()
{
    return BaseStep::onExitState();
}

void Tip::doAction(std::vector<int> indices, const GuidedFlowPayload& payload)
{
    BaseStep::doAction(std::move(indices), payload);
}

// Tries the target path, then the range, then the step's own node. A path that finds nothing falls
// through to the range, but the step's node is used only when neither was named, so a named target
// that is missing yields no rectangle and execute can report it.
std::optional<engine::Rect> Tip::findTargetRect() const
{
    if (!getTargetPath().empty()) {
        if (engine::Node* node = findTarget(getTargetPath()))
            return node->getWorldBoundingBox();
    }
    if (!rangePath_.empty()) {
        const std::vector<engine::Node*> nodes = findTargetRange(rangePath_);
        // The last cell gives the rectangle its origin; if the last node is not a ScrollCell, the
        // range gives no rectangle.
        auto* last = nodes.empty() ? nullptr : dynamic_cast<ScrollCell*>(nodes.back());
        if (last) {
            engine::Size size;
            for (engine::Node* node : nodes) {
                if (!dynamic_cast<ScrollCell*>(node))
                    continue;
                // Cells are measured as a vertical stack: the widest sets the width and the
                // heights add up. Cells of 300x80, 320x80 and 300x100 give 320x260.
                size.width = std::max(size.width, node->getContentSize().width);
                size.height += node->getContentSize().height;
            }
            return engine::Rect(last->convertToWorldSpace({0, 0}), size);
        }
    }
    if (getTargetPath().empty() && rangePath_.empty() && getStepNode())
        return getStepNode()->getWorldBoundingBox();
    return std::nullopt;
}

// Tells whether a popup is open that does not contain the target; execute then queues the tip. The
// target is looked up in the same order as in findTargetRect, but the last node of a range counts
// here whatever its type.
bool Tip::isTargetUnderAnotherPopup() const
{
    TutorialHost& host = TutorialHost::current();
    engine::Node* popup = host.rootNode(TutorialHost::Root::Popup);
    if (!popup || host.isTipOnTop())
        return false;
    engine::Node* target = nullptr;
    if (!getTargetPath().empty())
        target = findTarget(getTargetPath());
    if (!target && !rangePath_.empty()) {
        const std::vector<engine::Node*> nodes = findTargetRange(rangePath_);
        target = nodes.empty() ? nullptr : nodes.back();
    }
    if (!target && getTargetPath().empty() && rangePath_.empty())
        target = getStepNode();
    // With no target there is nothing a popup could cover, so the tip need not wait on that
    // account.
    if (!target)
        return false;
    // Climbs from the target itself to the top of its tree. Meeting the popup on the way means
    // that the target lies inside it and is not covered by it.
    for (const engine::Node* node = target; node; node = node->getParent()) {
        if (node == popup)
            return false;
    }
    return true;
}

// Returns false only when the flow refuses the step. A tip without text, or one skipped for want
// of its target, still counts as executed, though no bubble appears.
bool Tip::execute()
{
    if (!getFlow().canExecuteNufStep(*this))
        return false;
    BaseStep::execute();
    if (textKey_.empty())
        return true;

    TipBubble bubble;
    bubble.text = localized(textKey_);
    bubble.arrowLocation = arrowLocation_;
    bubble.yesHandler = handlerFor(life(), &Tip::onTapYes);
    bubble.noHandler = handlerFor(life(), &Tip::onTapNo);
    bubble.offset = offset_;
    bubble.manualClose = manualClose_;
    if (!buttonTextKey_.empty())
        bubble.yesLabel = StringUtil::getUpperString(localized(buttonTextKey_));
    if (!buttonText2Key_.empty())
        bubble.noLabel = StringUtil::getUpperString(localized(buttonText2Key_));
    bubble.target = findTargetRect();

    // Logged before the check for a missing target, so a tip that is skipped below is logged as
    // shown too.
    if (getFlow().getAutoPixlog() && !getId().empty())
        Pixlog::logAction(
            "Event",
            {{"action_item", "show_tip"}, {"source", getId()}, {"funnel_action", StringUtil::convert(getIndex())}});

    // Only a target that was asked for can be missing. A tip that names none and has no step node
    // is shown without a rectangle.
    const bool targetGiven = !getTargetPath().empty() || !rangePath_.empty() || getStepNode();
    if (targetGiven && !bubble.target) {
        GuidedFlowManager::fireEvent("TARGET_NODE_NOT_FOUND", getId());
        if (skipIfNodeNotFound_)
            return true;
    }
    // Departure: a bubble's answer reached its step however late it came. Once the step had moved on, its actions ran
    // no more, but the answer still took touch away from the step after it, which no next step gave back. An answer
    // counts only while the step waits for this very bubble.
    bubble.isAnswerAwaited = [life = life(), showing = ++bubblesShown_] {
        const auto step = life.lock();
        return step && *step && static_cast<const Tip*>(*step)->awaitsAnswerTo(showing);
    };
    // Departure: a bubble over another popup would point at a widget that popup covers: its answer holds every touch
    // and presses a widget that does nothing while a popup is open, so that the next step waits for good. It waits
    // behind that popup instead, as a cued tip does, and comes when the popup closes.
    TutorialHost::current().showTip(bubble, cuePopup_ || isTargetUnderAnotherPopup());
    // An earlier step may have left touch off, and the user must be able to tap the bubble. The
    // early returns above do not get here.
    GuidedFlowManager::enableTouch();
    return true;
}

// Each showing takes the next counter value, and only the latest one matches: a bubble that holds
// 4 is stale once another execute has raised the counter to 5. The answer method does not test
// this itself; the check travels with the bubble as isAnswerAwaited.
bool Tip::awaitsAnswerTo(int showing) const
{
    return getState() == State::Active && showing == bubblesShown_;
}

// Touch goes off before the actions run, because an action may lead to a step that switches it on
// again. In the reverse order that step would be left without touch.
void Tip::answer(engine::Node* node, bool yes)
{
    if (getFlow().getAutoPixlog() && !getId().empty())
        Pixlog::logAction("Event", {{"action_item", "click_tip"},
                                    {"source", getId()},
                                    {"operation", yes ? "yes" : "no"},
                                    {"funnel_action", StringUtil::convert(getIndex())}});
    // The next step gives touch back.
    if (!manualClose_)
        GuidedFlowManager::disableTouch();
    const std::vector<int>& actions = yes ? yesActions_ : noActions_;
    // The list is passed by value, so the running actions work on their own copy. A tap without a
    // node sends an empty payload.
    if (!actions.empty())
        doAction(actions, node ? GuidedFlowPayload::ofNode(node) : GuidedFlowPayload{});
}

void Tip::onTapYes(engine::Node* node)
{
    answer(node, true);
}

void Tip::onTapNo(engine::Node* node)
{
    answer(node, false);
}

// The base class gets the key first. "text" replaces the localization key, not the displayed
// words, and shows from the next execute on, since a bubble already built has its own text. A
// payload of another kind leaves the key as it was but still reports the update as handled.
bool Tip::updateKeyToValue(const std::string& key, const GuidedFlowPayload& value, const std::string& typeName)
{
    if (BaseStep::updateKeyToValue(key, value, typeName))
        return true;
    if (key == "text") {
        if (value.kind == PayloadKind::Text)
            textKey_ = value.text;
        return true;
    }
    return false;
}

void Tip::pixlog(PixelPairs& params)
{
    params.emplace_back("action_item", "tip_popup_tap");
    params.emplace_back("type", "nuf_action");
    BaseStep::pixlog(params);
}

} // namespace velloquin
