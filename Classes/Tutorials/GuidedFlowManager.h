#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace velloquin {

class GameJSONValue;

/// Runs the server-scripted tutorials, which watch the named events that the rest of the game fires.
// TODO: not built yet. No tutorial ever runs; the events go out all the same.
class GuidedFlowManager {
public:
    using DataStore = std::map<std::string, std::string>;

    /// The state of the new-user flow as the server last reported it: 1 to 5 while the user is in the tutorial.
    static inline std::int32_t serverNufState = 0;
    /// The two events of the new-user flow; -1 while there are none.
    static inline std::int32_t firstNufEventId = -1;
    static inline std::int32_t secondNufEventId = -1;

    static GuidedFlowManager* singleton();

    /// Dispatches the engine's custom event `name` at once. Listeners may act before this returns; what they throw is
    /// dropped.
    static void fireEvent(const std::string& name, void* payload = nullptr);
    /// The same with a pointer to a copy of the text as payload.
    static void fireEvent(const std::string& name, std::string text);

    /// Switch touch under the scene stack's lock, and leave the lock set.
    static void enableTouch();
    static void disableTouch();

    /// The tutorials' data store; null while there is none.
    static DataStore* getUtil() { return nullptr; }

    void proccessIncommingInstructionIds(const GameJSONValue& /*ids*/) {}
    void setHasLocalizationData() {}
    void removeAllGuidedFlows() {}
};

} // namespace velloquin
