#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace velloquin {

/// What a tutorial event carries: the widget concerned, a number or a text. Each event name has one kind (see
/// `GuidedFlowEvent::kindOf`); an observer that meets a payload of another kind sees no match.
/// `Bool` is never an event's: it is a stored value that an action hands to its step.
enum class PayloadKind { None, Node, Integer, Text, Bool };

/// The payload of one dispatch. It lives on the stack of `GuidedFlowManager::fireEvent`, and observers find it through
/// `GuidedFlowEvent::payloadOf`, which answers only for a dispatch that is under way.
struct GuidedFlowPayload {
    PayloadKind kind = PayloadKind::None;
    engine::Node* node = nullptr;
    std::int64_t integer = 0;
    std::string text;

    static GuidedFlowPayload ofNode(engine::Node* node) { return {PayloadKind::Node, node, 0, {}}; }
    static GuidedFlowPayload ofInteger(std::int64_t value) { return {PayloadKind::Integer, nullptr, value, {}}; }
    static GuidedFlowPayload ofText(std::string text) { return {PayloadKind::Text, nullptr, 0, std::move(text)}; }
    static GuidedFlowPayload ofBool(bool value) { return {PayloadKind::Bool, nullptr, value ? 1 : 0, {}}; }
};

/// The vocabulary that the screens and the instruction sets share.
class GuidedFlowEvent {
public:
    struct Entry {
        const char* name;
        PayloadKind kind;
    };

    /// Every name that a screen, the request layer, the shell or the flows themselves fire.
    static const std::vector<Entry>& vocabulary();
    /// The kind of an event's payload; a name outside the vocabulary carries text.
    static PayloadKind kindOf(std::string_view eventName);
    static bool isKnown(std::string_view eventName);

    /// The payload of a dispatch that `GuidedFlowManager::fireEvent` has under way, else null: the same names also
    /// reach the engine's dispatcher from elsewhere, with user data of other kinds.
    static const GuidedFlowPayload* payloadOf(const void* userData);

    /// Kept by `fireEvent` for the length of one dispatch. Dispatches nest.
    class Dispatch {
    public:
        explicit Dispatch(const GuidedFlowPayload& payload);
        Dispatch(const Dispatch&) = delete;
        Dispatch& operator=(const Dispatch&) = delete;
        ~Dispatch();

        /// Whether a dispatch is under way.
        static bool isRunning();
    };
};

} // namespace velloquin
