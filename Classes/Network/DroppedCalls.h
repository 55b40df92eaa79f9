#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Input/EventListener.h"
#include "Network/Owner.h"

#include <functional>
#include <string>

namespace velloquin {

struct DroppedCall;

/// Hears of the calls that the request layer gives up on without an answer (`kCallDroppedEvent`), as the return
/// from the background does with those still on their way. A screen that waits for such a reply, its buttons off or
/// its dialog busy, listens while its call is out and takes them back from here. It stops hearing when told to and
/// when it goes.
///
/// A listener hears only of the calls of its own owner, and of those only once the owner awaits no other call of the
/// same action: another screen's call of that action, or a second of its own still out, is not the end of its wait.
/// So no screen needs to ask the request layer itself.
class DroppedCalls {
public:
    DroppedCalls() = default;
    DroppedCalls(const DroppedCalls&) = delete;
    DroppedCalls& operator=(const DroppedCalls&) = delete;
    ~DroppedCalls() { stop(); }

    /// From now on the action name of each of the owner's dropped calls goes to `heard`. While it hears already,
    /// nothing changes.
    void listen(Owner owner, std::function<void(const std::string& action)> heard);
    /// The same, for a listener that asks why the call was dropped.
    void listen(Owner owner, std::function<void(const DroppedCall& call)> heard);
    /// Every one of the owner's dropped calls as it goes, whatever else of the owner is still out, and also a call that
    /// a server notice answered itself (`DropCause::NoticeOnTheCall`): for an owner that counts its calls one by one.
    void listenToEach(Owner owner, std::function<void(const DroppedCall& call)> heard);
    /// The owner's call of `action` that a server notice on another call drops (`DropCause::Notice`) runs `ended`, as
    /// `listen` hears it: for a screen whose return from the background asks again or ends its wait in its own step,
    /// where no return follows the notice. A drop of another action, a return's drop and a call that a notice answered
    /// itself pass it by. While it hears already, nothing changes.
    void listenForNotice(Owner owner, std::string action, std::function<void()> ended);
    void stop();

private:
    void listen(std::function<void(const DroppedCall& call)> heard);

    engine::Ref<engine::CustomListener> listener_;
};

} // namespace velloquin
