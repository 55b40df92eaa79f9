#include "Tutorials/GuidedFlowManager.h"

#include "Data/Json/GameJSONDocument.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Game/FeatureTogglesDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/InstructionSetDataObject.h"
#include "Data/Models/Tutorials/NUFDataObject.h"
#include "Data/Models/Tutorials/TacticalTutorialDataObject.h"
#include "Data/Models/Tutorials/TutorialDataObject.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Engine/Base/Log.h"
#include "Engine/Input/EventDispatcher.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Tutorials/GuidedFlow.h"
#include "Tutorials/GuidedFlowUtil.h"
#include "Tutorials/TutorialHost.h"
#include "UI/Layout/PlacableLayout.h"

#include <algorithm>
#include <utility>

namespace velloquin {
namespace {

GuidedFlowManager* existingManager = nullptr;

/// A packaged instruction set is found by the server's name, which must therefore stay a plain file name.
bool isPlainFileName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

} // namespace

GuidedFlowManager::GuidedFlowManager() : util_(std::make_unique<GuidedFlowUtil>())
{
    if (const auto toggles = readModel<FeatureTogglesDataObject>())
        shouldLoadLocalInstructions = !toggles->isFeatureAvailable(Feature::ReadInstructionSetsFromServer);
}

GuidedFlowManager::~GuidedFlowManager() = default;

GuidedFlowManager* GuidedFlowManager::singleton()
{
    // Never destroyed: flows may still be reached while the process exits.
    static GuidedFlowManager* const instance = existingManager = new GuidedFlowManager;
    return instance;
}

GuidedFlowUtil* GuidedFlowManager::getUtil()
{
    return singleton()->util_.get();
}

void GuidedFlowManager::dispatch(const std::string& name, const GuidedFlowPayload& payload)
{
    if (!existingManager || existingManager->flows_.empty())
        return;
    try {
        const GuidedFlowEvent::Dispatch running(payload);
        engine::eventDispatcher().dispatchCustomEvent(name, const_cast<GuidedFlowPayload*>(&payload));
    } catch (const std::exception& error) {
        // A faulty tutorial script must not break the screen that it watches.
        engine::logWarning("guided flow event " + name + ": " + error.what());
    } catch (...) {
        engine::logWarning("guided flow event " + name + " failed");
    }
}

void GuidedFlowManager::fireEvent(const std::string& name, engine::Node* node)
{
    dispatch(name, GuidedFlowPayload::ofNode(node));
}

void GuidedFlowManager::fireEvent(const std::string& name, std::int64_t value)
{
    dispatch(name, GuidedFlowPayload::ofInteger(value));
}

void GuidedFlowManager::fireEvent(const std::string& name, std::string text)
{
    dispatch(name, GuidedFlowPayload::ofText(std::move(text)));
}

void GuidedFlowManager::enableTouch()
{
    TutorialHost::current().enableTouchUnderLock();
    singleton()->noteHeld(Held::Touch, true);
    singleton()->listenForFailedCalls(false);
}

void GuidedFlowManager::disableTouch()
{
    TutorialHost::current().disableTouchUnderLock();
    singleton()->noteHeld(Held::Touch, true);
    singleton()->listenForFailedCalls(true);
}

void GuidedFlowManager::listenForFailedCalls(bool listen)
{
    if (failureListener_)
        engine::eventDispatcher().removeListener(std::exchange(failureListener_, nullptr));
    if (!listen)
        return;
    // A step holds touch back until the screen that the player's tap leads to: a call on the way that fails, or that
    // a server notice ends, may keep that screen away for good. Touch then comes back so that the player can try
    // again; the lock stays. This is a departure from the steps' own actions, which alone give touch back.
    failureListener_ =
        engine::eventDispatcher().addCustomEventListener(kActionFailureEvent, [this](engine::CustomEvent*) {
            listenForFailedCalls(false);
            TutorialHost::current().enableTouchUnderLock();
        });
}

void GuidedFlowManager::noteHeld(Held what, bool held)
{
    held_[what] = held;
}

std::int32_t GuidedFlowManager::findMainInstructionSetId()
{
    const std::int64_t userId = TutorialHost::current().userId();
    if (const auto tracker = readModel<UserTutorialProgressTrackerDataObject>(userId)) {
        const auto tutorial = readModel<TutorialDataObject>(tracker->tutorialId);
        return tutorial && tutorial->mainInstructionSetId > 0 ? tutorial->mainInstructionSetId : -1;
    }
    const auto nuf = readModel<NUFDataObject>();
    return nuf ? nuf->mainInstructionSetId : -1;
}

std::string GuidedFlowManager::instructionText(std::int32_t id, std::string& name)
{
    std::string modelText;
    if (const auto set = readModel<InstructionSetDataObject>(id)) {
        name = set->name;
        modelText = set->instruction;
    }
    if (!shouldLoadLocalInstructions)
        return modelText;
    // A name that could leave the package's folder is not a packaged set's name.
    std::string text = isPlainFileName(name) ? PlacableLayout::getJSONdata(name, false) : std::string();
    return text.empty() ? modelText : text;
}

void GuidedFlowManager::proccessIncommingInstructionIds(const GameJSONValue& ids)
{
    if (!hasLocalizationData_) {
        for (const GameJSONValue& id : ids.elements())
            queuedIds_.push_back(id.GetInt());
        return;
    }
    const std::int32_t mainId = findMainInstructionSetId();
    for (const GameJSONValue& element : ids.elements()) {
        const auto id = static_cast<std::int32_t>(element.GetInt64());
        if (id < 0)
            continue;
        std::string name;
        const std::string text = instructionText(id, name);
        initGuidedFlow(id, name, text, id == mainId ? serverNufState : 0);
        if (id == mainId) {
            fireEvent("FIRST_EVENT_ID", std::int64_t{firstNufEventId.load()});
            fireEvent("SECOND_EVENT_ID", std::int64_t{secondNufEventId.load()});
        }
    }
}

void GuidedFlowManager::setHasLocalizationData()
{
    hasLocalizationData_ = true;
    if (queuedIds_.empty())
        return;
    std::string text = "{\"ids\": [";
    for (std::size_t i = 0; i < queuedIds_.size(); ++i)
        text += (i ? "," : "") + std::to_string(queuedIds_[i]);
    text += "]}";
    const GameJSONValue document = parseJson(text);
    queuedIds_.clear();
    proccessIncommingInstructionIds(document["ids"]);
}

void GuidedFlowManager::initGuidedFlow(std::int32_t instructionSetId, const std::string& name,
                                       const std::string& jsonText, int resumeValue)
{
    if (flows_.contains(name))
        return;
    const GameJSONValue document = parseJson(jsonText);
    // Text that parses to anything but an object (an array, a number) holds no instruction set either: it would make
    // a flow without steps that only keeps events flowing, so it makes none, as text that does not parse.
    if (!document.IsObject())
        return;
    flowTexts_[name] = jsonText;

    std::string group;
    int priority = 0;
    {
        const ModelsCacheReadLock lock;
        const auto* tactical = TacticalTutorialDataObject::getTacticalTutorialByInstructionSetId(instructionSetId);
        if (tactical && !tactical->priorityGroup.empty() && tactical->priority > 0) {
            group = tactical->priorityGroup;
            priority = tactical->priority;
        }
    }
    auto flow = std::make_unique<GuidedFlow>(instructionSetId, group, priority, name);
    if (!group.empty())
        joinGroup(*flow);
    flow->init(document, resumeValue);
    flows_[name] = std::move(flow);

    int state = TutorialHost::current().userTutorialState();
    if (serverNufState > 0)
        state = serverNufState;
    fireEvent("TUTORIAL_PROGRESS_STATUS_UPDATE", std::int64_t{state});
    fireEvent("INIT_GUIDED_FLOW", name);
}

void GuidedFlowManager::joinGroup(GuidedFlow& flow)
{
    auto& members = groups_[flow.getGroup()];
    const auto place = std::find_if(members.begin(), members.end(), [&](const GuidedFlow* other) {
        return other->getPriority() <= flow.getPriority();
    });
    members.insert(place, &flow);
    // Only the flows of the group's highest priority may act; the others wait their turn. A removed flow that still
    // waits for a server reply keeps its place until the reply deletes it, but it neither acts nor sets the priority
    // of the group: the flow that a reset re-creates beside it would otherwise run twice.
    const auto live = std::find_if(members.begin(), members.end(),
                                   [](const GuidedFlow* member) { return !member->isPendingDelete(); });
    const int highest = (*live)->getPriority();
    for (GuidedFlow* member : members)
        member->setEnabled(!member->isPendingDelete() && member->getPriority() == highest);
}

void GuidedFlowManager::leaveGroup(GuidedFlow& flow)
{
    if (flow.getGroup().empty())
        return;
    auto& members = groups_[flow.getGroup()];
    const auto place = std::find(members.begin(), members.end(), &flow);
    if (place == members.end())
        return;
    const auto next = members.erase(place);
    // The next flow in priority order takes over, unless it too has been removed and only waits for its reply.
    if (next != members.end() && !(*next)->isPendingDelete())
        (*next)->setEnabled(true);
}

std::vector<GuidedFlow*> GuidedFlowManager::getGroup(const std::string& group) const
{
    const auto found = groups_.find(group);
    return found == groups_.end() ? std::vector<GuidedFlow*>() : found->second;
}

GuidedFlow* GuidedFlowManager::getGuidedFlow(const std::string& name) const
{
    const auto found = flows_.find(name);
    return found == flows_.end() ? nullptr : found->second.get();
}

bool GuidedFlowManager::enableGuidedFlow(const std::string& name)
{
    GuidedFlow* flow = getGuidedFlow(name);
    if (!flow)
        return false;
    flow->setEnabled(true);
    return true;
}

void GuidedFlowManager::removeGuidedFlow(const std::string& name, bool now)
{
    pendingRemovals_.push_back(name);
    if (now)
        doRemoveGuidedFlow();
    else
        postWork(this, "remove_guided_flow", [this] { doRemoveGuidedFlow(); });
}

void GuidedFlowManager::discard(std::unique_ptr<GuidedFlow> flow)
{
    if (flow->isAwaitingReply() && !TutorialHost::current().isReloading()) {
        flow->setEnabled(false);
        flow->setPendingDelete(true);
        detached_.push_back(std::move(flow));
        return;
    }
    retire(std::move(flow));
}

void GuidedFlowManager::retire(std::unique_ptr<GuidedFlow> flow)
{
    flow->stop();
    leaveGroup(*flow);
    retired_.push_back(std::move(flow));
    // Its steps may be running now, inside the dispatch that removed it: they go once it has unwound.
    postWork(this, "free_guided_flows", [this] { freeRetiredFlows(); });
}

void GuidedFlowManager::freeRetiredFlows()
{
    if (GuidedFlowEvent::Dispatch::isRunning())
        return postWork(this, "free_guided_flows", [this] { freeRetiredFlows(); });
    std::vector<std::unique_ptr<GuidedFlow>> going;
    going.swap(retired_);
}

void GuidedFlowManager::deleteDetachedFlow(GuidedFlow& flow)
{
    const auto found = std::find_if(detached_.begin(), detached_.end(),
                                    [&](const std::unique_ptr<GuidedFlow>& held) { return held.get() == &flow; });
    if (found == detached_.end())
        return;
    std::unique_ptr<GuidedFlow> going = std::move(*found);
    detached_.erase(found);
    retire(std::move(going));
    releaseWhenIdle();
}

void GuidedFlowManager::doRemoveGuidedFlow()
{
    const std::vector<std::string> names = std::exchange(pendingRemovals_, {});
    bool lastRepeats = false;
    std::int32_t lastId = 0;
    std::string lastName;
    for (const std::string& name : names) {
        const auto found = flows_.find(name);
        if (found == flows_.end())
            continue;
        lastRepeats = found->second->getRepeat();
        lastId = found->second->getInstructionSetId();
        lastName = name;
        std::unique_ptr<GuidedFlow> flow = std::move(found->second);
        flows_.erase(found);
        discard(std::move(flow));
        fireEvent("REMOVE_GUIDED_FLOW", name);
    }
    if (lastRepeats)
        initGuidedFlow(lastId, lastName, flowTexts_[lastName], 0);
    TutorialHost::current().guidedFlowsRemoved();
    releaseWhenIdle();
}

void GuidedFlowManager::removeAllGuidedFlows()
{
    std::map<std::string, std::unique_ptr<GuidedFlow>> going;
    going.swap(flows_);
    for (auto& [name, flow] : going)
        discard(std::move(flow));
    serverNufState = 0;
    util_->clearSessionData();
    hasLocalizationData_ = false;
    queuedIds_.clear();
    releaseWhenIdle();
}

void GuidedFlowManager::releaseWhenIdle()
{
    if (!flows_.empty() || !detached_.empty())
        return;
    TutorialHost& host = TutorialHost::current();
    const auto give = [&](Held what) { return std::exchange(held_[what], false); };
    if (give(Held::Touch)) {
        listenForFailedCalls(false);
        host.releaseTouchLock();
    }
    if (give(Held::HudButtons))
        host.setHudButtonsEnabled(true);
    if (give(Held::BottomNav))
        host.setBottomNavEnabled(true);
    if (give(Held::Banners))
        host.unpauseNotifications();
    if (give(Held::FakeCash))
        host.setFakeCashValue(-1);
    if (give(Held::FakeDiamonds))
        host.setFakeDiamondValue(-1);
}

} // namespace velloquin
