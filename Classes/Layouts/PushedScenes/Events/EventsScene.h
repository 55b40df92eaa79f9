#pragma once

#include <cstdint>

namespace velloquin {

/// The events hub of the modern interface.
// TODO: not built yet. It is not registered, so it never opens.
class EventsScene {
public:
    /// The event that the hub opens again when the player comes back to it; -1 for none.
    static inline std::int64_t returnToEventId = -1;

    /// The event whose card has sent the player to dress for it.
    void eventSelectedHandler(std::int64_t /*eventId*/) {}
};

} // namespace velloquin
