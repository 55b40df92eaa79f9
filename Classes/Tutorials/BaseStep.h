#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Engine/Base/Ref.h"
#include "Platform/Pixlog.h"
#include "Tutorials/GuidedFlowEvent.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
class Object;
} // namespace engine

namespace velloquin {

class CustomEventObserver;
class GuidedFlow;
class GuidedFlowAction;

/// One step of a guided flow: WAITING, then ACTIVE, then COMPLETED. While active it may hide and show widgets and send
/// a pixel; its observers watch named events and run its actions by index. `Navigate` and `Tip` add a screen to open.
class BaseStep {
public:
    enum class State { Waiting = 0, Active = 1, Completed = 2 };

    /// Whether an action may still reach the step: handlers that screens hold check this before calling.
    using Life = std::weak_ptr<BaseStep*>;

    BaseStep(GuidedFlow& flow, int index, bool optional);
    BaseStep(const BaseStep&) = delete;
    BaseStep& operator=(const BaseStep&) = delete;
    virtual ~BaseStep();

    /// Creates the step that the object's "type" names, or null.
    static std::unique_ptr<BaseStep> create(GuidedFlow& flow, const GameJSONValue& json, int index, bool optional);
    /// Reads the keys that every step has; the kinds read theirs after.
    virtual void init(const GameJSONValue& json);

    virtual bool execute();
    virtual bool onEnterState();
    virtual bool onExitState();
    /// Runs the actions at these indexes in order; others are skipped.
    virtual void doAction(std::vector<int> indices, const GuidedFlowPayload& payload);
    /// "node" makes a node payload the step's node; "event_id" and "scene_data.event_id" take an integer's low 32 bits.
    virtual bool updateKeyToValue(const std::string& key, const GuidedFlowPayload& value, const std::string& typeName);
    virtual void pixlog(PixelPairs& params);

    /// Resolves a target path: "->popup.footer.btn", or a dotted path from the current scene.
    engine::Node* getTargetNode(std::string_view path, engine::Node* fallback) const;
    /// The same for a path that may select several cells of a list.
    std::vector<engine::Node*> getTargetNodeRange(std::string_view path, engine::Node* fallback) const;

    void hideNodes();
    void showNodes();
    /// Adds an observer built from the object; false when it names no event.
    bool addObserver(const GameJSONValue& json);
    /// Removes the observers' listeners; nothing of the step hears events after this.
    void stopListening();

    GuidedFlow& getFlow() const { return flow_; }
    int getIndex() const { return index_; }
    bool isOptional() const { return optional_; }
    State getState() const { return state_; }
    void setState(State state) { state_ = state; }
    bool getObserversActive() const { return observersActive_; }
    void setObserversActive(bool active) { observersActive_ = active; }
    int getResumeIndex() const { return resumeIndex_; }
    const std::string& getId() const { return id_; }
    const std::string& getType() const { return type_; }
    const std::string& getTargetPath() const { return targetPath_; }
    engine::Node* getStepNode() const { return targetNode_.get(); }
    std::int32_t getEventId() const { return eventId_; }
    bool getAutoExecute() const { return autoExecute_; }
    /// The widget that the step or one of its actions works on. A path that names nothing is reported as a missing
    /// widget, naming the flow and the step, since the flow then skips that work silently; observers' expressions
    /// resolve theirs with `getTargetNode`, as most of them are meant to miss.
    engine::Node* findTarget(std::string_view path) const;
    std::vector<engine::Node*> findTargetRange(std::string_view path) const;
    const std::vector<engine::Ref<GuidedFlowAction>>& getActions() const { return actions_; }
    const std::vector<std::unique_ptr<CustomEventObserver>>& getObservers() const { return observers_; }
    engine::Object* getSceneData() const { return sceneData_.get(); }

    Life life() const { return life_; }

protected:
    void setSceneData(engine::Ref<engine::Object> data) { sceneData_ = std::move(data); }
    /// The step's "scene_data" as JSON text; "" when it has none.
    std::string getSceneDataJson() const;
    void setEventId(std::int32_t eventId) { eventId_ = eventId; }

private:
    static void changeNodes(const std::vector<std::string>& paths, bool show, const BaseStep& step);
    void reportMissingTarget(std::string_view path) const;

    GuidedFlow& flow_;
    int index_;
    bool optional_;

    std::string id_;
    std::string pixlogId_;
    std::string type_;
    std::string description_;
    int resumeIndex_ = -1;
    State state_ = State::Waiting;
    /// The step's "scene_data" as parsed, written as text only when asked for: a set of many steps would otherwise
    /// write every step's object out while it is built. It keeps the set's document alive as long as the step lives.
    GameJSONValue sceneDataValue_;
    engine::Ref<engine::Object> sceneData_;
    /// Given at run time by an action; held, since the widget may leave the screen while the step keeps it.
    engine::Ref<engine::Node> targetNode_;
    std::vector<std::unique_ptr<CustomEventObserver>> observers_;
    std::vector<std::string> hiddenNodes_;
    std::vector<std::string> shownNodes_;
    std::string targetPath_;
    std::vector<engine::Ref<GuidedFlowAction>> actions_;
    bool repeatable_ = false;
    bool observersActive_ = true;
    bool autoExecute_ = true;
    std::int32_t eventId_ = 0;

    std::shared_ptr<BaseStep*> life_;

    friend class GuidedFlow;
    friend class GuidedFlowAction;
};

} // namespace velloquin
