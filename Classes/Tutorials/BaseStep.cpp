/*
 * Builds the steps of a guided flow from JSON and takes each through entering, executing and
 * leaving, asking the flow for leave before every change. `create` picks the class and `init`
 * fills it, so a step is ready only after both. Observers and actions are built from the same
 * object, and `doAction` runs the actions by their index in the list. Widgets are named by text
 * paths, which are resolved anew against the roots of `TutorialHost` at each use; a null result
 * means that the widget is not there.
 */
#include "Tutorials/BaseStep.h"

#include "Data/Json/GameJSONNamedMembers.h"
#include "Data/Json/GameJSONValue.h"
#include "Engine/Base/Diagnostics.h"
#include "Engine/Scene/Node.h"
#include "Tutorials/CustomEventObserver.h"
#include "Tutorials/GuidedFlow.h"
#include "Tutorials/GuidedFlowAction.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/Navigate.h"
#include "Tutorials/Tip.h"
#include "Tutorials/TutorialHost.h"
#include "UI/Layout/JsonPlacer.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/Quad.h"
#include "Utilities/StringUtil.h"

#include <fmt/format.h>

namespace velloquin {
namespace {

std::vector<std::string> readTexts(const GameJSONValue& array)
{
    std::vector<std::string> texts;
    for (const GameJSONValue& element : array.elements())
        texts.push_back(element.GetString());
    return texts;
}

/// The node that a root name of a target path stands for; `fallback` for a name that is none.
engine::Node* rootNamed(std::string_view name, engine::Node* fallback, bool withMenu)
{
    using Root = TutorialHost::Root;
    const TutorialHost& host = TutorialHost::current();
    if (name == "scene")
        return host.rootNode(Root::Scene);
    if (name == "popup")
        return host.rootNode(Root::Popup);
    if (name == "hud")
        return host.rootNode(Root::Hud);
    if (name == "nav")
        return host.rootNode(Root::Nav);
    // Without `withMenu` the name "menu" is treated like an unknown one and gives the fallback.
    if (name == "menu" && withMenu)
        return host.rootNode(Root::Menu);
    return fallback;
}

/// The root and the dotted path below it.
std::pair<engine::Node*, std::string> splitTargetPath(std::string_view path, engine::Node* fallback, bool withMenu)
{
    // A path without an arrow lies wholly below the scene. Otherwise the name runs from the third
    // character to the first dot: "->popup.footer.btn" gives the popup root and "footer.btn", and
    // "->hud" gives the HUD root and an empty path. The arrow is searched for anywhere, but the
    // name is cut at a fixed place, so the arrow has to come first.
    if (path.find("->") == std::string_view::npos)
        return {TutorialHost::current().rootNode(TutorialHost::Root::Scene), std::string(path)};
    const std::size_t dot = path.find('.');
    const std::string_view name = dot == std::string_view::npos ? path.substr(std::min<std::size_t>(2, path.size()))
                                                                : path.substr(2, dot > 2 ? dot - 2 : 0);
    const std::string dotted = dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
    return {rootNamed(name, fallback, withMenu), dotted};
}

/// The target path of an element that may name one for each avatar version, of its members found by name.
template <class Members>
std::string chooseTargetPath(const Members& member, std::size_t plain, std::size_t modern, std::size_t classic)
{
    // The plain path wins whatever the avatar version. An element that has only a classic path
    // gives an empty result for version 3, and a version other than 2 or 3 gets nothing but the
    // plain path.
    if (member.has(plain))
        return member[plain].GetString();
    const int avatarVersion = TutorialHost::current().userAvatarVersion();
    if (avatarVersion == 3 && member.has(modern))
        return member[modern].GetString();
    // For a step, the classic path counts only where neither of the others is given.
    if (avatarVersion == 2 && !member.has(modern) && member.has(classic))
        return member[classic].GetString();
    return {};
}

} // namespace

// The step keeps a reference to its flow, so the flow must outlive it. `life_` points to a shared
// cell holding the step's address; others take it as a weak pointer.
BaseStep::BaseStep(GuidedFlow& flow, int index, bool optional)
    : flow_(flow), index_(index), optional_(optional), life_(std::make_shared<BaseStep*>(this))
{}

// Clears the shared cell as well as letting it go: a handler that has locked its weak pointer
// keeps the cell alive, and finds null in it.
BaseStep::~BaseStep()
{
    *life_ = nullptr;
}

std::unique_ptr<BaseStep> BaseStep::create(GuidedFlow& flow, const GameJSONValue& json, int index, bool optional)
{
    const std::string type = json["type"].GetString();
    std::unique_ptr<BaseStep> step;
    if (type == "NAVIGATE")
        step = std::make_unique<Navigate>(flow, index, optional);
    else if (type == "TIP")
        step = std::make_unique<Tip>(flow, index, optional);
    else if (type == "BASE_STEP")
        step = std::make_unique<BaseStep>(flow, index, optional);
    else
        return nullptr;
    // Called after construction, because a virtual call from the base constructor would not reach
    // the `init` of `Navigate` or `Tip`.
    step->init(json);
    return step;
}

void BaseStep::init(const GameJSONValue& json)
{
    // A set of many steps makes thousands of them: each reads its members in one walk, not one look-up a name.
    enum Key {
        TargetNode,
        TargetNodeModern,
        TargetNodeClassic,
        Type,
        Id,
        PixlogId,
        ResumeIndex,
        Description,
        SceneData,
        Repeatable,
        Observe,
        HiddenNodes,
        ShowNodes,
        Actions,
        AutoExecute,
        kKeys
    };
    // Entry by entry in the order of `Key`, since the enumerators index this array. A name added
    // in only one of the two, or in another place, makes members be read under the wrong key; a
    // name left out at the end compiles silently as an empty one.
    static constexpr std::array<std::string_view, kKeys> kNames = {"target_node",
                                                                   "target_node_modern_avatar",
                                                                   "target_node_classic_avatar",
                                                                   "type",
                                                                   "id",
                                                                   "pixlog_id",
                                                                   "resume_index",
                                                                   "description",
                                                                   "scene_data",
                                                                   "repeatable",
                                                                   "observe",
                                                                   "hidden_nodes",
                                                                   "show_nodes",
                                                                   "actions",
                                                                   "auto_execute"};
    const GameJSONNamedMembers member(json, kNames);

    type_ = member[Type].GetString();
    id_ = member[Id].GetString();
    pixlogId_ = member[PixlogId].GetString();
    // Checked for presence, as `auto_execute` is below, so that a missing key keeps the member's
    // default: -1 here, true there.
    if (member.has(ResumeIndex))
        resumeIndex_ = member[ResumeIndex].GetInt();
    description_ = member[Description].GetString();
    if (const GameJSONValue& sceneData = member[SceneData]; sceneData.IsObject()) {
        sceneDataValue_ = sceneData;
        sceneData_ = TutorialHost::current().createSceneData(sceneData);
    }
    repeatable_ = member[Repeatable].GetBool();
    targetPath_ = chooseTargetPath(member, TargetNode, TargetNodeModern, TargetNodeClassic);
    // Room for all of them at once, as a set of many steps would otherwise grow each list a few times over.
    observers_.reserve(member[Observe].Size());
    actions_.reserve(member[Actions].Size());
    // Observers are built before the actions are read, so an observer's constructor finds
    // `getActions()` still empty. Indexes can be resolved only when an event runs them.
    for (const GameJSONValue& observer : member[Observe].elements())
        addObserver(observer);
    hiddenNodes_ = readTexts(member[HiddenNodes]);
    shownNodes_ = readTexts(member[ShowNodes]);
    for (const GameJSONValue& action : member[Actions].elements()) {
        // An action without a kind takes no index.
        if (action.HasMember("type"))
            actions_.push_back(engine::make<GuidedFlowAction>(*this, action));
    }
    if (member.has(AutoExecute))
        autoExecute_ = member[AutoExecute].GetBool();
}

std::string BaseStep::getSceneDataJson() const
{
    return sceneDataValue_.WriteToString();
}

bool BaseStep::addObserver(const GameJSONValue& json)
{
    if (!json.HasMember("event"))
        return false;
    observers_.push_back(std::make_unique<CustomEventObserver>(*this, json));
    // `stopListening` reaches only the observers present when it is called, so one added to a
    // stopped flow has to be silenced here.
    if (flow_.isStopped())
        observers_.back()->stopListening();
    return true;
}

void BaseStep::stopListening()
{
    for (const auto& observer : observers_)
        observer->stopListening();
}

bool BaseStep::onEnterState()
{
    if (!flow_.canEnterNufStep(*this))
        return false;
    state_ = State::Active;
    // An optional step becomes active without moving the flow's current index. State and index are
    // set before the event is fired, so its listeners find the step already entered.
    if (!optional_)
        flow_.setCurrentIndex(index_);
    GuidedFlowManager::fireEvent("ENTER_STATE", std::int64_t{index_});
    return true;
}

bool BaseStep::execute()
{
    if (!flow_.canExecuteNufStep(*this))
        return false;
    flow_.willExecute(*this);
    // Hiding comes first, so a widget named in both lists ends up shown.
    hideNodes();
    showNodes();
    // Executing sends a pixel only for a step with a pixel id, whereas `pixlog` itself sends one
    // whenever it is called.
    if (!pixlogId_.empty()) {
        PixelPairs params;
        pixlog(params);
    }
    return true;
}

bool BaseStep::onExitState()
{
    if (!flow_.canExitNufStep(*this))
        return false;
    state_ = State::Completed;
    // An optional step returns early: it fires no EXIT_STATE, leaves its observers active and
    // never removes the flow. A repeatable one goes back to Waiting rather than staying Completed.
    if (optional_) {
        if (repeatable_)
            state_ = State::Waiting;
        return true;
    }
    observersActive_ = false;
    // Mandatory steps count from 0, so in a flow with five of them this holds for index 4.
    if (index_ == flow_.getMandatoryStepCount() - 1 && flow_.getAutoRemoveTutorial())
        GuidedFlowManager::singleton()->removeGuidedFlow(flow_.getName(), false);
    GuidedFlowManager::fireEvent("EXIT_STATE", std::int64_t{index_});
    return true;
}

// The indexes are a copy, so the loop keeps its own list even if an action changes or destroys the
// caller's. They count only actions that have a "type": in a list of typed, untyped, typed, the
// third has index 1.
void BaseStep::doAction(std::vector<int> indices, const GuidedFlowPayload& payload)
{
    for (const int index : indices) {
        if (index < 0 || index >= static_cast<int>(actions_.size()))
            continue;
        // Holds the action while it runs, in case it causes the list to change.
        const engine::Ref<GuidedFlowAction> action = actions_[index];
        action->doAction(*this, payload);
    }
}

// The result says whether the key is known, not whether the value was used: "event_id" with a text
// returns true and changes nothing.
bool BaseStep::updateKeyToValue(const std::string& key, const GuidedFlowPayload& value, const std::string& /*typeName*/)
{
    if (key == "node") {
        if (value.kind == PayloadKind::Node && value.node)
            targetNode_ = value.node;
        return true;
    }
    if (key == "event_id" || key == "scene_data.event_id") {
        // Only a number can be an event id; a text or nothing leaves the id as it was.
        if (value.kind == PayloadKind::Integer)
            eventId_ = static_cast<std::int32_t>(value.integer);
        return true;
    }
    return false;
}

// Appends to the caller's pairs, which keep their place in front. An event id of 0 counts as none
// and adds no "item_id".
void BaseStep::pixlog(PixelPairs& params)
{
    if (!pixlogId_.empty())
        params.emplace_back("item_type", pixlogId_);
    if (eventId_ != 0)
        params.emplace_back("item_id", StringUtil::convert(eventId_));
    Pixlog::logAction("Event", params);
}

engine::Node* BaseStep::getTargetNode(std::string_view path, engine::Node* fallback) const
{
    const auto [root, dotted] = splitTargetPath(path, fallback, true);
    if (!root)
        return nullptr;
    // Only a layout can be searched by path. For any other root the rest of the path is ignored
    // and the root itself is the result.
    if (dotted.empty() || !dynamic_cast<PlacableLayout*>(root))
        return root;
    return JsonPlacer::getPlacedInstanceDotStringSpecial(root, dotted);
}

std::vector<engine::Node*> BaseStep::getTargetNodeRange(std::string_view path, engine::Node* fallback) const
{
    // Ranges do not accept the "menu" root: "->menu.list" resolves to the fallback.
    const auto [root, dotted] = splitTargetPath(path, fallback, false);
    if (!root)
        return {};
    auto* layout = dynamic_cast<PlacableLayout*>(root);
    if (dotted.empty() || !layout)
        return {root};
    // A layout without a placer gives an empty range, not the layout itself.
    return layout->getPlacer() ? layout->getPlacer()->getPlacedInstanceDotStringSpecialRange(dotted)
                               : std::vector<engine::Node*>{};
}

void BaseStep::reportMissingTarget(std::string_view path) const
{
    engine::reportAssetProblem(
        engine::AssetProblem::MissingWidget,
        fmt::format("tutorial target of {}, step {} \"{}\": {}", flow_.getName(), index_, id_, path));
}

engine::Node* BaseStep::findTarget(std::string_view path) const
{
    // With a null fallback an unknown root name counts as missing and is reported, instead of
    // quietly standing for some other node.
    engine::Node* node = getTargetNode(path, nullptr);
    if (!node)
        reportMissingTarget(path);
    return node;
}

std::vector<engine::Node*> BaseStep::findTargetRange(std::string_view path) const
{
    std::vector<engine::Node*> nodes = getTargetNodeRange(path, nullptr);
    if (nodes.empty())
        reportMissingTarget(path);
    return nodes;
}

void BaseStep::changeNodes(const std::vector<std::string>& paths, bool show, const BaseStep& step)
{
    for (const std::string& path : paths) {
        engine::Node* node = step.findTarget(path);
        // `findTarget` has already reported the missing widget; the remaining paths are still
        // handled.
        if (!node)
            continue;
        // The first matching class decides, so the order matters for a widget that is more than
        // one of these. These kinds also have their touch or enabled state switched; any other
        // node changes only its visibility below.
        if (auto* button = dynamic_cast<PlacableButton*>(node))
            button->setVisibleAndEnabled(show);
        else if (dynamic_cast<PlacableContainer*>(node))
            show ? PlacableContainer::enableTouchofChildren(node, false)
                 : PlacableContainer::disableTouchofChildren(node, false);
        else if (auto* list = dynamic_cast<PlacableScrollView*>(node))
            show ? list->enableTouchofChildren(false) : list->disableTouchofChildren(false);
        else if (auto* picture = dynamic_cast<DynamicButton*>(node))
            picture->setEnabled(show);
        else if (auto* quad = dynamic_cast<Quad*>(node))
            quad->setEnabled(show);
        node->setVisible(show);
    }
}

// Leaving the step does not undo this: `onExitState` changes no widget, so what is hidden stays so
// until something shows it.
void BaseStep::hideNodes()
{
    changeNodes(hiddenNodes_, false, *this);
}

void BaseStep::showNodes()
{
    changeNodes(shownNodes_, true, *this);
}

} // namespace velloquin
