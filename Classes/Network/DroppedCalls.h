#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Input/EventListener.h"

#include <functional>
#include <string>

namespace velloquin {

/// Hears of the calls that the request layer gives up on without an answer (`kActionRemovedEvent`), as the return
/// from the background does with those still on their way. A screen that waits for such a reply, its buttons off or
/// its dialog busy, listens while its call is out and takes them back from here. It stops hearing when told to and
/// when it goes.
class DroppedCalls {
public:
    DroppedCalls() = default;
    DroppedCalls(const DroppedCalls&) = delete;
    DroppedCalls& operator=(const DroppedCalls&) = delete;
    ~DroppedCalls() { stop(); }

    /// From now on each dropped call's action name goes to `heard`. While it hears already, nothing changes.
    void listen(std::function<void(const std::string& action)> heard);
    void stop();

private:
    engine::Ref<engine::CustomListener> listener_;
};

} // namespace velloquin
