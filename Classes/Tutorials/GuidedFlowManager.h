#pragma once

#include "Tutorials/GuidedFlowEvent.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class EventListener;
class Node;
} // namespace engine

namespace velloquin {

class GameJSONValue;
class GuidedFlow;
class GuidedFlowUtil;

/// Runs the server-scripted tutorials. It takes the instruction-set ids that replies name, holds them until the game
/// data is in, builds one `GuidedFlow` per set, decides which flows of a priority group may act, dispatches the named
/// events that screens fire, and removes flows when they end or the session does. Main thread only.
class GuidedFlowManager {
public:
    /// What a flow may hold of the game while it runs. Whatever is still held when the last flow goes is given back.
    enum class Held { Touch, HudButtons, BottomNav, Banners, FakeCash, FakeDiamonds };

    /// The state of the new-user flow as the server last reported it: 1 to 5 while the user is in the tutorial.
    static inline std::int32_t serverNufState = 0;
    /// Whether instruction sets come from the package instead of the server's models.
    static inline bool shouldLoadLocalInstructions = false;
    /// The two events of the new-user flow. The models set them on a reply's worker thread.
    static inline std::atomic<std::int32_t> firstNufEventId = -1;
    static inline std::atomic<std::int32_t> secondNufEventId = -1;

    static GuidedFlowManager* singleton();
    /// The data store; it comes with the manager.
    static GuidedFlowUtil* getUtil();

    // Events go out only while a flow is registered. Listeners run before these return; what they throw is dropped.

    static void fireEvent(const std::string& name, engine::Node* node);
    static void fireEvent(const std::string& name, std::int64_t value);
    static void fireEvent(const std::string& name, std::string text);
    static void fireEvent(const std::string& name, const char* text) { fireEvent(name, std::string(text)); }

    /// Switch touch under the scene stack's lock, and leave the lock set. While touch is switched off, a failed server
    /// call switches it on again: the screen that the step waits for may never come.
    static void enableTouch();
    static void disableTouch();

    /// A reply's "instruction_set_ids".
    void proccessIncommingInstructionIds(const GameJSONValue& ids);
    /// The game data is in: the ids held back until now start their flows, in the order they came.
    void setHasLocalizationData();
    bool getHasLocalizationData() const { return hasLocalizationData_; }
    /// Builds and registers one flow; nothing when the name is taken or the text is no JSON.
    void initGuidedFlow(std::int32_t instructionSetId, const std::string& name, const std::string& jsonText,
                        int resumeValue);
    bool enableGuidedFlow(const std::string& name);
    /// Now, or in a work order of a later frame.
    void removeGuidedFlow(const std::string& name, bool now);
    void doRemoveGuidedFlow();
    /// At logout and reload.
    void removeAllGuidedFlows();

    GuidedFlow* getGuidedFlow(const std::string& name) const;
    const std::map<std::string, std::unique_ptr<GuidedFlow>>& getGuidedFlows() const { return flows_; }
    /// Highest priority first.
    std::vector<GuidedFlow*> getGroup(const std::string& group) const;

    /// A flow that was removed while it awaited a reply has had its last one.
    void deleteDetachedFlow(GuidedFlow& flow);
    void noteHeld(Held what, bool held);

private:
    GuidedFlowManager();
    ~GuidedFlowManager();

    static void dispatch(const std::string& name, const GuidedFlowPayload& payload);
    static std::int32_t findMainInstructionSetId();
    static std::string instructionText(std::int32_t id, std::string& name);

    void joinGroup(GuidedFlow& flow);
    void leaveGroup(GuidedFlow& flow);
    /// Takes the flow off the books: deleted later, or kept, disabled, until its awaited replies are in.
    void discard(std::unique_ptr<GuidedFlow> flow);
    void retire(std::unique_ptr<GuidedFlow> flow);
    void freeRetiredFlows();
    /// With no flow left, nothing stays held.
    void releaseWhenIdle();

    std::map<std::string, std::unique_ptr<GuidedFlow>> flows_;
    std::map<std::string, std::string> flowTexts_;
    std::map<std::string, std::vector<GuidedFlow*>> groups_;
    bool hasLocalizationData_ = false;
    std::vector<std::int32_t> queuedIds_;
    std::vector<std::string> pendingRemovals_;
    std::unique_ptr<GuidedFlowUtil> util_;
    /// Removed, disabled, and waiting for the replies of their server requests.
    std::vector<std::unique_ptr<GuidedFlow>> detached_;
    /// Stopped, and freed on a later frame, when no dispatch of theirs can still be running.
    std::vector<std::unique_ptr<GuidedFlow>> retired_;
    std::map<Held, bool> held_;
    /// Hears failed server calls while a step holds touch back.
    engine::EventListener* failureListener_ = nullptr;

    void listenForFailedCalls(bool listen);
};

} // namespace velloquin
